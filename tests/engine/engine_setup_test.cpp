// Construction, prepare, reset and applySteps of the equaliser engine.
#include "eqengine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Ardel {
namespace {

// The tolerance factors that prepare is expected to give each stage, for the left and right
// channels.
struct ToleranceRow
{
	int stage;
	double left;
	double right;
};

// Seventeen significant digits: each literal is exactly the double it names.
constexpr ToleranceRow kTolerances[] = {
    {kStageHpf, 1.0024691487845605, 0.98211084727448406},
    {kStageLpf, 1.0074948608400982, 1.0061239969927538},
    {kStageLf, 0.97670537577088878, 0.98399407907808889},
    {kStageLmf, 1.0225073607562072, 1.0106847119169289},
    {kStageHmf, 1.014365802307905, 0.98270574878650063},
    {kStageHf, 1.0237669875213629, 0.99352473455147838},
};

// The state every noise generator must start from after prepare, per channel and stage.
constexpr uint32_t kNoiseSeeds[kNumChannels][kNumStages] = {
    {0xFD2479BAu, 0x9B5BF373u, 0x39936D2Cu, 0xD7CAE6E5u, 0x7602609Eu, 0x1439DA57u},
    {0xB2715410u, 0x50A8CDC9u, 0xEEE04782u, 0x8D17C13Bu, 0x2B4F3AF4u, 0xC986B4ADu},
};

// The checks use exact ==, so every prepare must reproduce the same doubles and seeds, whatever
// ran before.
void expectTolerancesAndSeeds (const EqEngine& engine)
{
	for (const auto& row : kTolerances)
	{
		EXPECT_EQ (engine.getTolerance (0, row.stage), row.left) << "stage " << row.stage;
		EXPECT_EQ (engine.getTolerance (1, row.stage), row.right) << "stage " << row.stage;
	}
	for (int ch = 0; ch < kNumChannels; ++ch)
		for (int k = 0; k < kNumStages; ++k)
			EXPECT_EQ (engine.getStage (ch, k).noiseState, kNoiseSeeds[ch][k]) << ch << "/" << k;
}

// Before prepare nothing is allocated, yet the engine already reports a block size of 512 and a
// rate of 44100. Every stage is off, with tolerance 1.0.
TEST (EngineConstruction, StartsAtDefaultsWithoutAllocating)
{
	EqEngine engine;
	for (int i = 0; i < kNumEqParams; ++i)
		EXPECT_EQ (engine.getSteps ()[i], kDefaultSteps[i]);
	EXPECT_EQ (engine.getBlockCapacity (), 0u);
	EXPECT_EQ (engine.getPreparedBlockSize (), 512);
	EXPECT_EQ (engine.getSampleRate (), 44100.0);
	EXPECT_EQ (engine.getCurrentGain (), 1.0f);
	EXPECT_TRUE (engine.isDirty ());
	for (int ch = 0; ch < kNumChannels; ++ch)
	{
		for (int k = 0; k < kNumStages; ++k)
		{
			EXPECT_EQ (engine.getStage (ch, k).type, kOff);
			EXPECT_EQ (engine.getTolerance (ch, k), 1.0);
		}
	}
}

// Preparing again restores the seeds even after 512 samples have advanced the generators, and the
// new block size and rate do not change the draw.
TEST (EnginePrepare, DrawsTheFixedTolerancesAndSeedsEveryTime)
{
	EqEngine engine;
	engine.prepare (512, 48000.0);
	expectTolerancesAndSeeds (engine);

	// Run the noise on, then prepare again with other arguments: the same draw.
	std::vector<float> buf (512, 0.0f);
	engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 512);
	engine.prepare (64, 96000.0);
	expectTolerancesAndSeeds (engine);
}

// One sample advances the generator once; the expected value is its first output from the left
// high-pass seed.
TEST (EnginePrepare, FirstNoiseValueOfTheLeftHighPass)
{
	EqEngine engine;
	engine.prepare (512, 48000.0);
	float in[1] = {0.0f}, outL[1], outR[1];
	engine.process (in, in, outL, outR, 1);
	// A generator's state is the last value it gave.
	EXPECT_EQ (static_cast<int32_t> (engine.getStage (0, kStageHpf).noiseState), 812848851);
}

// A block size of 0 or less keeps 512 as the prepared size but allocates nothing. A rate of 0, a
// negative rate or NaN falls back to 44100 while the buffer is still allocated.
TEST (EnginePrepare, FallsBackForUnusableRatesAndBlocks)
{
	struct Case
	{
		int32_t maxBlock;
		double rate;
		int32_t blockSize;
		size_t bufLength;
		double sampleRate;
	};
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const Case cases[] = {
	    {256, 48000.0, 256, 256, 48000.0},
	    {0, 48000.0, 512, 0, 48000.0},
	    {-16, 48000.0, 512, 0, 48000.0},
	    {128, 0.0, 128, 128, 44100.0},
	    {128, -1.0, 128, 128, 44100.0},
	    {128, nan, 128, 128, 44100.0},
	};
	for (const auto& c : cases)
	{
		EqEngine engine;
		engine.prepare (c.maxBlock, c.rate);
		EXPECT_EQ (engine.getPreparedBlockSize (), c.blockSize) << c.maxBlock << " " << c.rate;
		EXPECT_EQ (engine.getBlockCapacity (), c.bufLength) << c.maxBlock << " " << c.rate;
		EXPECT_EQ (engine.getSampleRate (), c.sampleRate) << c.maxBlock << " " << c.rate;
	}
}

// With capacity 0, the first block prepares at its own length of 100 and keeps the rate given to
// prepare.
TEST (EnginePrepare, UnpreparedBufferMakesTheFirstBlockPrepare)
{
	EqEngine engine;
	engine.prepare (0, 48000.0);
	std::vector<float> buf (100, 0.0f);
	engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 100);
	EXPECT_EQ (engine.getBlockCapacity (), 100u);
	EXPECT_EQ (engine.getSampleRate (), 48000.0);
}

// prepare snaps the smoothed values onto their targets instead of gliding from where they were.
TEST (EnginePrepare, SnapsSmoothingAndGainToTheTargets)
{
	EqEngine engine;
	int32_t positions[kNumEqParams];
	std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), positions);
	engine.prepare (512, 48000.0);
	EXPECT_EQ (engine.getCurrentGain (), 1.0f);

	positions[kGainId] = 48;
	positions[kHpfId] = 20;
	engine.applySteps (positions);
	engine.prepare (512, 48000.0);
	const PlainValues snapped = engine.getSmoothed ();
	EXPECT_EQ (snapped[kPlainGain], 10.0);
	// Position 48 gives 10 dB, and the current gain is 10^(10 * 0.05) ≈ 3.1623, computed in double
	// and then rounded to float.
	EXPECT_EQ (engine.getCurrentGain (), static_cast<float> (std::pow (10.0, 10.0 * 0.05)));
	// Snapping clears the dirty mark, and the high-pass stage is already designed without any
	// block having run.
	EXPECT_FALSE (engine.isDirty ());
	EXPECT_EQ (engine.getStage (0, kStageHpf).type, kHighPass);
	// Already at the targets: no glide follows.
	std::vector<float> buf (64, 0.0f);
	engine.process (buf.data (), buf.data (), buf.data (), buf.data (), 64);
	EXPECT_EQ (engine.getSmoothed (), snapped);
}

// applySteps compares the new positions with the stored ones, so resending identical steps leaves
// the engine clean.
TEST (EngineApplySteps, MarksDirtyOnlyForADifference)
{
	EqEngine engine;
	engine.prepare (512, 48000.0);
	ASSERT_FALSE (engine.isDirty ());

	engine.applySteps (kDefaultSteps);
	EXPECT_FALSE (engine.isDirty ());

	int32_t positions[kNumEqParams];
	std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), positions);
	positions[kLfFreqId] = 33; // the last one
	engine.applySteps (positions);
	EXPECT_TRUE (engine.isDirty ());
	EXPECT_EQ (engine.getSteps ()[kLfFreqId], 33);

	// Out-of-range positions are kept as given; they are limited where used.
	positions[kGainId] = 200;
	positions[kHpfId] = -3;
	engine.applySteps (positions);
	EXPECT_EQ (engine.getSteps ()[kGainId], 200);
	EXPECT_EQ (engine.getSteps ()[kHpfId], -3);
}

// reset must zero ic1eq and ic2eq while leaving the smoothing, the gain ramp, the noise and the
// designed coefficients as they were.
TEST (EngineReset, ClearsOnlyTheIntegrators)
{
	EqEngine engine;
	int32_t positions[kNumEqParams];
	std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), positions);
	positions[kHpfId] = 20;
	positions[kLmfGainId] = 60;
	engine.applySteps (positions);
	engine.prepare (64, 48000.0);
	// A gain change after prepare starts a glide, so the smoothed values and the gain are partway
	// along when reset comes.
	positions[kGainId] = 60;
	engine.applySteps (positions);

	std::vector<float> in (64), out (64);
	for (size_t i = 0; i < in.size (); ++i)
		in[i] = std::sin (static_cast<float> (i) * 0.3f) * 0.5f;
	engine.process (in.data (), in.data (), out.data (), out.data (), 64);

	const PlainValues smoothedBefore = engine.getSmoothed ();
	const float gainBefore = engine.getCurrentGain ();
	uint32_t noise[kNumChannels][kNumStages];
	for (int ch = 0; ch < kNumChannels; ++ch)
		for (int k = 0; k < kNumStages; ++k)
			noise[ch][k] = engine.getStage (ch, k).noiseState;
	const float a1 = engine.getStage (0, kStageLmf).a1;

	engine.reset ();
	EXPECT_EQ (engine.getSmoothed (), smoothedBefore);
	EXPECT_EQ (engine.getCurrentGain (), gainBefore);
	for (int ch = 0; ch < kNumChannels; ++ch)
	{
		for (int k = 0; k < kNumStages; ++k)
		{
			EXPECT_EQ (engine.getStage (ch, k).ic1eq, 0.0f);
			EXPECT_EQ (engine.getStage (ch, k).ic2eq, 0.0f);
			EXPECT_EQ (engine.getStage (ch, k).noiseState, noise[ch][k]);
		}
	}
	EXPECT_EQ (engine.getStage (0, kStageLmf).a1, a1);
}

} // namespace
} // namespace Ardel
