// Position mapping, smoothing and the stage designs of the equaliser engine.
#include "eqengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace Ardel {
namespace {

// The worked figures are given to seven significant digits.
std::string sig7 (double v)
{
	char buf[32];
	std::snprintf (buf, sizeof buf, "%.6e", v);
	return buf;
}

#define EXPECT_SIG7(actual, expected) EXPECT_EQ (sig7 (actual), sig7 (expected)) << #actual

struct Coefficients
{
	double m0, m1, m2, a1, a2, a3;
};

void expectCoefficients (const SvfStage& s, const Coefficients& c)
{
	EXPECT_SIG7 (s.m0, c.m0);
	EXPECT_SIG7 (s.m1, c.m1);
	EXPECT_SIG7 (s.m2, c.m2);
	EXPECT_SIG7 (s.a1, c.a1);
	EXPECT_SIG7 (s.a2, c.a2);
	EXPECT_SIG7 (s.a3, c.a3);
}

// Designs every stage from chosen plain values. A sub-block of 0 samples makes the
// smoothing coefficient 0, so the chosen values stay in place for the design.
void designFrom (EqEngine& engine, double rate, const std::vector<std::pair<int, double>>& values)
{
	engine.prepare (512, rate);
	for (auto& channel : engine.tolerance)
		for (double& factor : channel)
			factor = 1.0;
	for (const auto& [index, value] : values)
		engine.smoothed[static_cast<size_t> (index)] = value;
	engine.blockSize = 0;
	engine.dirty = true;
	engine.updateCoefficients ();
}

TEST (EngineMapping, PositionsToPlainValues)
{
	int32_t p[kNumEqParams] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	PlainValues v = EqEngine::stepsToPlain (p);
	const PlainValues bottom = {-20, 20, 2000, -15, 30, -15, 100, -15, 400, -15, 1500};
	for (size_t i = 0; i < v.size (); ++i)
		EXPECT_NEAR (v[i], bottom[i], 1e-9 * std::fabs (bottom[i])) << i;

	for (auto& x : p)
		x = 64;
	v = EqEngine::stepsToPlain (p);
	const PlainValues top = {20, 2000, 20000, 15, 600, 15, 4000, 15, 10000, 15, 22000};
	for (size_t i = 0; i < v.size (); ++i)
		EXPECT_NEAR (v[i], top[i], 1e-9 * std::fabs (top[i])) << i;

	// Position 32 is 0 dB and the geometric middle of each range.
	for (auto& x : p)
		x = 32;
	v = EqEngine::stepsToPlain (p);
	const PlainValues middle = {0, 200, 6324.5553, 0, 134.16408, 0, 632.45553, 0, 2000, 0, 5744.5626};
	for (size_t i = 0; i < v.size (); ++i)
		EXPECT_NEAR (v[i], middle[i], 1e-7 * (1.0 + std::fabs (middle[i]))) << i;

	// Signal-path order: LF gain and frequency come from identifiers 9 and 10.
	p[kLfGainId] = 64;
	p[kLfFreqId] = 0;
	v = EqEngine::stepsToPlain (p);
	EXPECT_EQ (v[kPlainLfGain], 15.0);
	EXPECT_EQ (v[kPlainLfFreq], 30.0);
	EXPECT_EQ (v[kPlainHfGain], 0.0);
}

TEST (EngineMapping, GivesEveryPositionTheValueOfItsTableRow)
{
	// The value the controller's texts show for a position; the engine computes it its own
	// way and must land on the same number.
	auto tableValue = [] (const SteppedParameter& row, int32_t step) {
		const double last = kNumSteps - 1;
		if (row.scale == kLinear)
			return row.minPlain + (step * (row.maxPlain - row.minPlain)) / last;
		return row.minPlain * std::pow (row.maxPlain / row.minPlain, step / last);
	};
	const ParameterId source[kNumEqParams] = {kGainId,    kHpfId,     kLpfId,    kLfGainId,
	                                          kLfFreqId,  kLmfGainId, kLmfFreqId, kHmfGainId,
	                                          kHmfFreqId, kHfGainId,  kHfFreqId};
	for (int32_t step = 0; step < kNumSteps; ++step)
	{
		int32_t p[kNumEqParams];
		std::fill (std::begin (p), std::end (p), step);
		const PlainValues v = EqEngine::stepsToPlain (p);
		for (size_t i = 0; i < v.size (); ++i)
		{
			const double expected = tableValue (kSteppedParameters[source[i]], step);
			EXPECT_NEAR (v[i], expected, 1e-12 * (1.0 + std::fabs (expected))) << "value " << i << ", position " << step;
		}
	}
}

TEST (EngineMapping, ClampsOutOfRangePositions)
{
	int32_t low[kNumEqParams], high[kNumEqParams], lowest[kNumEqParams], highest[kNumEqParams];
	for (int i = 0; i < kNumEqParams; ++i)
	{
		low[i] = -7;
		lowest[i] = 0;
		high[i] = 99;
		highest[i] = 64;
	}
	EXPECT_EQ (EqEngine::stepsToPlain (low), EqEngine::stepsToPlain (lowest));
	EXPECT_EQ (EqEngine::stepsToPlain (high), EqEngine::stepsToPlain (highest));
}

TEST (EngineDesign, WorkedBandsAt48k)
{
	EqEngine engine;
	designFrom (engine, 48000.0,
	            {{kPlainLmfFreq, 1000.0}, {kPlainLmfGain, 6.0},
	             {kPlainHmfFreq, 1000.0}, {kPlainHmfGain, 0.0},
	             {kPlainLfFreq, 100.0}, {kPlainLfGain, 6.0},
	             {kPlainHfFreq, 10000.0}, {kPlainHfGain, -6.0}});
	for (int ch = 0; ch < kNumChannels; ++ch)
	{
		SCOPED_TRACE (ch);
		const SvfStage* s = engine.stages[ch];
		EXPECT_EQ (s[kStageLmf].type, kBell);
		expectCoefficients (s[kStageLmf], {1, 2.560886, 0, 0.8525554, 0.05587944, 0.003662532});
		EXPECT_EQ (s[kStageHmf].type, kBell);
		expectCoefficients (s[kStageHmf], {1, 0, 0, 0.8174193, 0.05357649, 0.003511589});
		EXPECT_EQ (s[kStageLf].type, kLowShelf);
		expectCoefficients (s[kStageLf], {1, 0.5835043, 0.9952623, 0.9922411, 0.005464269, 0.00003009171});
		EXPECT_EQ (s[kStageHf].type, kHighShelf);
		expectCoefficients (s[kStageHf], {0.5011872, 0.2924449, 0.4988128, 0.4291805, 0.2770897, 0.1788961});
	}
}

TEST (EngineDesign, WorkedPassStagesAt48k)
{
	struct Case
	{
		SvfType type;
		double freq;
		Coefficients c;
	};
	const Case cases[] = {
	    {kHighPass, 100.0, {1, -1.414427, -1, 0.9907854, 0.006484767, 0.00004244331}},
	    {kLowPass, 10000.0, {0, 0, 1, 0.3739549, 0.2869457, 0.2201812}},
	    {kLowPass, 30000.0, {0, 0, 1, 0.00006100608, 0.007767376, 0.9889526}}, // limited to 23880 Hz
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.freq);
		SvfStage s;
		s.design (c.type, 48000.0, c.freq, 0.707);
		EXPECT_EQ (s.type, c.type);
		expectCoefficients (s, c.c);
	}
}

TEST (EngineDesign, PassStageEdges)
{
	// Below 10 Hz the stage is designed at 10 Hz.
	SvfStage low, ten;
	low.design (kHighPass, 48000.0, 3.0, 0.707);
	ten.design (kHighPass, 48000.0, 10.0, 0.707);
	EXPECT_EQ (low.a1, ten.a1);
	EXPECT_EQ (low.a3, ten.a3);

	// A q below 0.05 counts as 0.05.
	SvfStage tiny, floor;
	tiny.design (kLowPass, 48000.0, 1000.0, 0.001);
	floor.design (kLowPass, 48000.0, 1000.0, 0.05);
	EXPECT_EQ (tiny.a1, floor.a1);

	// Switching off keeps coefficients and states.
	SvfStage s;
	s.design (kHighPass, 48000.0, 100.0, 0.707);
	s.ic1eq = 0.25f;
	s.ic2eq = -0.5f;
	const SvfStage before = s;
	s.design (kOff, 48000.0, 5000.0, 2.0);
	EXPECT_EQ (s.type, kOff);
	EXPECT_EQ (s.m1, before.m1);
	EXPECT_EQ (s.a1, before.a1);
	EXPECT_EQ (s.ic1eq, 0.25f);
	EXPECT_EQ (s.ic2eq, -0.5f);
}

TEST (EngineDesign, DefaultsLeaveBothPassFiltersOffAndTheBandsTransparent)
{
	EqEngine engine;
	engine.prepare (512, 44100.0);
	for (int ch = 0; ch < kNumChannels; ++ch)
	{
		EXPECT_EQ (engine.stages[ch][kStageHpf].type, kOff);
		EXPECT_EQ (engine.stages[ch][kStageLpf].type, kOff);
		for (int k = kStageLf; k <= kStageHf; ++k)
		{
			EXPECT_EQ (engine.stages[ch][k].m0, 1.0f) << ch << "/" << k;
			EXPECT_EQ (engine.stages[ch][k].m1, 0.0f) << ch << "/" << k;
			EXPECT_EQ (engine.stages[ch][k].m2, 0.0f) << ch << "/" << k;
		}
	}
}

TEST (EngineDesign, BellNarrowsSymmetricallyWithGain)
{
	// Q from the bell's m1 = (A^2 - 1) / Q.
	auto bellQ = [] (double gainDb) {
		EqEngine engine;
		designFrom (engine, 48000.0, {{kPlainLmfFreq, 1000.0}, {kPlainLmfGain, gainDb}});
		const double A = std::pow (10.0, gainDb * 0.025);
		return (A * A - 1.0) / engine.stages[0][kStageLmf].m1;
	};
	const struct
	{
		double gain;
		double q;
	} cases[] = {{7.5, 0.4200323}, {-7.5, 0.4200323}, {15.0, 0.7046070}, {-15.0, 0.7046070}};
	for (const auto& c : cases)
		EXPECT_NEAR (bellQ (c.gain), c.q, 2e-7 * 10) << c.gain;
}

TEST (EngineDesign, HighestFrequencyStaysBelowNyquist)
{
	// The left HF factor is above 1: at 44.1 kHz 22000 Hz times it passes the limit of
	// 0.4975 fs, at 48 kHz it stays below.
	const double factor = 1.0237669875213629;
	struct Case
	{
		double rate;
		double designed;
	};
	for (const Case c : {Case {44100.0, 21939.75}, Case {48000.0, 22000.0 * factor}})
	{
		EqEngine engine;
		int32_t p[kNumEqParams];
		std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), p);
		p[kHfFreqId] = 64;
		engine.applySteps (p);
		engine.prepare (512, c.rate);
		ASSERT_EQ (engine.tolerance[0][kStageHf], factor);
		// At 0 dB the shelf's g is the plain tangent and k the shelf's; a1 shows both.
		const float g = static_cast<float> (std::tan (c.designed * 3.141592653589793 / c.rate));
		const float k = static_cast<float> (1.4144271570014144);
		EXPECT_NEAR (engine.stages[0][kStageHf].a1, 1.0f / ((g + k) * g + 1.0f), 2e-6f) << c.rate;
	}
}

TEST (EngineDesign, AGlideRedesignsOnlyTheStagesOfItsValue)
{
	struct Case
	{
		int32_t id;
		int32_t to;
		int stage; // -1: none
	};
	const Case cases[] = {
	    {kGainId, 60, -1},          {kHpfId, 30, kStageHpf},    {kLpfId, 10, kStageLpf},
	    {kLfGainId, 60, kStageLf},  {kLfFreqId, 60, kStageLf},  {kLmfGainId, 5, kStageLmf},
	    {kLmfFreqId, 5, kStageLmf}, {kHmfGainId, 60, kStageHmf}, {kHmfFreqId, 5, kStageHmf},
	    {kHfGainId, 5, kStageHf},   {kHfFreqId, 5, kStageHf},
	};
	auto sameDesign = [] (const SvfStage& a, const SvfStage& b) {
		return a.type == b.type && a.m0 == b.m0 && a.m1 == b.m1 && a.m2 == b.m2 && a.a1 == b.a1 &&
		       a.a2 == b.a2 && a.a3 == b.a3;
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (c.id);
		int32_t p[kNumEqParams] = {40, 10, 50, 44, 30, 20, 36, 50, 24, 12, 40};
		EqEngine engine;
		engine.applySteps (p);
		engine.prepare (512, 48000.0);
		p[c.id] = c.to;
		engine.applySteps (p);
		std::vector<float> buf (32, 0.0f);
		// The first update after the change designs everything; the glide goes on after it.
		engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 32);
		SvfStage before[kNumChannels][kNumStages];
		std::copy (&engine.stages[0][0], &engine.stages[0][0] + kNumChannels * kNumStages, &before[0][0]);
		engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 32);
		for (int ch = 0; ch < kNumChannels; ++ch)
			for (int k = 0; k < kNumStages; ++k)
				EXPECT_EQ (sameDesign (engine.stages[ch][k], before[ch][k]), k != c.stage) << ch << "/" << k;
	}
}

//------------------------------------------------------------------------
TEST (EngineSmoothing, CoefficientFollowsTheSubBlockLength)
{
	// x = 1 - exp(-len / (0.022 fs)): one step of a gain glide shows it.
	struct Case
	{
		double rate;
		double x;
	};
	for (const Case c : {Case {48000.0, 0.0298485}, Case {44100.0, 0.0324449}})
	{
		EqEngine engine;
		engine.prepare (512, c.rate);
		int32_t p[kNumEqParams];
		std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), p);
		p[kLmfGainId] = 64;
		engine.applySteps (p);
		std::vector<float> buf (32, 0.0f);
		engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 32);
		EXPECT_NEAR (engine.smoothed[kPlainLmfGain] / 15.0, c.x, 5e-8) << c.rate;
	}
}

TEST (EngineSmoothing, GlideLandsExactlyAndThenStopsRedesigning)
{
	EqEngine engine;
	engine.prepare (512, 48000.0);
	int32_t p[kNumEqParams];
	std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), p);
	p[kLmfGainId] = 64;
	p[kLmfFreqId] = 50;
	engine.applySteps (p);

	std::vector<float> buf (512, 0.0f);
	for (int i = 0; i < 200; ++i)
		engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 512);
	const PlainValues targets = EqEngine::stepsToPlain (p);
	EXPECT_EQ (engine.smoothed, targets);

	// Arrived at +15 dB: the bell is at its narrowest.
	const double A = std::pow (10.0, 15.0 * 0.025);
	EXPECT_NEAR ((A * A - 1.0) / engine.stages[0][kStageLmf].m1, 0.7046070, 2e-6);

	// A settled engine keeps its designs: a tampered coefficient survives an update.
	engine.stages[0][kStageLmf].a1 = 0.5f;
	engine.updateCoefficients ();
	EXPECT_EQ (engine.stages[0][kStageLmf].a1, 0.5f);
	EXPECT_FALSE (engine.dirty);
}

TEST (EngineSmoothing, NearTargetsLandWithoutCountingAsMovement)
{
	EqEngine engine;
	engine.prepare (512, 48000.0);
	PlainValues targets = engine.smoothed;

	PlainValues close = targets;
	close[kPlainHfFreq] *= std::exp (0.0000009); // within 1e-6 in natural-log units
	close[kPlainGain] += 0.0000009;              // within 1e-6 dB
	engine.smoothed = close;
	EXPECT_FALSE (engine.smoothTowards (targets, 0.5));
	EXPECT_EQ (engine.smoothed, targets);

	PlainValues far = targets;
	far[kPlainHfFreq] *= std::exp (0.00001);
	engine.smoothed = far;
	EXPECT_TRUE (engine.smoothTowards (targets, 0.5));
	EXPECT_NE (engine.smoothed[kPlainHfFreq], targets[kPlainHfFreq]);

	// A frequency that is not above 0 cannot glide through a logarithm: it jumps.
	PlainValues broken = targets;
	broken[kPlainLfFreq] = 0.0;
	engine.smoothed = broken;
	EXPECT_FALSE (engine.smoothTowards (targets, 0.5));
	EXPECT_EQ (engine.smoothed[kPlainLfFreq], targets[kPlainLfFreq]);
}

} // namespace
} // namespace Ardel
