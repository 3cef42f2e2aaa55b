// Stands in for the VST 3 SDK's Steinberg::Vst::AudioEffect (public.sdk/source/vst/vstaudioeffect.cpp).
#include "public.sdk/source/vst/vstaudioeffect.h"

#include <cstring>

namespace Steinberg {
namespace Vst {

namespace {

// Creates the bus and appends it to the list; the false second argument lets the list entry adopt
// the bus's initial reference instead of adding one, so the returned raw pointer lives exactly as
// long as the list keeps the entry.
AudioBus* addAudioBus (BusList& list, const TChar* name, SpeakerArrangement arr, BusType busType,
                       int32 flags)
{
	auto* bus = new AudioBus (name, busType, flags, arr);
	list.emplace_back (bus, false);
	return bus;
}

// The range check runs before the cast to size_t, so a negative index yields null instead of
// wrapping to a huge position; FCast then gives the stored entry as an AudioBus.
AudioBus* audioBusAt (BusList& list, int32 index)
{
	if (index < 0 || index >= static_cast<int32> (list.size ()))
		return nullptr;
	return FCast<AudioBus> (list[static_cast<size_t> (index)].get ());
}

} // namespace

AudioEffect::AudioEffect ()
{
	// Zeroes the whole set-up so that subclasses reading processSetup before setupProcessing see
	// zero rates and sizes.
	std::memset (&processSetup, 0, sizeof (processSetup));
}

AudioBus* AudioEffect::addAudioInput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                      int32 flags)
{
	return addAudioBus (audioInputs, name, arr, busType, flags);
}

AudioBus* AudioEffect::addAudioOutput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                       int32 flags)
{
	return addAudioBus (audioOutputs, name, arr, busType, flags);
}

AudioBus* AudioEffect::getAudioInput (int32 index)
{
	return audioBusAt (audioInputs, index);
}

AudioBus* AudioEffect::getAudioOutput (int32 index)
{
	return audioBusAt (audioOutputs, index);
}

// Checks run in order: negative counts are invalid, more arrangements than buses is refused, and a
// null array with a non-zero count is invalid. Fewer arrangements than buses only updates the
// leading ones; with two outputs and numOuts 1, bus 1 keeps its arrangement.
tresult PLUGIN_API AudioEffect::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
	if (numIns < 0 || numOuts < 0)
		return kInvalidArgument;
	if (numIns > static_cast<int32> (audioInputs.size ()) ||
	    numOuts > static_cast<int32> (audioOutputs.size ()))
		return kResultFalse;
	if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
		return kInvalidArgument;

	for (int32 i = 0; i < numIns; ++i)
	{
		if (auto* bus = getAudioInput (i))
			bus->setArrangement (inputs[i]);
	}
	for (int32 i = 0; i < numOuts; ++i)
	{
		if (auto* bus = getAudioOutput (i))
			bus->setArrangement (outputs[i]);
	}
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement (BusDirection dir, int32 index,
                                                   SpeakerArrangement& arr)
{
	// A direction other than kInput or kOutput gives no bus, so the call reports kResultFalse.
	AudioBus* bus = dir == kInput ? getAudioInput (index)
	                              : dir == kOutput ? getAudioOutput (index) : nullptr;
	if (!bus)
		return kResultFalse;
	arr = bus->getArrangement ();
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize (int32 symbolicSampleSize)
{
	// Only 32-bit samples are accepted; a request for kSample64 gets kResultFalse.
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing (ProcessSetup& setup)
{
	// A rejected sample size leaves the previously agreed processSetup untouched.
	if (canProcessSampleSize (setup.symbolicSampleSize) != kResultTrue)
		return kResultFalse;
	processSetup = setup;
	return kResultOk;
}

} // namespace Vst
} // namespace Steinberg
