// A host's whole session with the bundle: create and pair, set up, process audio with
// parameter changes both ways, move the state around, tear down.
#include "hostinstance.h"
#include "hostmodule.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace Steinberg;
using TestHost::Bytes;
using TestHost::PluginInstance;
using TestHost::PluginModule;

constexpr Vst::ParamID kGain = 0;
constexpr Vst::ParamID kHpf = 1;
constexpr Vst::ParamID kLfFreq = 10;
constexpr Vst::ParamID kFirstMeter = 11;
constexpr int32 kNumMeters = 4;
constexpr int32 kNumParameters = 15;

constexpr double kRate = 48000.0;
constexpr int32 kBlock = 512;
constexpr Vst::SpeakerArrangement kMono = Vst::SpeakerArr::kMono;
constexpr Vst::SpeakerArrangement kStereo = Vst::SpeakerArr::kStereo;

using Signal = std::vector<std::vector<float>>; // per channel, all blocks

int32 le32 (const Bytes& b, size_t word)
{
	uint32_t v = 0;
	for (int i = 3; i >= 0; --i)
		v = (v << 8) | b[word * 4 + static_cast<size_t> (i)];
	int32 out;
	std::memcpy (&out, &v, sizeof (out));
	return out;
}

float sine (int32 n, double hz, float amplitude)
{
	return amplitude * static_cast<float> (std::sin (2.0 * M_PI * hz * n / kRate));
}

class HostSession : public ::testing::Test
{
protected:
	void SetUp () override { ASSERT_TRUE (module.load ()) << module.error (); }

	std::unique_ptr<PluginInstance> makeInstance ()
	{
		auto instance = std::make_unique<PluginInstance> (module.factory ());
		EXPECT_TRUE (instance->create ()) << instance->error ();
		return instance;
	}

	// A fresh instance runs `blocks` blocks of a left sine (and, for a stereo input, a
	// right sine of another pitch, or the left one when sameRight), with a gain change in
	// every block; the output of every block is appended.
	Signal run (Vst::SpeakerArrangement in, Vst::SpeakerArrangement out, int32 blocks,
	            bool sameRight = false)
	{
		auto instance = makeInstance ();
		EXPECT_TRUE (instance->start (kRate, kBlock, in, out)) << instance->error ();
		Signal result (static_cast<size_t> (instance->numOutputChannels ()));
		for (int32 b = 0; b < blocks; ++b)
		{
			for (int32 i = 0; i < kBlock; ++i)
			{
				const int32 n = b * kBlock + i;
				instance->input (0)[i] = sine (n, 1000.0, 0.25f);
				if (instance->numInputChannels () > 1)
					instance->input (1)[i] = sameRight ? instance->input (0)[i] : sine (n, 300.0, 0.2f);
			}
			instance->inputChanges ().clear ();
			instance->inputChanges ().add (kGain, 0, b % 2 ? 0.75 : 0.5);
			EXPECT_EQ (instance->process (kBlock), kResultOk);
			for (int32 c = 0; c < instance->numOutputChannels (); ++c)
				result[static_cast<size_t> (c)].insert (result[static_cast<size_t> (c)].end (),
				                                         instance->output (c),
				                                         instance->output (c) + kBlock);
		}
		instance->destroy ();
		return result;
	}

	PluginModule module;
};

TEST_F (HostSession, CreatesPairsAndRefusesASecondInitialize)
{
	auto instance = makeInstance ();
	auto* component = instance->component ();
	EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kInput), 1);
	EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kOutput), 1);
	EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kInput), 0);
	EXPECT_EQ (instance->controller ()->getParameterCount (), kNumParameters);

	EXPECT_EQ (component->initialize (instance->hostContext ()), kResultFalse);
	EXPECT_EQ (instance->controller ()->initialize (instance->hostContext ()), kResultFalse);
	EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kInput), 1);
	EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kOutput), 1);
	EXPECT_EQ (instance->controller ()->getParameterCount (), kNumParameters);
}

TEST_F (HostSession, EveryArrangementProcessesAudio)
{
	struct Case
	{
		Vst::SpeakerArrangement in, out;
	};
	const Case cases[] = {{kMono, kMono}, {kMono, kStereo}, {kStereo, kMono}, {kStereo, kStereo}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (testing::Message () << "in " << c.in << " out " << c.out);
		const Signal out = run (c.in, c.out, 8);
		ASSERT_EQ (out.size (), static_cast<size_t> (Vst::SpeakerArr::getChannelCount (c.out)));
		for (const auto& channel : out)
		{
			float peak = 0.0f;
			for (float s : channel)
			{
				ASSERT_TRUE (std::isfinite (s));
				peak = std::max (peak, std::fabs (s));
			}
			EXPECT_GT (peak, 0.05f);
		}
	}
}

TEST_F (HostSession, MonoBusesMatchTheStereoPath)
{
	// A mono input feeds both engine inputs; a mono output averages the engine's two
	// outputs. Every instance sounds the same, so the stereo path is the reference.
	const Signal dual = run (kStereo, kStereo, 6, true);
	const Signal monoIn = run (kMono, kStereo, 6);
	const Signal monoInOut = run (kMono, kMono, 6);
	const Signal stereo = run (kStereo, kStereo, 6);
	const Signal monoOut = run (kStereo, kMono, 6);

	EXPECT_EQ (monoIn, dual);
	ASSERT_EQ (monoInOut.size (), 1u);
	ASSERT_EQ (monoOut.size (), 1u);
	for (size_t i = 0; i < dual[0].size (); ++i)
	{
		ASSERT_EQ (monoInOut[0][i], (dual[0][i] + dual[1][i]) * 0.5f) << i;
		ASSERT_EQ (monoOut[0][i], (stereo[0][i] + stereo[1][i]) * 0.5f) << i;
	}
}

TEST_F (HostSession, GainChangesReachTheEngine)
{
	// -20 dB against +20 dB on a quiet tone: 40 dB apart once the smoothing has settled.
	auto level = [this] (double gain) {
		auto instance = makeInstance ();
		EXPECT_TRUE (instance->start (kRate, kBlock));
		double sum = 0.0;
		for (int32 b = 0; b < 40; ++b)
		{
			for (int32 i = 0; i < kBlock; ++i)
				instance->input (0)[i] = instance->input (1)[i] = sine (b * kBlock + i, 1000.0, 0.01f);
			instance->inputChanges ().clear ();
			instance->inputChanges ().add (kGain, 0, gain);
			instance->process (kBlock);
			if (b >= 30)
			{
				for (int32 i = 0; i < kBlock; ++i)
				{
					const double s = static_cast<double> (instance->output (0)[i]);
					sum += s * s;
				}
			}
		}
		return std::sqrt (sum);
	};
	const double ratio = level (1.0) / level (0.0);
	EXPECT_NEAR (20.0 * std::log10 (ratio), 40.0, 1.0);
}

TEST_F (HostSession, MetersComeBackAsOutputChanges)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance->start (kRate, kBlock));
	auto& out = instance->outputChanges ();

	// Silence: after activation all four go out, the input meters at 0; then the input
	// meters stay at the 0 they were sent as, while the engine's noise moves the output
	// meters.
	ASSERT_EQ (instance->process (kBlock), kResultOk);
	Vst::ParamValue value = -1.0;
	EXPECT_TRUE (out.lastPoint (kFirstMeter, value));
	EXPECT_EQ (value, 0.0);
	ASSERT_EQ (instance->process (kBlock), kResultOk);
	EXPECT_FALSE (out.lastPoint (kFirstMeter, value));
	EXPECT_FALSE (out.lastPoint (kFirstMeter + 1, value));
	EXPECT_TRUE (out.lastPoint (kFirstMeter + 2, value));
	EXPECT_TRUE (out.lastPoint (kFirstMeter + 3, value));

	// A block with a spike of 2 on the left and a tone on the right: all four, once, at
	// offset 0, the left input unclamped.
	for (int32 i = 0; i < kBlock; ++i)
	{
		instance->input (0)[i] = 0.0f;
		instance->input (1)[i] = sine (i, 1000.0, 0.5f);
	}
	instance->input (0)[kBlock - 1] = 2.0f;
	ASSERT_EQ (instance->process (kBlock), kResultOk);
	for (int32 k = 0; k < kNumMeters; ++k)
	{
		SCOPED_TRACE (k);
		auto* queue = out.find (kFirstMeter + static_cast<Vst::ParamID> (k));
		ASSERT_NE (queue, nullptr);
		ASSERT_EQ (queue->getPointCount (), 1);
		int32 offset = -1;
		ASSERT_EQ (queue->getPoint (0, offset, value), kResultOk);
		EXPECT_EQ (offset, 0);
		EXPECT_GT (value, 0.0);
	}
	ASSERT_TRUE (out.lastPoint (kFirstMeter, value));
	EXPECT_EQ (value, 2.0);
	ASSERT_TRUE (out.lastPoint (kFirstMeter + 1, value));
	EXPECT_LE (value, 0.5);
	EXPECT_GT (value, 0.4);

	// Without an output list the meters are held, and go out with the next list.
	for (int32 i = 0; i < kBlock; ++i)
		instance->input (1)[i] = sine (i, 1000.0, 0.3f);
	ASSERT_EQ (instance->process (kBlock, true, false), kResultOk);
	ASSERT_EQ (instance->process (kBlock), kResultOk);
	EXPECT_NE (out.find (kFirstMeter + 1), nullptr);
	EXPECT_NE (out.find (kFirstMeter + 3), nullptr);
}

TEST_F (HostSession, StateTravelsFromProcessorToController)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance->start (kRate, kBlock));
	auto& in = instance->inputChanges ();
	in.add (kGain, 0, 1.0);      // position 64
	in.add (kHpf, 0, 0.25);      // position 16
	in.add (kLfFreq, 0, 0.75);   // position 48
	ASSERT_EQ (instance->process (kBlock), kResultOk);
	in.clear ();

	const Bytes state = instance->getProcessorState ();
	ASSERT_EQ (state.size (), 52u);
	const int32 expected[13] = {2, 65, 64, 16, 64, 32, 32, 32, 32, 32, 32, 32, 48};
	for (size_t w = 0; w < 13; ++w)
		EXPECT_EQ (le32 (state, w), expected[w]) << "word " << w;

	ASSERT_EQ (instance->setControllerComponentState (state), kResultOk);
	auto* controller = instance->controller ();
	for (Vst::ParamID id = 0; id < 11; ++id)
		EXPECT_DOUBLE_EQ (controller->getParamNormalized (id), expected[id + 2] / 64.0) << id;

	// A project reopened in a fresh instance: both sides follow the saved states, and
	// the processor writes its record back unchanged.
	const Bytes controllerState = instance->getControllerState ();
	auto other = makeInstance ();
	ASSERT_EQ (other->restore (state, controllerState), kResultOk);
	EXPECT_EQ (other->getProcessorState (), state);
	for (Vst::ParamID id = 0; id < 11; ++id)
		EXPECT_DOUBLE_EQ (other->controller ()->getParamNormalized (id), expected[id + 2] / 64.0) << id;
}

TEST_F (HostSession, TearDownReturnsEveryHostReference)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance->start (kRate, kBlock));
	instance->process (kBlock);
	instance->destroy ();
	// Only the instance itself still holds its handler and host context.
	EXPECT_EQ (instance->handler ().refCount (), 1u);
	EXPECT_EQ (instance->hostContext ()->refCount (), 1u);
	instance.reset ();
	module.unload ();
}

} // namespace
