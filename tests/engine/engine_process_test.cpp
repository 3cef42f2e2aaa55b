// Block processing and the analog character of the equaliser engine.
#include "enginefixtures.h"
#include "eqengine.h"
#include "saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Ardel {
namespace {

// Two channels of equal length that compare by their raw bytes, so test results can be checked to
// the last bit.
struct Stereo
{
	std::vector<float> left, right;
	// Each channel is filled with its own constant, so Stereo (n, 0.01f, 0.0f) drives the left
	// channel alone; the default of n = 0 gives two empty channels.
	explicit Stereo (size_t n = 0, float l = 0.0f, float r = 0.0f) : left (n, l), right (n, r) {}
	size_t size () const { return left.size (); }
	// Comparing with memcmp instead of float == means +0 and -0 count as different, and two NaNs
	// with the same bits count as equal.
	bool operator== (const Stereo& o) const
	{
		// Bitwise: the engine's arithmetic is deterministic, to the last bit.
		return left.size () == o.left.size () &&
		       std::memcmp (left.data (), o.left.data (), left.size () * sizeof (float)) == 0 &&
		       std::memcmp (right.data (), o.right.data (), right.size () * sizeof (float)) == 0;
	}
};

// A deterministic input, so separately built engines see identical samples: the left is a sine of
// amplitude 0.7, and the right is a slower cosine shifted down by 0.2, spanning -0.6 to 0.2.
Stereo testSignal (size_t n)
{
	Stereo s (n);
	for (size_t i = 0; i < n; ++i)
	{
		s.left[i] = 0.7f * std::sin (0.05f * static_cast<float> (i));
		s.right[i] = 0.4f * std::cos (0.013f * static_cast<float> (i)) - 0.2f;
	}
	return s;
}

void setAllActive (EqEngine& engine)
{
	engine.applySteps (KovraTest::kAllStagesActive);
}

// Passes consecutive slices of in to one engine, with lengths taken from blocks, and writes each
// slice's output at the same offset in out. For example, {32, 32} processes samples 0 to 31 and
// then 32 to 63. The engine's state carries from call to call, and the lengths must not add up to
// more than in.size ().
Stereo run (EqEngine& engine, const Stereo& in, std::initializer_list<int32_t> blocks)
{
	Stereo out (in.size ());
	size_t at = 0;
	for (int32_t n : blocks)
	{
		engine.process (in.left.data () + at, in.right.data () + at, out.left.data () + at,
		                out.right.data () + at, n);
		at += static_cast<size_t> (n);
	}
	return out;
}

// Eight significant digits in scientific notation, so the expected values below are compared as
// text instead of as exact floats.
std::string sig8 (float v)
{
	char buf[32];
	std::snprintf (buf, sizeof buf, "%.7e", static_cast<double> (v));
	return buf;
}

// All three rates expect the same four strings, so the first output samples of silence after a
// fresh prepare do not depend on the sample rate.
TEST (EngineProcess, SilenceBecomesTheFixedNoiseFloor)
{
	for (double rate : {44100.0, 48000.0, 96000.0})
	{
		SCOPED_TRACE (rate);
		EqEngine engine;
		engine.prepare (512, rate);
		Stereo out = run (engine, Stereo (2), {2});
		EXPECT_EQ (sig8 (out.left[0]), "2.3940829e-05");
		EXPECT_EQ (sig8 (out.left[1]), "-6.5644363e-06");
		EXPECT_EQ (sig8 (out.right[0]), "1.2333386e-05");
		EXPECT_EQ (sig8 (out.right[1]), "-3.3078410e-05");
	}
}

// A length of zero and a negative length must both return before anything is touched.
TEST (EngineProcess, NonPositiveLengthDoesNothing)
{
	for (int32_t n : {0, -5})
	{
		EqEngine engine;
		engine.prepare (64, 48000.0);
		setAllActive (engine);
		// Keeps one generator's state so the test can show that no noise was drawn.
		const uint32_t noise = engine.getStage (1, 3).noiseState;
		float in[4] = {1, 1, 1, 1};
		float out[4] = {9, 9, 9, 9};
		engine.process (in, in, out, out, n);
		EXPECT_EQ (out[0], 9.0f);
		EXPECT_EQ (engine.getCurrentGain (), 1.0f);
		// The applySteps after prepare marked the engine dirty, and the rejected block must not
		// clear that mark.
		EXPECT_TRUE (engine.isDirty ());
		EXPECT_EQ (engine.getStage (1, 3).noiseState, noise);
	}
}

// A block is processed in sub-blocks of at most 32 samples, the last one taking the remainder: 70
// = 32 + 32 + 6, 33 = 32 + 1, and exactly 32 ends on a full sub-block instead of an empty one.
TEST (EngineProcess, SubBlocksOfAtMost32)
{
	struct Case
	{
		int32_t n;
		int32_t lastSubBlock;
	};
	for (const Case c : {Case {32, 32}, Case {33, 1}, Case {70, 6}, Case {5, 5}})
	{
		EqEngine engine;
		engine.prepare (512, 48000.0);
		int32_t p[kNumEqParams];
		std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), p);
		// Position 64 makes the gain glide, so every sub-block updates the smoothed value; the
		// final check below expects it to move toward 20 dB.
		p[kGainId] = 64;
		engine.applySteps (p);
		run (engine, Stereo (static_cast<size_t> (c.n)), {c.n});
		EXPECT_EQ (engine.getLastSubBlockLength (), c.lastSubBlock) << c.n;
	}

	// 33 samples smooth twice: once over 32 samples, once over 1.
	EqEngine engine;
	engine.prepare (512, 48000.0);
	int32_t p[kNumEqParams];
	std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), p);
	p[kGainId] = 64;
	engine.applySteps (p);
	run (engine, Stereo (33), {33});
	// Each sub-block moves the smoothed value by 1 - exp (-len * 45.4545 / rate) of the remaining
	// distance. At 48000 Hz, 32 samples give about 0.02985 and 1 sample about 0.000946.
	const double x32 = 1.0 - std::exp (32.0 * -45.45454545454546 / 48000.0);
	const double x1 = 1.0 - std::exp (1.0 * -45.45454545454546 / 48000.0);
	// From 0 dB, the first sub-block reaches about 0.597 dB, and the second adds (20 - 0.597) *
	// 0.000946, which gives about 0.6154. EXPECT_EQ requires the engine to compute this in exactly
	// the same double arithmetic.
	const double once = 20.0 * x32;
	EXPECT_EQ (engine.getSmoothed ()[kPlainGain], (20.0 - once) * x1 + once);
}

// Splitting 64 samples as 32 + 32 produces the same sub-blocks as a single call, so the
// coefficient updates fall at the same samples.
TEST (EngineProcess, BlockBoundariesOnThe32GridDoNotChangeTheOutput)
{
	const Stereo in = testSignal (64);
	EqEngine whole, split;
	for (EqEngine* e : {&whole, &split})
	{
		e->prepare (64, 48000.0);
		setAllActive (*e);
	}
	EXPECT_TRUE (run (whole, in, {64}) == run (split, in, {32, 32}));
}

// The engine is fed aliased buffers: first in place, then with each output written into the other
// channel's input buffer. Every result must match the run with separate buffers.
TEST (EngineProcess, InPlaceAndCrossedBuffersMatchSeparateOnes)
{
	const Stereo in = testSignal (100);
	EqEngine separate, inPlace, crossed;
	for (EqEngine* e : {&separate, &inPlace, &crossed})
	{
		e->prepare (128, 48000.0);
		setAllActive (*e);
	}
	const Stereo expected = run (separate, in, {100});

	Stereo buf = in;
	inPlace.process (buf.left.data (), buf.right.data (), buf.left.data (), buf.right.data (), 100);
	EXPECT_TRUE (buf == expected);

	// Left output into the right input's buffer and the other way round.
	Stereo cross = in;
	crossed.process (cross.left.data (), cross.right.data (), cross.right.data (), cross.left.data (), 100);
	Stereo swapped;
	// The crossed call left the left output in cross.right and the right output in cross.left, so
	// the two are swapped back before comparing.
	swapped.left = cross.right;
	swapped.right = cross.left;
	EXPECT_TRUE (swapped == expected);
}

// A block longer than the capacity re-prepares at the block's own length, keeping the stored rate.
// The 64 samples of history in used must therefore vanish.
TEST (EngineProcess, OverlongBlockStartsLikeAFreshPrepare)
{
	const Stereo in = testSignal (100);
	EqEngine used, fresh;
	used.prepare (64, 48000.0);
	setAllActive (used);
	run (used, testSignal (64), {64});
	const Stereo out = run (used, in, {100});
	EXPECT_EQ (used.getBlockCapacity (), 100u);

	// The steps are applied before prepare, so prepare snaps the smoothing to these targets, as
	// the re-prepare inside the overlong block does for used.
	setAllActive (fresh);
	fresh.prepare (100, 48000.0);
	EXPECT_TRUE (out == run (fresh, in, {100}));
}

TEST (EngineProcess, PassFiltersSwitchAtOnceAndResumeTheirStates)
{
	// Two engines with one history; the second clears its states while its pass filters
	// are off. The bands stay at 0 dB, where their states do not reach the output.
	EqEngine engine, cleared;
	int32_t p[kNumEqParams];
	std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), p);
	const Stereo in = testSignal (64);
	// Both engines get the same positions and then process the first n samples of in. The pair
	// holds engine's output first and cleared's second.
	auto runBoth = [&] (int32_t hpf, int32_t lpf, int32_t n) {
		p[kHpfId] = hpf;
		p[kLpfId] = lpf;
		engine.applySteps (p);
		cleared.applySteps (p);
		Stereo first = run (engine, in, {n});
		return std::make_pair (first, run (cleared, in, {n}));
	};
	engine.prepare (64, 48000.0);
	cleared.prepare (64, 48000.0);
	// With both pass filters engaged for 64 samples their integrators hold nonzero states, and the
	// ASSERT makes sure the later equality checks are not comparing zeros.
	runBoth (30, 20, 64);
	const SvfStage hpf = engine.getStage (0, kStageHpf);
	const SvfStage lpf = engine.getStage (1, kStageLpf);
	ASSERT_NE (hpf.ic1eq, 0.0f);

	// Positions 0 and 64 turn the filters off at the very next block, with no glide, and their
	// integrators keep their last values unchanged.
	runBoth (0, 64, 32);
	EXPECT_EQ (engine.getStage (0, kStageHpf).type, kOff);
	EXPECT_EQ (engine.getStage (1, kStageLpf).type, kOff);
	EXPECT_EQ (engine.getStage (0, kStageHpf).ic1eq, hpf.ic1eq);
	EXPECT_EQ (engine.getStage (0, kStageHpf).ic2eq, hpf.ic2eq);
	EXPECT_EQ (engine.getStage (1, kStageLpf).ic2eq, lpf.ic2eq);

	// Out-of-range positions switch off too: the test uses the unlimited position.
	runBoth (-4, 90, 32);
	EXPECT_EQ (engine.getStage (0, kStageHpf).type, kOff);
	EXPECT_EQ (engine.getStage (0, kStageLpf).type, kOff);
	EXPECT_EQ (engine.getStage (0, kStageHpf).ic1eq, hpf.ic1eq);
	EXPECT_EQ (engine.getStage (1, kStageLpf).ic2eq, lpf.ic2eq);

	// Back on, the held states carry on: only they tell the two engines apart.
	cleared.reset ();
	// After cleared.reset () the two engines differ only in the pass-filter states, so different
	// outputs show that the held states feed the output again.
	const auto [resumed, restarted] = runBoth (30, 20, 32);
	EXPECT_FALSE (resumed == restarted);
	EXPECT_EQ (engine.getStage (0, kStageHpf).type, kHighPass);
	EXPECT_EQ (engine.getStage (1, kStageLpf).type, kLowPass);
}

// Both engines are still gliding toward the gain of position 50 when a is reset, so the comparison
// covers the middle of a ramp.
TEST (EngineProcess, ResetKeepsGainRampAndNoiseRunning)
{
	const Stereo in = testSignal (64);
	EqEngine a, b;
	for (EqEngine* e : {&a, &b})
	{
		e->prepare (64, 48000.0);
		int32_t p[kNumEqParams];
		std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), p);
		p[kGainId] = 50;
		e->applySteps (p);
		run (*e, in, {64});
	}
	a.reset ();
	// At the default band settings the states do not feed the output, so reset is
	// invisible there: the ramp and the noise continue unbroken.
	EXPECT_TRUE (run (a, in, {64}) == run (b, in, {64}));
}

// A constant 0.01 on the left alone, for 32768 samples in blocks of 4096. Averaging over the whole
// run cancels the noise, leaving each side's mean level.
TEST (EngineCharacter, CrosstalkLeaksAboutMinus32dBThroughSixStages)
{
	EqEngine engine;
	engine.prepare (4096, 48000.0);
	const size_t n = 32768;
	const float level = 0.01f;
	Stereo in (n, level, 0.0f);
	Stereo out (n);
	for (size_t at = 0; at < n; at += 4096)
		engine.process (in.left.data () + at, in.right.data () + at, out.left.data () + at,
		                out.right.data () + at, 4096);
	double sumL = 0, sumR = 0;
	for (size_t i = 0; i < n; ++i)
	{
		sumL += out.left[i];
		sumR += out.right[i];
	}
	// Each of the six stages adds 0.0041 of the left into the right, and 6 * 0.0041 = 0.0246.
	EXPECT_NEAR (sumR / n / level, 0.0246, 0.0002);
	// Before stage k the right holds about k * 0.0041 of the left, and 0.0041 of that leaks back.
	// Summed over k = 0 to 5 this gives 15 * 0.0041² ≈ 0.00025, hence 1.00025.
	EXPECT_NEAR (sumL / n / level, 1.00025, 0.00003);
}

TEST (EngineCharacter, InputSaturation)
{
	// 2.6 * tanh (1 * 0.3846) ≈ 0.9534, and infinities reach exactly ±2.6 because tanh gives ±1.
	EXPECT_NEAR (saturate (1.0f), 0.95344f, 0.00001f);
	EXPECT_EQ (saturate (std::numeric_limits<float>::infinity ()), 2.6f);
	EXPECT_EQ (saturate (-std::numeric_limits<float>::infinity ()), -2.6f);
	EXPECT_EQ (saturate (0.0f), 0.0f);

	// An infinite sample leaves the input stage as 2.6, which the transparent bands pass
	// on with a little crosstalk and noise; the states stay finite.
	EqEngine engine;
	engine.prepare (64, 48000.0);
	Stereo in (4);
	in.left[1] = std::numeric_limits<float>::infinity ();
	const Stereo out = run (engine, in, {4});
	EXPECT_NEAR (out.left[1], 2.6f, 0.001f);
	// The right receives 2.6 leaked through six stages: 2.6 * 6 * 0.0041 ≈ 0.064.
	EXPECT_NEAR (out.right[1], 2.6f * 6.0f * 0.0041f, 0.001f);
	EXPECT_TRUE (std::isfinite (out.left[2]));
	EXPECT_TRUE (std::isfinite (out.right[2]));
}

// A NaN sample must produce exactly the same output as a zero in its place, on either channel.
TEST (EngineCharacter, NaNInputIsTreatedAsSilence)
{
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	Stereo in = testSignal (256);
	Stereo zeroed = in;
	in.left[100] = nan;
	in.right[101] = nan;
	zeroed.left[100] = 0.0f;
	zeroed.right[101] = 0.0f;

	EqEngine poisoned, clean;
	for (EqEngine* e : {&poisoned, &clean})
	{
		e->prepare (256, 48000.0);
		setAllActive (*e);
	}
	const Stereo out = run (poisoned, in, {256});
	for (size_t i = 0; i < out.size (); ++i)
	{
		ASSERT_TRUE (std::isfinite (out.left[i])) << i;
		ASSERT_TRUE (std::isfinite (out.right[i])) << i;
	}
	EXPECT_TRUE (out == run (clean, zeroed, {256}));
	// And the states stay usable for the next block.
	EXPECT_TRUE (run (poisoned, testSignal (256), {256}) == run (clean, testSignal (256), {256}));
}

} // namespace
} // namespace Ardel
