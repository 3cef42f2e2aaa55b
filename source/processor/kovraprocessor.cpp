#include "kovraprocessor.h"

#include "peakmeter.h"
#include "processorstate.h"
#include "textmessage.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <thread>

namespace Ardel {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kFallbackScratchSize = 4096;

// What set-up takes up front at most, whatever the host announces: 256 KiB per buffer,
// well above the block sizes hosts offer. A longer block that does come gets its memory
// when it comes.
constexpr int32 kMaxPreparedBlock = 65536;

// From the lowest rate in audio use (8 kHz) to the highest that converters and hosts
// offer (768 kHz). Below it most of every band lies above half the rate; anything far
// outside (1 Hz, 1e300, infinity, NaN) is no rate to filter at.
constexpr double kMinSampleRate = 8000.0;
constexpr double kMaxSampleRate = 768000.0;

bool isMonoOrStereo (SpeakerArrangement arrangement)
{
	return arrangement == SpeakerArr::kMono || arrangement == SpeakerArr::kStereo;
}

bool overlaps (const float* a, const float* b, int32 numSamples)
{
	const auto x = reinterpret_cast<std::uintptr_t> (a);
	const auto y = reinterpret_cast<std::uintptr_t> (b);
	const auto bytes = static_cast<std::uintptr_t> (numSamples) * sizeof (float);
	return x < y + bytes && y < x + bytes;
}

} // namespace

KovraProcessor::KovraProcessor ()
{
	std::copy (kDefaultSteps, kDefaultSteps + kNumEqParams, steps);
	for (int32_t k = 0; k < kNumMeters; ++k)
	{
		meters[k].store (0.0f);
		lastSentMeters[k] = 0.0f;
	}
	for (int32_t id = 0; id < kNumEqParams; ++id)
	{
		pendingSteps[id].store (kDefaultSteps[id]);
		stagedSteps[id] = kDefaultSteps[id];
		publishedSteps[id].store (engine.getSteps ()[id]);
	}
	setControllerClass (kControllerUID);
}

KovraProcessor::~KovraProcessor () = default;

FUnknown* KovraProcessor::createInstance (void* /*context*/)
{
	return static_cast<IAudioProcessor*> (new KovraProcessor ());
}

tresult PLUGIN_API KovraProcessor::initialize (FUnknown* context)
{
	if (initialized)
		return kResultFalse;
	const tresult result = AudioEffect::initialize (context);
	if (result != kResultOk)
		return result;
	initialized = true;
	addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
	addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
	return result;
}

tresult PLUGIN_API KovraProcessor::terminate ()
{
	initialized = false;
	active = false;
	// The base disconnects from the peer, which may call our disconnect back from inside
	// and so take the base's reference away while the peer's call still runs.
	IPtr<IConnectionPoint> peer (peerConnection);
	return AudioEffect::terminate ();
}

tresult PLUGIN_API KovraProcessor::setActive (TBool state)
{
	if (state)
	{
		engine.reset ();
		for (int32_t k = 0; k < kNumMeters; ++k)
		{
			meters[k].store (0.0f);
			// Equal to no value: the next block with audio sends all four meters, so a
			// host still showing the peaks from before sees them drop, also in silence.
			lastSentMeters[k] = std::numeric_limits<float>::quiet_NaN ();
		}
	}
	const tresult result = AudioEffect::setActive (state);
	if (result == kResultOk)
		active = state != 0;
	return result;
}

tresult PLUGIN_API KovraProcessor::setState (IBStream* state)
{
	StateRecord record;
	if (!readStateRecord (state, record))
		return kResultFalse;
	int32_t restored[kNumEqParams];
	record.withDefaults (restored);

	const uint32_t seq = pendingSeq.load ();
	pendingSeq.store (seq + 1);
	for (int32_t id = 0; id < kNumEqParams; ++id)
		pendingSteps[id].store (restored[id]);
	pendingSeq.store (seq + 2);
	std::copy (restored, restored + kNumEqParams, stagedSteps);
	return kResultOk;
}

tresult PLUGIN_API KovraProcessor::getState (IBStream* state)
{
	if (!state)
		return kResultFalse;

	int32_t current[kNumEqParams];
	uint32_t taken = 0;
	for (;;)
	{
		const uint32_t seq = publishedSeq.load ();
		if ((seq & 1u) == 0)
		{
			for (int32_t id = 0; id < kNumEqParams; ++id)
				current[id] = publishedSteps[id].load ();
			taken = publishedTaken.load ();
			if (publishedSeq.load () == seq)
				break;
		}
		std::this_thread::yield ();
	}
	// A restored set that no block has taken yet is the one the next block starts from.
	if (taken != pendingSeq.load ())
		std::copy (stagedSteps, stagedSteps + kNumEqParams, current);

	// A host that stored a cut record would lose the user's settings at the next load.
	return writeStateRecord (state, current) ? kResultOk : kResultFalse;
}

bool KovraProcessor::takePendingSteps ()
{
	const uint32_t seq = pendingSeq.load ();
	if (seq == takenSeq || (seq & 1u) != 0)
		return false;
	int32_t taken[kNumEqParams];
	for (int32_t id = 0; id < kNumEqParams; ++id)
		taken[id] = pendingSteps[id].load ();
	if (pendingSeq.load () != seq)
		return false;

	std::copy (taken, taken + kNumEqParams, steps);
	takenSeq = seq;
	engine.applySteps (steps);
	return true;
}

void KovraProcessor::publishSteps ()
{
	const uint32_t seq = publishedSeq.load (std::memory_order_relaxed);
	publishedSeq.store (seq + 1);
	for (int32_t id = 0; id < kNumEqParams; ++id)
		publishedSteps[id].store (engine.getSteps ()[id]);
	publishedTaken.store (takenSeq);
	publishedSeq.store (seq + 2);
}

tresult PLUGIN_API KovraProcessor::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                       SpeakerArrangement* outputs, int32 numOuts)
{
	if (active || numIns != 1 || numOuts != 1 || !inputs || !outputs)
		return kResultFalse;
	if (!isMonoOrStereo (inputs[0]) || !isMonoOrStereo (outputs[0]))
		return kResultFalse;
	return AudioEffect::setBusArrangements (inputs, 1, outputs, 1);
}

tresult PLUGIN_API KovraProcessor::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API KovraProcessor::setupProcessing (ProcessSetup& setup)
{
	// A set-up that is refused changes nothing, so every check comes first.
	if (active || canProcessSampleSize (setup.symbolicSampleSize) != kResultTrue ||
	    !(setup.sampleRate >= kMinSampleRate && setup.sampleRate <= kMaxSampleRate))
		return kResultFalse;

	// A negative maximum is treated like an unknown one.
	const int32 prepared = std::clamp<int32> (setup.maxSamplesPerBlock, 0, kMaxPreparedBlock);
	const auto scratchSize = static_cast<size_t> (prepared > 0 ? prepared : kFallbackScratchSize);
	std::vector<float> inScratch;
	std::vector<float> outScratch;
	try
	{
		inScratch.assign (scratchSize, 0.0f);
		outScratch.assign (scratchSize, 0.0f);
	}
	catch (const std::bad_alloc&)
	{
		return kOutOfMemory;
	}
	// No block runs during set-up, so a state restored before it reaches the engine here
	// and prepare starts from it rather than gliding to it in the first blocks.
	if (takePendingSteps ())
		publishSteps ();
	engine.prepare (prepared, setup.sampleRate);
	monoInScratch.swap (inScratch);
	monoOutScratch.swap (outScratch);
	return AudioEffect::setupProcessing (setup);
}

void KovraProcessor::applyParameterChange (ParamID id, ParamValue value)
{
	if (id < static_cast<ParamID> (kNumEqParams))
		steps[id] = normalizedToStep (kNumSteps, value);
}

void KovraProcessor::applyInputChanges (IParameterChanges* changes)
{
	const int32 count = changes->getParameterCount ();
	for (int32 index = 0; index < count; ++index)
	{
		IParamValueQueue* queue = changes->getParameterData (index);
		if (!queue)
			continue;
		const int32 numPoints = queue->getPointCount ();
		if (numPoints <= 0)
			continue;
		// Only the last point counts, for the whole block; a NaN is no value, like a point
		// that cannot be read (the controller refuses it too).
		int32 sampleOffset = 0;
		ParamValue value = 0.0;
		if (queue->getPoint (numPoints - 1, sampleOffset, value) != kResultOk || std::isnan (value))
			continue;
		applyParameterChange (queue->getParameterId (), value);
	}
	engine.applySteps (steps);
}

void KovraProcessor::sendMeters (IParameterChanges* changes)
{
	for (int32_t k = 0; k < kNumMeters; ++k)
	{
		const float value = meters[k].load ();
		if (value == lastSentMeters[k])
			continue;
		int32 queueIndex = 0;
		if (IParamValueQueue* queue = changes->addParameterData (kInputMeterLId + k, queueIndex))
		{
			int32 pointIndex = 0;
			queue->addPoint (0, static_cast<ParamValue> (value), pointIndex);
		}
		// Without a queue the value still counts as sent: it goes out again once it changes.
		lastSentMeters[k] = value;
	}
}

tresult PLUGIN_API KovraProcessor::process (ProcessData& data)
{
	// Only 32-bit samples were agreed: the host's buffers of any other size are left alone.
	if (data.symbolicSampleSize != kSample32)
		return kInvalidArgument;

	const bool restored = takePendingSteps ();
	if (data.inputParameterChanges)
		applyInputChanges (data.inputParameterChanges);
	// The engine's positions change only through the two steps above.
	if (restored || data.inputParameterChanges)
		publishSteps ();

	if (data.numInputs <= 0 || data.numOutputs <= 0 || data.numSamples <= 0 || !data.inputs ||
	    !data.outputs)
		return kResultOk;
	AudioBusBuffers& input = data.inputs[0];
	AudioBusBuffers& output = data.outputs[0];
	if (input.numChannels <= 0 || output.numChannels <= 0 || !input.channelBuffers32 ||
	    !output.channelBuffers32)
		return kResultOk;

	const int32 numSamples = data.numSamples;
	const auto length = static_cast<size_t> (numSamples);
	if (monoInScratch.size () < length)
	{
		try
		{
			monoInScratch.assign (length, 0.0f);
			monoOutScratch.assign (length, 0.0f);
		}
		catch (const std::bad_alloc&)
		{
			// Without the memory the block is left as it came, like any block that
			// cannot be processed.
			monoInScratch.clear ();
			monoOutScratch.clear ();
			return kResultOk;
		}
	}

	const float* inL = input.channelBuffers32[0];
	const float* inR = input.numChannels >= 2 ? input.channelBuffers32[1] : monoInScratch.data ();
	float* outL = output.channelBuffers32[0];
	float* outR = output.numChannels >= 2 ? output.channelBuffers32[1] : monoOutScratch.data ();
	if (!inL || !inR || !outL || !outR)
		return kResultOk;
	if (input.numChannels == 1)
		std::copy (inL, inL + numSamples, monoInScratch.data ());

	// The block's peaks are held in locals and stored once. The input is measured before
	// the engine writes when the host processes in place, else in one pass with the output.
	float held[kNumMeters];
	for (int32_t k = 0; k < kNumMeters; ++k)
		held[k] = meters[k].load ();
	const bool inPlace = overlaps (inL, outL, numSamples) || overlaps (inL, outR, numSamples) ||
	                     overlaps (inR, outL, numSamples) || overlaps (inR, outR, numSamples);
	if (inPlace)
		holdPeaks (held, inL, inR, numSamples);

	engine.process (inL, inR, outL, outR, numSamples);

	if (inPlace)
		holdPeaks (held + 2, outL, outR, numSamples);
	else
		holdPeaks (held, {inL, inR, outL, outR}, numSamples);
	for (int32_t k = 0; k < kNumMeters; ++k)
		meters[k].store (held[k]);

	if (data.outputParameterChanges)
		sendMeters (data.outputParameterChanges);

	if (output.numChannels == 1)
	{
		for (int32 i = 0; i < numSamples; ++i)
			outL[i] = (outL[i] + outR[i]) * 0.5f;
	}
	// Never silent, whatever came in: every stage adds its noise floor.
	output.silenceFlags = 0;
	return kResultOk;
}

tresult PLUGIN_API KovraProcessor::notify (IMessage* message)
{
	std::string text;
	const tresult result = readTextMessage (message, text);
	return result == kResultOk ? receiveText (text.c_str ()) : result;
}

} // namespace Ardel
