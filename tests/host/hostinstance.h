// One plug-in instance as a host drives it: the processor and its controller, created
// from a module's factory, paired, set up, fed with audio blocks and torn down.
#pragma once

#include "componenthandler.h"
#include "hostcontext.h"
#include "paramchanges.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TestHost {

using Bytes = std::vector<uint8_t>;

class PluginInstance
{
public:
	// The factory must outlive the instance (keep its PluginModule loaded).
	explicit PluginInstance (Steinberg::IPluginFactory* factory);
	~PluginInstance () { destroy (); }
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	// Creates the factory's first "Audio Module Class" and the controller class it names,
	// initialises both with the host context, connects them, gives the controller the
	// component handler and the processor's state. False, with error (), at the first
	// step that fails; destroy () undoes the rest.
	bool create ();

	// setBusArrangements, setupProcessing (realtime, 32-bit), setActive (true),
	// setProcessing (true). Sizes the audio buffers to maxBlock.
	bool start (double sampleRate, Steinberg::int32 maxBlock,
	            Steinberg::Vst::SpeakerArrangement in = Steinberg::Vst::SpeakerArr::kStereo,
	            Steinberg::Vst::SpeakerArrangement out = Steinberg::Vst::SpeakerArr::kStereo);
	// setActive (true), setProcessing (true), with the set-up as it stands.
	bool resume ();
	// setProcessing (false), setActive (false); nothing when not started.
	void stop ();
	bool isActive () const { return active; }
	// stop, disconnect, terminate controller and processor, release both. Safe to repeat.
	void destroy ();

	// One block: the input buffers through the processor into the output buffers, with
	// inputChanges () as they stand (passed as null when withInputChanges is false) and
	// outputChanges () emptied first (null when withOutputChanges is false). Buffers
	// grow to a longer block first.
	Steinberg::tresult process (Steinberg::int32 numSamples, bool withInputChanges = true,
	                            bool withOutputChanges = true);

	float* input (Steinberg::int32 channel) { return inBuffers[static_cast<size_t> (channel)].data (); }
	float* output (Steinberg::int32 channel) { return outBuffers[static_cast<size_t> (channel)].data (); }
	Steinberg::int32 numInputChannels () const { return static_cast<Steinberg::int32> (inBuffers.size ()); }
	Steinberg::int32 numOutputChannels () const { return static_cast<Steinberg::int32> (outBuffers.size ()); }
	ParameterChanges& inputChanges () { return inChanges; }
	ParameterChanges& outputChanges () { return outChanges; }

	// The processor's state record through a memory stream, and back.
	Bytes getProcessorState ();
	Steinberg::tresult setProcessorState (const Bytes& bytes);
	// The controller's view of a processor state (IEditController::setComponentState).
	Steinberg::tresult setControllerComponentState (const Bytes& bytes);
	// The controller's own state (IEditController::getState and setState).
	Bytes getControllerState ();
	Steinberg::tresult setControllerState (const Bytes& bytes);
	// What a host does when it opens a saved project: processor setState, controller
	// setComponentState with the same bytes, controller setState. The first failure's result.
	Steinberg::tresult restore (const Bytes& processorState, const Bytes& controllerState);

	Steinberg::Vst::IComponent* component () const { return comp; }
	Steinberg::Vst::IAudioProcessor* processor () const { return audio; }
	Steinberg::Vst::IEditController* controller () const { return ctrl; }
	HostContext* hostContext () const { return host; }
	Steinberg::IPluginFactory* pluginFactory () const { return factory; }
	ComponentHandler& handler () { return *componentHandler; }
	const std::string& error () const { return lastError; }

private:
	bool fail (const std::string& what);

	Steinberg::IPluginFactory* factory;
	Steinberg::IPtr<HostContext> host;
	Steinberg::IPtr<ComponentHandler> componentHandler;
	Steinberg::Vst::IComponent* comp = nullptr;
	Steinberg::Vst::IAudioProcessor* audio = nullptr;
	Steinberg::Vst::IEditController* ctrl = nullptr;
	Steinberg::Vst::IConnectionPoint* compConnection = nullptr;
	Steinberg::Vst::IConnectionPoint* ctrlConnection = nullptr;
	bool compInitialized = false;
	bool ctrlInitialized = false;
	bool active = false;
	bool processing = false;

	std::vector<std::vector<float>> inBuffers;
	std::vector<std::vector<float>> outBuffers;
	std::vector<float*> inPointers;
	std::vector<float*> outPointers;
	ParameterChanges inChanges;
	ParameterChanges outChanges;
	Steinberg::Vst::ProcessContext context {};
	Steinberg::Vst::ProcessSetup setup {};
	std::string lastError;
};

} // namespace TestHost
