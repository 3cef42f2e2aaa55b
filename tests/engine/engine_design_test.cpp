// Position mapping, smoothing and the stage designs of the equaliser engine.
#include "enginefixtures.h"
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

bool sameDesign (const SvfStage& a, const SvfStage& b)
{
	return a.type == b.type && a.m0 == b.m0 && a.m1 == b.m1 && a.m2 == b.m2 && a.a1 == b.a1 &&
	       a.a2 == b.a2 && a.a3 == b.a3;
}

// The plain values an engine uses for a set of positions: prepare puts them in place.
PlainValues plainValuesAt (const int32_t* positions)
{
	EqEngine engine;
	engine.applySteps (positions);
	engine.prepare (0, 48000.0);
	return engine.getSmoothed ();
}

TEST (EngineMapping, PositionsToPlainValues)
{
	int32_t p[kNumEqParams] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	PlainValues v = plainValuesAt (p);
	const PlainValues bottom = {-20, 20, 2000, -15, 30, -15, 100, -15, 400, -15, 1500};
	for (size_t i = 0; i < v.size (); ++i)
		EXPECT_NEAR (v[i], bottom[i], 1e-9 * std::fabs (bottom[i])) << i;

	for (auto& x : p)
		x = 64;
	v = plainValuesAt (p);
	const PlainValues top = {20, 2000, 20000, 15, 600, 15, 4000, 15, 10000, 15, 22000};
	for (size_t i = 0; i < v.size (); ++i)
		EXPECT_NEAR (v[i], top[i], 1e-9 * std::fabs (top[i])) << i;

	// Position 32 is 0 dB and the geometric middle of each range.
	for (auto& x : p)
		x = 32;
	v = plainValuesAt (p);
	const PlainValues middle = {0, 200, 6324.5553, 0, 134.16408, 0, 632.45553, 0, 2000, 0, 5744.5626};
	for (size_t i = 0; i < v.size (); ++i)
		EXPECT_NEAR (v[i], middle[i], 1e-7 * (1.0 + std::fabs (middle[i]))) << i;

	// Signal-path order: LF gain and frequency come from identifiers 9 and 10.
	p[kLfGainId] = 64;
	p[kLfFreqId] = 0;
	v = plainValuesAt (p);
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
		const PlainValues v = plainValuesAt (p);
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
	EXPECT_EQ (plainValuesAt (low), plainValuesAt (lowest));
	EXPECT_EQ (plainValuesAt (high), plainValuesAt (highest));
}

TEST (EngineDesign, WorkedBandsAt48k)
{
	struct Case
	{
		SvfType type;
		double freq;
		double gain;
		Coefficients c;
	};
	const Case cases[] = {
	    {kBell, 1000.0, 6.0, {1, 2.560886, 0, 0.8525554, 0.05587944, 0.003662532}},
	    {kBell, 1000.0, 0.0, {1, 0, 0, 0.8174193, 0.05357649, 0.003511589}},
	    {kLowShelf, 100.0, 6.0, {1, 0.5835043, 0.9952623, 0.9922411, 0.005464269, 0.00003009171}},
	    {kHighShelf, 10000.0, -6.0, {0.5011872, 0.2924449, 0.4988128, 0.4291805, 0.2770897, 0.1788961}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.type);
		SvfStage s;
		s.designBand (c.type, 48000.0, c.freq, c.gain);
		EXPECT_EQ (s.type, c.type);
		expectCoefficients (s, c.c);
	}
}

TEST (EngineDesign, EachStageFromItsOwnValuesAndItsChannelsTolerance)
{
	struct Row
	{
		int stage;
		SvfType type;
		int freq;
		int gain; // -1 for the pass filters
	};
	const Row rows[] = {
	    {kStageHpf, kHighPass, kPlainHpfFreq, -1},        {kStageLpf, kLowPass, kPlainLpfFreq, -1},
	    {kStageLf, kLowShelf, kPlainLfFreq, kPlainLfGain},  {kStageLmf, kBell, kPlainLmfFreq, kPlainLmfGain},
	    {kStageHmf, kBell, kPlainHmfFreq, kPlainHmfGain}, {kStageHf, kHighShelf, kPlainHfFreq, kPlainHfGain},
	};
	EqEngine engine;
	engine.applySteps (KovraTest::kAllStagesActive);
	engine.prepare (512, 48000.0);
	const PlainValues& v = engine.getSmoothed ();
	for (int ch = 0; ch < kNumChannels; ++ch)
	{
		for (const Row& row : rows)
		{
			const double freq = engine.getTolerance (ch, row.stage) * v[static_cast<size_t> (row.freq)];
			SvfStage expected;
			if (row.gain < 0)
				expected.design (row.type, 48000.0, freq, 0.707);
			else
				expected.designBand (row.type, 48000.0, freq, v[static_cast<size_t> (row.gain)]);
			EXPECT_TRUE (sameDesign (engine.getStage (ch, row.stage), expected)) << ch << "/" << row.stage;
		}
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
		EXPECT_EQ (engine.getStage (ch, kStageHpf).type, kOff);
		EXPECT_EQ (engine.getStage (ch, kStageLpf).type, kOff);
		for (int k = kStageLf; k <= kStageHf; ++k)
		{
			EXPECT_EQ (engine.getStage (ch, k).m0, 1.0f) << ch << "/" << k;
			EXPECT_EQ (engine.getStage (ch, k).m1, 0.0f) << ch << "/" << k;
			EXPECT_EQ (engine.getStage (ch, k).m2, 0.0f) << ch << "/" << k;
		}
	}
}

TEST (EngineDesign, BellNarrowsSymmetricallyWithGain)
{
	// Q from the bell's m1 = (A^2 - 1) / Q.
	auto bellQ = [] (double gainDb) {
		SvfStage bell;
		bell.designBand (kBell, 48000.0, 1000.0, gainDb);
		const double A = std::pow (10.0, gainDb * 0.025);
		return (A * A - 1.0) / bell.m1;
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
		ASSERT_EQ (engine.getTolerance (0, kStageHf), factor);
		// At 0 dB the shelf's g is the plain tangent and k the shelf's; a1 shows both.
		const float g = static_cast<float> (std::tan (c.designed * 3.141592653589793 / c.rate));
		const float k = static_cast<float> (1.4144271570014144);
		EXPECT_NEAR (engine.getStage (0, kStageHf).a1, 1.0f / ((g + k) * g + 1.0f), 2e-6f) << c.rate;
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
	for (const Case& c : cases)
	{
		SCOPED_TRACE (c.id);
		int32_t p[kNumEqParams];
		std::copy (std::begin (KovraTest::kAllStagesActive), std::end (KovraTest::kAllStagesActive), p);
		EqEngine engine;
		engine.applySteps (p);
		engine.prepare (512, 48000.0);
		p[c.id] = c.to;
		engine.applySteps (p);
		std::vector<float> buf (32, 0.0f);
		// The first update after the change designs everything; the glide goes on after it.
		engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 32);
		SvfStage before[kNumChannels][kNumStages];
		for (int ch = 0; ch < kNumChannels; ++ch)
			for (int k = 0; k < kNumStages; ++k)
				before[ch][k] = engine.getStage (ch, k);
		engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 32);
		for (int ch = 0; ch < kNumChannels; ++ch)
			for (int k = 0; k < kNumStages; ++k)
				EXPECT_EQ (sameDesign (engine.getStage (ch, k), before[ch][k]), k != c.stage) << ch << "/" << k;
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
		EXPECT_NEAR (engine.getSmoothed ()[kPlainLmfGain] / 15.0, c.x, 5e-8) << c.rate;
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

	// One sub-block at a time, keeping the values of the update before the landing: the
	// last ones that moved.
	const PlainValues targets = plainValuesAt (p);
	std::vector<float> buf (32, 0.0f);
	PlainValues lastMoving {};
	for (int i = 0; i < 10000 && engine.getSmoothed () != targets; ++i)
	{
		lastMoving = engine.getSmoothed ();
		engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 32);
	}
	EXPECT_EQ (engine.getSmoothed (), targets);

	// Arrived at +15 dB: the bell is at its narrowest.
	const double A = std::pow (10.0, 15.0 * 0.025);
	EXPECT_NEAR ((A * A - 1.0) / engine.getStage (0, kStageLmf).m1, 0.7046070, 2e-6);

	// Landing is no movement: the bell keeps the design of the last moving values, where a
	// design on every update would have moved it onto the targets'.
	auto bellFrom = [&] (const PlainValues& v) {
		SvfStage bell;
		bell.designBand (kBell, 48000.0, engine.getTolerance (0, kStageLmf) * v[kPlainLmfFreq], v[kPlainLmfGain]);
		return bell;
	};
	ASSERT_FALSE (sameDesign (bellFrom (lastMoving), bellFrom (targets)));
	EXPECT_TRUE (sameDesign (engine.getStage (0, kStageLmf), bellFrom (lastMoving)));
	// And a settled engine keeps it.
	engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 32);
	EXPECT_TRUE (sameDesign (engine.getStage (0, kStageLmf), bellFrom (lastMoving)));
	EXPECT_FALSE (engine.isDirty ());
}

TEST (EngineSmoothing, NearTargetsLandWithoutCountingAsMovement)
{
	const PlainValues targets = plainValuesAt (kDefaultSteps);

	PlainValues close = targets;
	close[kPlainHfFreq] *= std::exp (0.0000009); // within 1e-6 in natural-log units
	close[kPlainGain] += 0.0000009;              // within 1e-6 dB
	PlainValues current = close;
	EXPECT_FALSE (smoothTowards (current, targets, 0.5));
	EXPECT_EQ (current, targets);

	PlainValues far = targets;
	far[kPlainHfFreq] *= std::exp (0.00001);
	current = far;
	EXPECT_TRUE (smoothTowards (current, targets, 0.5));
	EXPECT_NE (current[kPlainHfFreq], targets[kPlainHfFreq]);

	// A frequency that is not above 0 cannot glide through a logarithm: it jumps.
	PlainValues broken = targets;
	broken[kPlainLfFreq] = 0.0;
	current = broken;
	EXPECT_FALSE (smoothTowards (current, targets, 0.5));
	EXPECT_EQ (current[kPlainLfFreq], targets[kPlainLfFreq]);
}

} // namespace
} // namespace Ardel
