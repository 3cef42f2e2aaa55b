/*
 * Tests the processor through its plugin interfaces: how normalized values map to step positions,
 * which interfaces and buses it offers, which arrangements and setups it takes, how it reads
 * parameter changes, what it writes for each channel layout, and how it reports peak meters as
 * output parameter changes. Each fixture test gets a fresh processor, and start() runs initialize,
 * the bus arrangement, a 512-sample setup and activation in that order. Expected audio comes from
 * a bare EqEngine given the same positions and inputs. Expected meter values come from peak(),
 * which repeats the hold-and-decay rule one sample at a time.
 */
#include "kovraprocessor.h"
#include "peakmeter.h"
#include "testsupport.h"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace KovraTest {
namespace {

using Ardel::EqEngine;
using Ardel::kDefaultSteps;
using Ardel::kNumEqParams;

// Rate for every setup here and for testSignal; the engine must report it back unless a refused
// setup keeps the old one.
constexpr double kRate = 48000.0;
constexpr double kPi = 3.14159265358979323846;

// On a 65-position grid the value is scaled by 64 and rounded by adding 0.5 and truncating, then
// clamped. For example 0.0078125 * 64 = 0.5 becomes 1.0 and maps to 1, while 0.0078124 gives
// 0.49999 and maps to 0.
TEST (NormalizedToStep, MapsTheGridAndClamps)
{
	struct Case
	{
		double value;
		int32_t position;
	};
	// 63.4 / 64 scales to 63.4, and 63.9 truncates to 63. 63.5 / 64 scales to exactly 63.5, which
	// rounds up to 64. NaN is expected to land on 0 and infinity on 64.
	const Case cases[] = {
	    {0.0, 0},    {0.0078124, 0}, {0.0078125, 1}, {0.5, 32},   {1.0, 64},
	    {-0.25, 0},  {1.5, 64},      {63.4 / 64, 63}, {63.5 / 64, 64},
	    {-0.0078125, 0},  // -0.5 + 0.5 truncates to 0
	    {1e300, 64}, {-1e300, 0},    {std::numeric_limits<double>::quiet_NaN (), 0},
	    {std::numeric_limits<double>::infinity (), 64},
	};
	for (const Case& c : cases)
		EXPECT_EQ (Ardel::normalizedToStep (65, c.value), c.position) << c.value;

	// Other grids: the value is scaled by positions - 1.
	EXPECT_EQ (Ardel::normalizedToStep (9, 0.5), 4);
	// Nine positions scale by 8: 0.0625 * 8 = 0.5, plus 0.5 is 1.0, so position 1.
	EXPECT_EQ (Ardel::normalizedToStep (9, 0.0625), 1);
	// Two positions scale by 1: 0.49 + 0.5 = 0.99 truncates to 0, so values below 0.5 stay on the
	// first position.
	EXPECT_EQ (Ardel::normalizedToStep (2, 0.49), 0);
	// A single position scales by 0, so any value gives 0.
	EXPECT_EQ (Ardel::normalizedToStep (1, 0.7), 0);
}

// Every interface a host may query must answer kResultOk with a non-null pointer.
TEST (ProcessorObject, AnswersItsInterfaces)
{
	IPtr<FUnknown> object = owned (Ardel::KovraProcessor::createInstance (nullptr));
	ASSERT_NE (object, nullptr);
	for (const TUID& iid : {IComponent::iid, IAudioProcessor::iid, IProcessContextRequirements::iid,
	                        IConnectionPoint::iid, IPluginBase::iid})
	{
		void* obj = nullptr;
		EXPECT_EQ (object->queryInterface (iid, &obj), kResultOk);
		ASSERT_NE (obj, nullptr);
		// Each successful query hands out a reference, so it is released at once; only the
		// reference held by owned() remains.
		static_cast<FUnknown*> (obj)->release ();
	}
}

// Gives the ASCII name of the first audio bus in one direction, or an empty string when the bus
// cannot be read, so a missing bus fails the name comparison instead of reading an unset name.
std::string busName (IComponent& component, BusDirection dir)
{
	BusInfo info {};
	if (component.getBusInfo (kAudio, dir, 0, info) != kResultOk)
		return {};
	char ascii[128] = {};
	UString (info.name, 128).toAscii (ascii, 128);
	return ascii;
}

// A fresh processor per test from SetUp; the host context is built with the fixture and passed to
// initialize.
class ProcessorTest : public ::testing::Test
{
protected:
	void SetUp () override { processor = owned (new Ardel::KovraProcessor ()); }

	// An ASSERT in a void helper returns only from the helper, so a failed initialize is reported
	// but the calling test goes on.
	void initialize () { ASSERT_EQ (processor->initialize (host), kResultOk); }

	// Realtime setup; the sample size defaults to 32 bits, the only size the processor accepts.
	void setup (int32 maxBlock, double rate = kRate, int32 sampleSize = kSample32)
	{
		ProcessSetup s {kRealtime, sampleSize, maxBlock, rate};
		processor->setupProcessing (s);
	}

	// Initialised, set up for 512-sample blocks and active.
	void start (SpeakerArrangement in = SpeakerArr::kStereo, SpeakerArrangement out = SpeakerArr::kStereo)
	{
		initialize ();
		ASSERT_EQ (processor->setBusArrangements (&in, 1, &out, 1), kResultOk);
		setup (512);
		ASSERT_EQ (processor->setActive (true), kResultOk);
	}

	// Both lists are set on every call, so a null argument really means no list for this block
	// rather than one left from an earlier run.
	tresult run (AudioBlock& block, ParameterChanges* inChanges = nullptr, ParameterChanges* outChanges = nullptr)
	{
		block.data.inputParameterChanges = inChanges;
		block.data.outputParameterChanges = outChanges;
		return processor->process (block.data);
	}

	// A block of silence with no parameter changes.
	void runSilence (int32 numSamples, ParameterChanges* outChanges = nullptr)
	{
		AudioBlock block (2, 2, numSamples);
		run (block, nullptr, outChanges);
	}

	// Copies the engine's current position of each EQ parameter into a vector for whole-set
	// comparisons.
	std::vector<int32_t> engineSteps () const
	{
		return std::vector<int32_t> (processor->getEngine ().getSteps (), processor->getEngine ().getSteps () + kNumEqParams);
	}

	IPtr<HostContext> host = owned (new HostContext);
	IPtr<Ardel::KovraProcessor> processor;
};

// The positions the engine holds before any change is applied.
const std::vector<int32_t> kDefaults (kDefaultSteps, kDefaultSteps + kNumEqParams);

// There are no buses until initialize. A second initialize is refused and must not add a second
// pair, and terminate removes them again.
TEST_F (ProcessorTest, InitializeAddsTheTwoStereoBusesOnce)
{
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 0);
	initialize ();
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (processor->getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (processor->getBusCount (kEvent, kInput), 0);
	EXPECT_EQ (busName (*processor, kInput), "Stereo In");
	EXPECT_EQ (busName (*processor, kOutput), "Stereo Out");

	BusInfo info {};
	ASSERT_EQ (processor->getBusInfo (kAudio, kOutput, 0, info), kResultOk);
	EXPECT_EQ (info.busType, kMain);
	EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
	EXPECT_EQ (info.channelCount, 2);

	EXPECT_EQ (processor->initialize (host), kResultFalse);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (processor->getBusCount (kAudio, kOutput), 1);

	EXPECT_EQ (processor->terminate (), kResultOk);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 0);
}

TEST_F (ProcessorTest, NamesTheControllerClass)
{
	TUID cid {};
	ASSERT_EQ (processor->getControllerClassId (cid), kResultTrue);
	EXPECT_TRUE (Ardel::kControllerUID == FUID::fromTUID (cid));
	// Every word most significant byte first.
	EXPECT_EQ (static_cast<uint8_t> (cid[0]), 0x3E);
	EXPECT_EQ (static_cast<uint8_t> (cid[3]), 0xAB);
	EXPECT_EQ (static_cast<uint8_t> (cid[15]), 0x63);
}

// Before initialize there are no buses to arrange, so even stereo to stereo is refused. Afterwards
// all four mono and stereo pairs are taken and read back unchanged.
TEST_F (ProcessorTest, AcceptsMonoOrStereoOnEachSide)
{
	SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
	EXPECT_EQ (processor->setBusArrangements (&in, 1, &out, 1), kResultFalse) << "no buses yet";
	initialize ();

	const SpeakerArrangement choices[] = {SpeakerArr::kMono, SpeakerArr::kStereo};
	for (SpeakerArrangement a : choices)
	{
		for (SpeakerArrangement b : choices)
		{
			in = a;
			out = b;
			EXPECT_EQ (processor->setBusArrangements (&in, 1, &out, 1), kResultOk);
			SpeakerArrangement got = 0;
			processor->getBusArrangement (kInput, 0, got);
			EXPECT_EQ (got, a);
			processor->getBusArrangement (kOutput, 0, got);
			EXPECT_EQ (got, b);
		}
	}
}

// Starts from mono on both sides so that a refused call which still changed the buses would show
// as stereo.
TEST_F (ProcessorTest, RefusesOtherArrangementsAndKeepsTheBuses)
{
	initialize ();
	SpeakerArrangement mono = SpeakerArr::kMono;
	ASSERT_EQ (processor->setBusArrangements (&mono, 1, &mono, 1), kResultOk);

	SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
	SpeakerArrangement stereo = SpeakerArr::kStereo;
	SpeakerArrangement surround = SpeakerArr::k51;
	EXPECT_EQ (processor->setBusArrangements (two, 2, &stereo, 1), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (&stereo, 1, two, 2), kResultFalse);
	// An arrangement with no output side at all is refused as well.
	EXPECT_EQ (processor->setBusArrangements (&stereo, 1, nullptr, 0), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (&surround, 1, &stereo, 1), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (&stereo, 1, &surround, 1), kResultFalse);

	SpeakerArrangement got = 0;
	processor->getBusArrangement (kInput, 0, got);
	EXPECT_EQ (got, SpeakerArr::kMono);
	processor->getBusArrangement (kOutput, 0, got);
	EXPECT_EQ (got, SpeakerArr::kMono);
}

// Only 32-bit floats are accepted; 64-bit and any other value are refused.
TEST_F (ProcessorTest, ProcessesOnly32BitSamples)
{
	EXPECT_EQ (processor->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (processor->canProcessSampleSize (kSample64), kResultFalse);
	EXPECT_EQ (processor->canProcessSampleSize (2), kResultFalse);
}

// A setup asking for 64-bit samples is refused as a whole: rate, engine capacity and scratch stay
// at 48000 and 256. The same setup with 32-bit samples is then taken in full.
TEST_F (ProcessorTest, RefusedSetupLeavesEngineAndScratchAsTheyWere)
{
	initialize ();
	setup (256, kRate);
	ProcessSetup s {kRealtime, kSample64, 128, 96000.0};
	EXPECT_EQ (processor->setupProcessing (s), kResultFalse);
	EXPECT_EQ (processor->getEngine ().getSampleRate (), kRate);
	EXPECT_EQ (processor->getEngine ().getBlockCapacity (), 256u);
	EXPECT_EQ (processor->getScratchLength (), 256u);

	s.symbolicSampleSize = kSample32;
	EXPECT_EQ (processor->setupProcessing (s), kResultOk);
	EXPECT_EQ (processor->getEngine ().getSampleRate (), 96000.0);
	EXPECT_EQ (processor->getEngine ().getBlockCapacity (), 128u);
	EXPECT_EQ (processor->getScratchLength (), 128u);
}

// A maximum of 0 means "unknown"; a negative one is taken the same way rather than
// refused, so a careless host still gets sound.
TEST_F (ProcessorTest, SetupWithoutPositiveMaximumFallsBack)
{
	initialize ();
	// Each value, down to the lowest int32, gets a 4096-sample scratch and leaves the engine
	// unprepared (capacity 0) while it reports 512 as its prepared block size.
	for (int32 maxBlock : {0, -1, -4096, std::numeric_limits<int32>::min ()})
	{
		ProcessSetup s {kRealtime, kSample32, maxBlock, kRate};
		EXPECT_EQ (processor->setupProcessing (s), kResultOk) << maxBlock;
		EXPECT_EQ (processor->getScratchLength (), 4096u);
		EXPECT_EQ (processor->getEngine ().getBlockCapacity (), 0u);
		EXPECT_EQ (processor->getEngine ().getPreparedBlockSize (), 512);
	}
	ASSERT_EQ (processor->setActive (true), kResultOk);

	// The first block prepares the engine for its own length.
	AudioBlock block (2, 2, 100);
	block.in[0].assign (100, 0.25f);
	EXPECT_EQ (run (block), kResultOk);
	// The 100-sample block prepares the engine for exactly 100 samples at the rate the setup gave.
	EXPECT_EQ (processor->getEngine ().getBlockCapacity (), 100u);
	EXPECT_EQ (processor->getEngine ().getSampleRate (), kRate);
	// A non-zero last sample shows the whole block went through the engine, not just a
	// default-sized part.
	EXPECT_NE (block.out[0][99], 0.0f);
}

// Only the last point of a queue that reads successfully counts. A failing point leaves the
// queue's parameter alone, as does an empty queue, and a null queue is skipped. When two queues
// name the same parameter the later one wins, and ids outside the EQ range change nothing.
TEST_F (ProcessorTest, ParameterChangesTakeTheLastReadablePointOfEachQueue)
{
	start ();
	ParameterChanges changes;
	changes.addQueue (Ardel::kGainId, {{0, 0.0}, {100, 1.0}});   // 64 for the whole block
	changes.addQueue (Ardel::kHpfId, {{5, 0.5}})->failPoint (0);  // unchanged
	changes.addQueue (Ardel::kLpfId, {});                         // unchanged
	changes.addNull ();
	changes.addQueue (Ardel::kHfGainId, {{0, 0.25}});
	changes.addQueue (Ardel::kHfGainId, {{0, 0.75}});             // later queue wins
	changes.addQueue (Ardel::kLfFreqId, {{0, -3.0}});
	// Ids at or past the eleven EQ parameters, up to the largest ParamID, must be ignored without
	// touching any position.
	for (ParamID id : {11u, 12u, 13u, 14u, 15u, 1000u, 0xFFFFFFFFu})
		changes.addQueue (id, {{0, 0.9}});

	AudioBlock block (2, 2, 64);
	EXPECT_EQ (run (block, &changes), kResultOk);
	// The later high-frequency gain queue's 0.75 * 64 = 48 wins over the earlier 0.25, and the
	// low-frequency value -3.0 clamps to 0. The saved state must hold the same positions the
	// engine uses.
	const std::vector<int32_t> expected {64, 0, 64, 48, 32, 32, 32, 32, 32, 32, 0};
	EXPECT_EQ (engineSteps (), expected);
	EXPECT_EQ (savedPositions (*processor), expected);
}

// A list claiming a negative count is read as empty: the gain change stays unread and every
// position keeps its default.
TEST_F (ProcessorTest, NegativeParameterCountIsNoChange)
{
	start ();
	ParameterChanges changes;
	changes.addQueue (Ardel::kGainId, {{0, 1.0}});
	changes.overrideCount (-1);
	AudioBlock block (2, 2, 16);
	EXPECT_EQ (run (block, &changes), kResultOk);
	EXPECT_EQ (engineSteps (), kDefaults);
}

// The second block changes only one parameter, so the HPF position set by the first block must
// still be in place afterwards.
TEST_F (ProcessorTest, ChangesBuildOnThePositionsOfEarlierBlocks)
{
	start ();
	ParameterChanges first;
	first.addQueue (Ardel::kHpfId, {{0, 0.5}});
	AudioBlock a (2, 2, 16);
	run (a, &first);
	ParameterChanges second;
	second.addQueue (Ardel::kLmfGainId, {{0, 1.0}});
	AudioBlock b (2, 2, 16);
	run (b, &second);
	EXPECT_EQ (engineSteps (), (std::vector<int32_t> {32, 32, 64, 32, 32, 32, 32, 64, 32, 32, 32}));
}

// A zero-sample block still takes parameter changes but sends no meters and leaves the silence
// flags as the host set them.
TEST_F (ProcessorTest, ZeroSampleBlockTakesChangesAndTouchesNoAudio)
{
	start ();
	ParameterChanges changes;
	changes.addQueue (Ardel::kGainId, {{0, 0.0}});
	ParameterChanges out;
	AudioBlock block (2, 2, 0);
	// Both flag bits are preset so that any write by process would show.
	block.outBus.silenceFlags = 0x3;
	EXPECT_EQ (run (block, &changes, &out), kResultOk);
	EXPECT_EQ (processor->getEngine ().getSteps ()[Ardel::kGainId], 0);
	EXPECT_EQ (out.getParameterCount (), 0);
	EXPECT_EQ (block.outBus.silenceFlags, 0x3u);
}

// Blocks the processor cannot process: changes are taken, nothing else happens.
TEST_F (ProcessorTest, BlocksWithoutAudioAreLeftAlone)
{
	// Each case spoils one part of an otherwise valid block.
	struct Case
	{
		const char* name;
		void (*spoil) (AudioBlock&);
	};
	const Case cases[] = {
	    {"no input bus", [] (AudioBlock& b) { b.data.numInputs = 0; }},
	    {"no output bus", [] (AudioBlock& b) { b.data.numOutputs = 0; }},
	    {"null input buses", [] (AudioBlock& b) { b.data.inputs = nullptr; }},
	    {"null output buses", [] (AudioBlock& b) { b.data.outputs = nullptr; }},
	    {"no input channel", [] (AudioBlock& b) { b.inBus.numChannels = 0; }},
	    {"no output channel", [] (AudioBlock& b) { b.outBus.numChannels = 0; }},
	    {"negative channels", [] (AudioBlock& b) { b.inBus.numChannels = -2; }},
	    {"null channel array", [] (AudioBlock& b) { b.outBus.channelBuffers32 = nullptr; }},
	    {"null channel", [] (AudioBlock& b) { b.inPointers[1] = nullptr; }},
	    {"no samples", [] (AudioBlock& b) { b.data.numSamples = 0; }},
	    {"negative samples", [] (AudioBlock& b) { b.data.numSamples = -64; }},
	};
	start ();
	for (const Case& c : cases)
	{
		// The outputs are prefilled with 7.0 so that any write to them shows.
		AudioBlock block (2, 2, 64, 7.0f);
		block.in[0].assign (64, 0.5f);
		block.in[1].assign (64, 0.5f);
		block.outBus.silenceFlags = 0x3;
		c.spoil (block);
		ParameterChanges changes;
		changes.addQueue (Ardel::kHfFreqId, {{0, 0.0}});
		ParameterChanges out;
		EXPECT_EQ (run (block, &changes, &out), kResultOk) << c.name;
		EXPECT_EQ (processor->getEngine ().getSteps ()[Ardel::kHfFreqId], 0) << c.name;
		EXPECT_EQ (out.getParameterCount (), 0) << c.name;
		EXPECT_EQ (block.outBus.silenceFlags, 0x3u) << c.name;
		EXPECT_EQ (block.out[0], std::vector<float> (64, 7.0f)) << c.name;
		// No audio was read, so the meters keep the zeros that activation in start() gave them.
		for (int32_t k = 0; k < Ardel::kNumMeters; ++k)
			EXPECT_EQ (processor->getMeter (k), 0.0f) << c.name;

		// Puts the HF frequency back to 0.5 through a zero-sample block. Otherwise a case that
		// failed to take its change would still pass the check for 0 left by the previous case.
		ParameterChanges undo;
		undo.addQueue (Ardel::kHfFreqId, {{0, 0.5}});
		AudioBlock empty (2, 2, 0);
		run (empty, &undo);
	}
}

// A sine of the given frequency sampled at kRate; a negative amplitude inverts it.
std::vector<float> testSignal (int32 n, double frequency, float amplitude)
{
	std::vector<float> s (static_cast<size_t> (n));
	for (int32 i = 0; i < n; ++i)
		s[static_cast<size_t> (i)] = amplitude * static_cast<float> (std::sin (2.0 * kPi * frequency * i / kRate));
	return s;
}

// The held peak of a sequence, by the meter rule.
float peak (const std::vector<float>& samples)
{
	// A sample replaces the held value only when its magnitude is strictly larger; otherwise the
	// held value decays by kMeterDecay. For example 0.5, 0.5 gives 0.5 * kMeterDecay, and a NaN
	// sample compares false and also decays.
	float held = 0.0f;
	for (float s : samples)
		held = held < std::fabs (s) ? std::fabs (s) : held * Ardel::kMeterDecay;
	return held;
}

// Channel counts of one block; 1 selects mono, anything else stereo.
struct Layout
{
	int32 inChannels;
	int32 outChannels;
};

void PrintTo (const Layout& l, std::ostream* os)
{
	*os << l.inChannels << " in, " << l.outChannels << " out";
}

class ChannelLayoutTest : public ProcessorTest, public ::testing::WithParamInterface<Layout>
{
};

// Every layout runs the engine on two channels: the processor's output must be exactly
// what a bare engine gives for the same two inputs, averaged for a mono output.
TEST_P (ChannelLayoutTest, MatchesTheBareEngine)
{
	const Layout layout = GetParam ();
	const SpeakerArrangement in = layout.inChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
	const SpeakerArrangement out = layout.outChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
	start (in, out);

	EqEngine reference;
	reference.prepare (512, kRate);
	reference.reset ();
	// Each position is sent as position / 64, which maps back to the same step: 40 / 64 * 64 + 0.5
	// = 40.5 truncates to 40.
	const int32_t positions[kNumEqParams] = {40, 10, 50, 60, 20, 5, 44, 58, 30, 12, 50};
	reference.applySteps (positions);

	const int32 n = 300;
	const std::vector<float> left = testSignal (n, 440.0, 0.5f);
	// A mono input feeds its one signal to both engine channels, and the reference is fed the same
	// way.
	const std::vector<float> right = layout.inChannels == 1 ? left : testSignal (n, 1234.0, 0.3f);
	std::vector<float> refL (static_cast<size_t> (n)), refR (static_cast<size_t> (n));
	reference.process (left.data (), right.data (), refL.data (), refR.data (), n);

	ParameterChanges changes;
	for (int32_t id = 0; id < kNumEqParams; ++id)
		changes.addQueue (static_cast<ParamID> (id), {{0, positions[id] / 64.0}});
	ParameterChanges outChanges;
	AudioBlock block (layout.inChannels, layout.outChannels, n);
	block.setIn (0, left);
	if (layout.inChannels == 2)
		block.setIn (1, right);
	EXPECT_EQ (run (block, &changes, &outChanges), kResultOk);

	if (layout.outChannels == 2)
	{
		// Exact equality: the processor must run the same arithmetic on the same samples as the
		// bare engine.
		EXPECT_EQ (block.out[0], refL);
		EXPECT_EQ (block.out[1], refR);
	}
	else
	{
		for (int32 i = 0; i < n; ++i)
			ASSERT_EQ (block.out[0][static_cast<size_t> (i)], (refL[static_cast<size_t> (i)] + refR[static_cast<size_t> (i)]) * 0.5f) << i;
	}
	// The output carries sound, so both silence flags must be cleared.
	EXPECT_EQ (block.outBus.silenceFlags, 0u);

	// Input meters before the gain, output meters from both engine channels before any
	// averaging.
	const float expected[] = {peak (left), peak (right), peak (refL), peak (refR)};
	for (int32_t k = 0; k < 4; ++k)
	{
		// The four meter ids are taken as consecutive from kInputMeterLId, in the order of the
		// expected array: input L, input R, output L, output R.
		ParamValueQueue* queue = outChanges.find (static_cast<ParamID> (Ardel::kInputMeterLId + k));
		ASSERT_NE (queue, nullptr) << k;
		ASSERT_EQ (queue->getPointCount (), 1);
		EXPECT_EQ (queue->point (0).offset, 0);
		EXPECT_EQ (queue->point (0).value, static_cast<double> (expected[k])) << k;
	}
	// With a mono input both input meters measure the same signal and must match exactly.
	if (layout.inChannels == 1)
	{
		EXPECT_EQ (outChanges.find (Ardel::kInputMeterLId)->point (0).value,
		           outChanges.find (Ardel::kInputMeterRId)->point (0).value);
	}
}

INSTANTIATE_TEST_SUITE_P (AllFour, ChannelLayoutTest,
                          ::testing::Values (Layout {1, 1}, Layout {1, 2}, Layout {2, 1}, Layout {2, 2}),
                          [] (const ::testing::TestParamInfo<Layout>& info) {
	                          // Names each instance from its layout, for example StereoInMonoOut.
	                          return std::string (info.param.inChannels == 1 ? "MonoIn" : "StereoIn") +
	                                 (info.param.outChannels == 1 ? "MonoOut" : "StereoOut");
                          });

// Hosts may hand the same buffers for input and output.
TEST_F (ProcessorTest, InPlaceProcessingMetersTheInput)
{
	start ();
	AudioBlock block (2, 2, 64);
	block.setIn (0, testSignal (64, 300.0, 0.8f));
	block.setIn (1, testSignal (64, 500.0, 0.4f));
	const float inPeaks[] = {peak (block.in[0]), peak (block.in[1])};
	// Output pointers equal to the input pointers, so the processor overwrites its own input.
	block.outPointers = block.inPointers;
	block.outBus.channelBuffers32 = block.outPointers.data ();
	ParameterChanges out;
	run (block, nullptr, &out);
	// Input and output meters both by the per-sample rule, each from its own signal.
	const float expected[] = {inPeaks[0], inPeaks[1], peak (block.in[0]), peak (block.in[1])};
	for (int32_t k = 0; k < 4; ++k)
	{
		ParamValueQueue* queue = out.find (static_cast<ParamID> (Ardel::kInputMeterLId + k));
		ASSERT_NE (queue, nullptr) << k;
		EXPECT_EQ (queue->point (0).value, static_cast<double> (expected[k])) << k;
	}
}

TEST_F (ProcessorTest, ChannelsAfterTheSecondAreNotTouched)
{
	start ();
	// Three channels each side: only the first two are processed, so the third output keeps its
	// prefilled 9.0 while the first changes.
	AudioBlock block (3, 3, 32, 9.0f);
	block.in[2].assign (32, 5.0f);
	run (block);
	EXPECT_EQ (block.out[2], std::vector<float> (32, 9.0f));
	EXPECT_NE (block.out[0], std::vector<float> (32, 9.0f));
}

// The setup announces 64 samples but the block has 1000. The scratch must grow to 1000 and the
// whole block must match a reference engine prepared for 64 and run over all 1000 samples in one
// call.
TEST_F (ProcessorTest, LongerBlockThanAnnouncedIsProcessedInFull)
{
	initialize ();
	SpeakerArrangement mono = SpeakerArr::kMono;
	processor->setBusArrangements (&mono, 1, &mono, 1);
	setup (64);
	processor->setActive (true);

	EqEngine reference;
	reference.prepare (64, kRate);
	const int32 n = 1000;
	const std::vector<float> signal = testSignal (n, 100.0, 0.7f);
	std::vector<float> refL (n), refR (n);
	reference.process (signal.data (), signal.data (), refL.data (), refR.data (), n);

	AudioBlock block (1, 1, n);
	block.setIn (0, signal);
	run (block);
	EXPECT_EQ (processor->getScratchLength (), static_cast<size_t> (n));
	for (int32 i = 0; i < n; ++i)
		ASSERT_EQ (block.out[0][static_cast<size_t> (i)], (refL[static_cast<size_t> (i)] + refR[static_cast<size_t> (i)]) * 0.5f) << i;
}

// No setup and no activation: the first block grows the scratch to its own 77 samples and the
// engine runs at 44100.
TEST_F (ProcessorTest, FirstBlockWithoutSetupGrowsTheScratch)
{
	initialize ();
	AudioBlock block (1, 2, 77);
	block.in[0].assign (77, 0.1f);
	EXPECT_EQ (run (block), kResultOk);
	EXPECT_EQ (processor->getScratchLength (), 77u);
	EXPECT_EQ (processor->getEngine ().getSampleRate (), 44100.0);
}

// The first block after activation sends all four meters, even the input meters at 0, each as a
// single point at offset 0.
TEST_F (ProcessorTest, SilenceAfterActivationSendsAllFourMeters)
{
	start ();
	ParameterChanges out;
	runSilence (128, &out);
	EXPECT_EQ (out.ids (), (std::vector<ParamID> {Ardel::kInputMeterLId, Ardel::kInputMeterRId,
	                                              Ardel::kOutputMeterLId, Ardel::kOutputMeterRId}));
	for (ParamID id : out.ids ())
	{
		ASSERT_EQ (out.find (id)->getPointCount (), 1);
		EXPECT_EQ (out.find (id)->point (0).offset, 0);
	}
	EXPECT_EQ (out.find (Ardel::kInputMeterLId)->point (0).value, 0.0);
	EXPECT_EQ (out.find (Ardel::kInputMeterRId)->point (0).value, 0.0);
	EXPECT_GT (out.find (Ardel::kOutputMeterLId)->point (0).value, 0.0);
	EXPECT_GT (out.find (Ardel::kOutputMeterRId)->point (0).value, 0.0);
	// The input meters stay at the 0 they were sent as; held values decay at every
	// sample, so the output meters go out again with the next block.
	ParameterChanges next;
	runSilence (128, &next);
	EXPECT_EQ (next.ids (), (std::vector<ParamID> {Ardel::kOutputMeterLId, Ardel::kOutputMeterRId}));
}

// Left: 0.5 is held, -2.0 raises it to 2.0, the equal 2.0 decays it and NaN decays it again.
// Right: 0.25 then three zeros, so three decays.
TEST_F (ProcessorTest, MeterHoldsPeaksAndDecaysPerSample)
{
	start ();
	AudioBlock block (2, 2, 4);
	block.setIn (0, std::vector<float> {0.5f, -2.0f, 2.0f, std::numeric_limits<float>::quiet_NaN ()});
	block.setIn (1, std::vector<float> {0.25f, 0.0f, 0.0f, 0.0f});
	ParameterChanges out;
	run (block, nullptr, &out);
	// 2.0 is held; equal magnitude does not refresh it, NaN compares false: two decays.
	const float left = 2.0f * Ardel::kMeterDecay * Ardel::kMeterDecay;
	const float right = 0.25f * Ardel::kMeterDecay * Ardel::kMeterDecay * Ardel::kMeterDecay;
	EXPECT_EQ (out.find (Ardel::kInputMeterLId)->point (0).value, static_cast<double> (left));
	EXPECT_EQ (out.find (Ardel::kInputMeterRId)->point (0).value, static_cast<double> (right));
}

// For lengths of 1, 6 and 67 samples the stored meters must equal peak() run over the block's own
// input and output samples.
TEST_F (ProcessorTest, MetersFollowThePerSampleRuleForAnyBlockLength)
{
	start ();
	for (int32 n : {1, 6, 67})
	{
		// Fresh meters for each length: activation clears them.
		processor->setActive (false);
		processor->setActive (true);
		AudioBlock block (2, 2, n);
		block.setIn (0, testSignal (n, 2000.0, 0.9f));
		block.setIn (1, testSignal (n, 3100.0, -0.6f));
		ParameterChanges out;
		run (block, nullptr, &out);
		const float expected[] = {peak (block.in[0]), peak (block.in[1]), peak (block.out[0]),
		                          peak (block.out[1])};
		for (int32_t k = 0; k < 4; ++k)
			EXPECT_EQ (processor->getMeter (k), expected[k]) << n << ", meter " << k;
	}
}

// Magnitudes above 1 are passed on unchanged, and a negative sample is measured by its magnitude.
TEST_F (ProcessorTest, MeterValuesAreNotClamped)
{
	start ();
	AudioBlock block (2, 2, 1);
	block.setIn (0, std::vector<float> {2.0f});
	block.setIn (1, std::vector<float> {-3.5f});
	ParameterChanges out;
	run (block, nullptr, &out);
	EXPECT_EQ (out.find (Ardel::kInputMeterLId)->point (0).value, 2.0);
	EXPECT_EQ (out.find (Ardel::kInputMeterRId)->point (0).value, 3.5);
}

// The first block sends the meters at 0. The loud block without a list raises the held meter to
// 0.8 but leaves the last sent value at 0.
TEST_F (ProcessorTest, WithoutOutputListMetersAreHeldNotSent)
{
	start ();
	ParameterChanges first;
	runSilence (1, &first);
	AudioBlock loud (2, 2, 1);
	loud.setIn (0, std::vector<float> {0.8f});
	run (loud);
	EXPECT_EQ (processor->getMeter (0), 0.8f);
	EXPECT_EQ (processor->getLastSentMeter (0), 0.0f);
	EXPECT_EQ (processor->getLastSentMeter (1), 0.0f);

	ParameterChanges out;
	AudioBlock next (2, 2, 1);
	// One silent sample decays 0.8 once, and that differs from the last sent 0, so it goes out.
	// The right input meter still equals what was last sent, so it is not sent.
	run (next, nullptr, &out);
	ASSERT_NE (out.find (Ardel::kInputMeterLId), nullptr);
	EXPECT_EQ (out.find (Ardel::kInputMeterLId)->point (0).value, static_cast<double> (0.8f * Ardel::kMeterDecay));
	EXPECT_EQ (out.find (Ardel::kInputMeterRId), nullptr) << "still 0, as last sent";
}

// When the list refuses every queue, each meter is still recorded as sent at its current value, so
// the next block compares against that value.
TEST_F (ProcessorTest, RefusedQueueCountsAsSent)
{
	start ();
	AudioBlock block (2, 2, 1);
	block.setIn (0, std::vector<float> {0.6f});
	ParameterChanges refusing;
	refusing.refuseQueues ();
	run (block, nullptr, &refusing);
	EXPECT_EQ (refusing.getParameterCount (), 0);
	for (int32_t k = 0; k < Ardel::kNumMeters; ++k)
		EXPECT_EQ (processor->getLastSentMeter (k), processor->getMeter (k)) << k;
	EXPECT_EQ (processor->getLastSentMeter (0), 0.6f);
}

// Deactivation keeps both the meters and the filter state. Activation zeroes the meters and every
// stage's state on every channel, and the next block sends the drop to 0.
TEST_F (ProcessorTest, ActivationClearsTheMetersAndSendsThemAgain)
{
	start ();
	AudioBlock loud (2, 2, 8);
	loud.in[0].assign (8, 0.9f);
	loud.in[1].assign (8, 0.9f);
	ParameterChanges out;
	run (loud, nullptr, &out);

	const float heldMeter = processor->getMeter (0);
	// A stage's state after a loud block; it must be non-zero so that an unchanged value after
	// deactivation proves nothing was reset.
	const float heldState = processor->getEngine ().getStage (0, 2).ic1eq;
	ASSERT_NE (heldState, 0.0f);
	ASSERT_EQ (processor->setActive (false), kResultOk);
	EXPECT_EQ (processor->getMeter (0), heldMeter) << "deactivation keeps the meters";
	EXPECT_EQ (processor->getLastSentMeter (0), heldMeter);
	EXPECT_EQ (processor->getEngine ().getStage (0, 2).ic1eq, heldState);

	ASSERT_EQ (processor->setActive (true), kResultOk);
	for (int32_t k = 0; k < Ardel::kNumMeters; ++k)
		EXPECT_EQ (processor->getMeter (k), 0.0f) << k;
	for (int32_t ch = 0; ch < Ardel::kNumChannels; ++ch)
		for (int32_t k = 0; k < Ardel::kNumStages; ++k)
			EXPECT_EQ (processor->getEngine ().getStage (ch, k).ic1eq, 0.0f);

	// The host still shows the old peaks: the drop to 0 goes out with the next block.
	ParameterChanges afterwards;
	runSilence (16, &afterwards);
	ASSERT_NE (afterwards.find (Ardel::kInputMeterLId), nullptr);
	EXPECT_EQ (afterwards.find (Ardel::kInputMeterLId)->point (0).value, 0.0);
}

TEST_F (ProcessorTest, NonFiniteInputNeverCrashes)
{
	start ();
	const float inf = std::numeric_limits<float>::infinity ();
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	for (float bad : {nan, inf, -inf})
	{
		AudioBlock block (2, 2, 96);
		block.in[0].assign (96, bad);
		block.setIn (1, testSignal (96, 1000.0, 0.5f));
		ParameterChanges out;
		EXPECT_EQ (run (block, nullptr, &out), kResultOk);
		EXPECT_EQ (block.outBus.silenceFlags, 0u);
		if (std::isinf (bad))
		{
			// Measured as the largest finite float; equal magnitudes do not refresh it,
			// so it has decayed at every second sample and ends decayed once.
			ASSERT_NE (out.find (Ardel::kInputMeterLId), nullptr);
			EXPECT_EQ (out.find (Ardel::kInputMeterLId)->point (0).value,
			           static_cast<double> (std::numeric_limits<float>::max () * Ardel::kMeterDecay));
		}
		// Activating again clears the meters, so each bad value starts from zero.
		processor->setActive (true);
	}
	// A NaN never raises a meter.
	AudioBlock block (2, 2, 32);
	block.in[0].assign (32, nan);
	ParameterChanges out;
	run (block, nullptr, &out);
	ASSERT_NE (out.find (Ardel::kInputMeterLId), nullptr);
	EXPECT_EQ (out.find (Ardel::kInputMeterLId)->point (0).value, 0.0);
}

} // namespace
} // namespace KovraTest
