/*
 * Drives one processor and its controller through a host's life cycle. create() finds the first
 * audio effect class, creates and initialises the processor, then the controller it names, pairs
 * their connection points, installs the component handler and copies the processor's state into
 * the controller. start() sets buses and processing setup, sizes 32-bit buffers and activates;
 * process() rebuilds channel pointers on each call and passes the shared parameter queues and a
 * context whose project time advances. stop() and destroy() undo these steps in reverse order, and
 * the state calls move bytes through memory streams. A failing step stores its reason in lastError
 * and returns false.
 */
#include "hostinstance.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstring>

namespace TestHost {

using namespace Steinberg;

namespace {

// Nulling after release means a second destroy() releases nothing twice.
template <typename T>
void releaseAndClear (T*& p)
{
	if (p)
		p->release ();
	p = nullptr;
}

// Copies getSize() bytes from the start of the stream's buffer, whatever the stream's position.
Bytes streamBytes (MemoryStream& stream)
{
	const auto* data = reinterpret_cast<const uint8_t*> (stream.getData ());
	return Bytes (data, data + stream.getSize ());
}

// A stream holding the bytes, positioned at its start.
void fill (MemoryStream& stream, const Bytes& bytes)
{
	// After the write, the position is at the end. The seek moves it back to the first byte, so
	// setState reads the bytes from the beginning instead of finding nothing.
	int32 written = 0;
	stream.write (const_cast<uint8_t*> (bytes.data ()), static_cast<int32> (bytes.size ()), &written);
	stream.seek (0, IBStream::kIBSeekSet, nullptr);
}

} // namespace

// owned adopts the new host context and component handler, so the instance holds one reference to
// each.
PluginInstance::PluginInstance (IPluginFactory* pluginFactory)
: factory (pluginFactory)
, host (owned (new HostContext))
, componentHandler (owned (new ComponentHandler))
{
}

bool PluginInstance::fail (const std::string& what)
{
	lastError = what;
	return false;
}

bool PluginInstance::create ()
{
	// Calling destroy() first means a second create() releases the previous objects before making
	// new ones.
	destroy ();
	lastError.clear ();
	if (!factory)
		return fail ("no factory");

	// The processor: the first class of the audio effect category.
	TUID processorCid {};
	bool found = false;
	for (int32 i = 0; i < factory->countClasses () && !found; ++i)
	{
		PClassInfo info;
		if (factory->getClassInfo (i, &info) == kResultOk &&
		    std::strcmp (info.category, kVstAudioEffectClass) == 0)
		{
			std::memcpy (processorCid, info.cid, sizeof (TUID));
			found = true;
		}
	}
	if (!found)
		return fail ("no audio effect class");
	if (factory->createInstance (processorCid, Vst::IComponent::iid,
	                             reinterpret_cast<void**> (&comp)) != kResultOk || !comp)
		return fail ("processor not created");
	if (comp->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&audio)) !=
	        kResultOk || !audio)
		return fail ("processor has no IAudioProcessor");
	// compInitialized is set only after initialize succeeds, so destroy() terminates only what was
	// initialised; ctrlInitialized below works the same way.
	if (comp->initialize (host) != kResultOk)
		return fail ("processor initialize failed");
	compInitialized = true;

	// Its controller.
	TUID controllerCid {};
	// Only kResultTrue counts as naming a controller.
	if (comp->getControllerClassId (controllerCid) != kResultTrue)
		return fail ("processor names no controller");
	if (factory->createInstance (controllerCid, Vst::IEditController::iid,
	                             reinterpret_cast<void**> (&ctrl)) != kResultOk || !ctrl)
		return fail ("controller not created");
	if (ctrl->initialize (host) != kResultOk)
		return fail ("controller initialize failed");
	ctrlInitialized = true;

	// Pairing.
	comp->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&compConnection));
	// Pairing happens only when both components expose IConnectionPoint; destroy() disconnects
	// under the same condition.
	ctrl->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&ctrlConnection));
	if (compConnection && ctrlConnection)
	{
		compConnection->connect (ctrlConnection);
		ctrlConnection->connect (compConnection);
	}

	if (ctrl->setComponentHandler (componentHandler) != kResultOk)
		return fail ("controller refused the component handler");

	// Gives the controller the processor's current state so both start alike. If getState fails,
	// the bytes are empty and the controller is asked to accept an empty stream.
	const Bytes state = getProcessorState ();
	if (setControllerComponentState (state) != kResultOk)
		return fail ("controller refused the processor's state");
	return true;
}

bool PluginInstance::start (double sampleRate, int32 maxBlock, Vst::SpeakerArrangement in,
                            Vst::SpeakerArrangement out)
{
	if (!audio)
		return fail ("not created");
	// Stopping first means the bus and setup calls always reach an inactive processor, even on a
	// repeated start().
	stop ();
	if (audio->setBusArrangements (&in, 1, &out, 1) != kResultTrue)
		return fail ("bus arrangements refused");
	if (audio->canProcessSampleSize (Vst::kSample32) != kResultTrue)
		return fail ("32-bit samples refused");

	setup.processMode = Vst::kRealtime;
	setup.symbolicSampleSize = Vst::kSample32;
	setup.maxSamplesPerBlock = maxBlock;
	setup.sampleRate = sampleRate;
	if (audio->setupProcessing (setup) != kResultOk)
		return fail ("setupProcessing failed");

	// A negative maxBlock gives empty buffers instead of a huge size after conversion.
	const size_t frames = maxBlock > 0 ? static_cast<size_t> (maxBlock) : 0;
	inBuffers.assign (static_cast<size_t> (Vst::SpeakerArr::getChannelCount (in)),
	                  std::vector<float> (frames, 0.0f));
	outBuffers.assign (static_cast<size_t> (Vst::SpeakerArr::getChannelCount (out)),
	                   std::vector<float> (frames, 0.0f));

	// The context starts zeroed, so projectTimeSamples begins at 0 and process() advances it.
	std::memset (&context, 0, sizeof (context));
	context.sampleRate = sampleRate;
	context.state = Vst::ProcessContext::kPlaying;
	return resume ();
}

bool PluginInstance::resume ()
{
	if (!comp)
		return fail ("not created");
	if (comp->setActive (true) != kResultOk)
		return fail ("setActive failed");
	active = true;
	// Many processors answer kNotImplemented here; hosts carry on.
	audio->setProcessing (true);
	processing = true;
	return true;
}

// The flags make a repeated stop() harmless. Processing is switched off before deactivation, the
// reverse of resume().
void PluginInstance::stop ()
{
	if (processing && audio)
		audio->setProcessing (false);
	processing = false;
	if (active && comp)
		comp->setActive (false);
	active = false;
}

// The order is stop, disconnect both ways, release the connection references, detach the handler
// and terminate the controller, terminate the processor, and only then release the interfaces.
void PluginInstance::destroy ()
{
	stop ();
	if (compConnection && ctrlConnection)
	{
		compConnection->disconnect (ctrlConnection);
		ctrlConnection->disconnect (compConnection);
	}
	releaseAndClear (compConnection);
	releaseAndClear (ctrlConnection);
	if (ctrl && ctrlInitialized)
	{
		ctrl->setComponentHandler (nullptr);
		ctrl->terminate ();
	}
	ctrlInitialized = false;
	if (comp && compInitialized)
		comp->terminate ();
	compInitialized = false;
	releaseAndClear (ctrl);
	releaseAndClear (audio);
	releaseAndClear (comp);
}

tresult PluginInstance::process (int32 numSamples, bool withInputChanges, bool withOutputChanges)
{
	if (!audio)
		return kNotInitialized;
	// A negative numSamples gives no storage, yet data.numSamples still carries the negative value
	// to the processor.
	const size_t frames = numSamples > 0 ? static_cast<size_t> (numSamples) : 0;
	for (auto* buffers : {&inBuffers, &outBuffers})
	{
		for (auto& channel : *buffers)
		{
			// Buffers only grow, so a block longer than maxBlock still has storage for every
			// sample.
			if (channel.size () < frames)
				channel.resize (frames, 0.0f);
		}
	}
	// Pointers are rebuilt on every call, because a resize can move a channel's data.
	inPointers.clear ();
	for (auto& channel : inBuffers)
		inPointers.push_back (channel.data ());
	outPointers.clear ();
	for (auto& channel : outBuffers)
		outPointers.push_back (channel.data ());

	Vst::AudioBusBuffers inBus;
	inBus.numChannels = numInputChannels ();
	inBus.silenceFlags = 0;
	inBus.channelBuffers32 = inPointers.data ();
	Vst::AudioBusBuffers outBus;
	outBus.numChannels = numOutputChannels ();
	outBus.silenceFlags = 0;
	outBus.channelBuffers32 = outPointers.data ();

	// Cleared on every call, so outputChanges holds only this block's points.
	outChanges.clear ();
	Vst::ProcessData data;
	data.processMode = setup.processMode;
	data.symbolicSampleSize = Vst::kSample32;
	data.numSamples = numSamples;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;
	data.inputParameterChanges = withInputChanges ? &inChanges : nullptr;
	data.outputParameterChanges = withOutputChanges ? &outChanges : nullptr;
	data.processContext = &context;
	const tresult result = audio->process (data);
	// Project time advances by numSamples even when process fails.
	context.projectTimeSamples += numSamples;
	return result;
}

Bytes PluginInstance::getProcessorState ()
{
	if (!comp)
		return {};
	MemoryStream stream;
	// Any result other than kResultOk gives empty bytes, which callers cannot tell apart from an
	// empty state.
	if (comp->getState (&stream) != kResultOk)
		return {};
	return streamBytes (stream);
}

tresult PluginInstance::setProcessorState (const Bytes& bytes)
{
	if (!comp)
		return kNotInitialized;
	MemoryStream stream;
	fill (stream, bytes);
	return comp->setState (&stream);
}

tresult PluginInstance::setControllerComponentState (const Bytes& bytes)
{
	if (!ctrl)
		return kNotInitialized;
	MemoryStream stream;
	fill (stream, bytes);
	return ctrl->setComponentState (&stream);
}

Bytes PluginInstance::getControllerState ()
{
	if (!ctrl)
		return {};
	MemoryStream stream;
	if (ctrl->getState (&stream) != kResultOk)
		return {};
	return streamBytes (stream);
}

tresult PluginInstance::setControllerState (const Bytes& bytes)
{
	if (!ctrl)
		return kNotInitialized;
	MemoryStream stream;
	fill (stream, bytes);
	return ctrl->setState (&stream);
}

// Sends the processor bytes to the processor and the same bytes to the controller, then the
// controller's own state, stopping at the first result that is not kResultOk.
tresult PluginInstance::restore (const Bytes& processorState, const Bytes& controllerState)
{
	tresult result = setProcessorState (processorState);
	if (result == kResultOk)
		result = setControllerComponentState (processorState);
	if (result == kResultOk)
		result = setControllerState (controllerState);
	return result;
}

} // namespace TestHost
