// The audio processor component: buses, set-up, the block loop with its peak meters,
// and the state record.
#pragma once

#include "eqengine.h"
#include "kovraids.h"

#include "public.sdk/source/vst/vstaudioeffect.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ardel {

class KovraProcessor : public Steinberg::Vst::AudioEffect
{
public:
	using tresult = Steinberg::tresult;

	KovraProcessor ();
	~KovraProcessor () override;

	static Steinberg::FUnknown* createInstance (void* context);

	tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	tresult PLUGIN_API terminate () SMTG_OVERRIDE;
	tresult PLUGIN_API setActive (Steinberg::TBool state) SMTG_OVERRIDE;
	tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API setBusArrangements (Steinberg::Vst::SpeakerArrangement* inputs,
	                                       Steinberg::int32 numIns,
	                                       Steinberg::Vst::SpeakerArrangement* outputs,
	                                       Steinberg::int32 numOuts) SMTG_OVERRIDE;
	tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize) SMTG_OVERRIDE;
	tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE;
	tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
	tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE
	{
		// The base stores through the pointer whatever it finds.
		if (!obj)
			return Steinberg::kInvalidArgument;
		return AudioEffect::queryInterface (iid, obj);
	}

	// What the processor holds, read-only, for checks from outside; between blocks only.
	const EqEngine& getEngine () const { return engine; }
	// The positions on which the next block's parameter changes build.
	const int32_t* getSteps () const { return steps; }
	// Meter k's held value, and the value last sent for it (NaN after activation: none).
	float getMeter (int32_t k) const { return meters[k].load (); }
	float getLastSentMeter (int32_t k) const { return lastSentMeters[k]; }
	// The longest block the two mono scratch buffers take without growing.
	size_t getScratchLength () const { return std::min (monoInScratch.size (), monoOutScratch.size ()); }

private:
	std::vector<float> monoInScratch;
	std::vector<float> monoOutScratch;
	EqEngine engine;
	// Audio thread's set of positions, the base for the next block's parameter changes.
	int32_t steps[kNumEqParams];
	std::atomic<float> meters[kNumMeters];
	float lastSentMeters[kNumMeters];

	// Main thread only. The base's own initialize check looks only at the host context,
	// which may be null.
	bool initialized = false;
	bool active = false;

	void applyParameterChange (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
	void applyInputChanges (Steinberg::Vst::IParameterChanges* changes);
	void sendMeters (Steinberg::Vst::IParameterChanges* changes);

	// Positions between the main thread (setState, getState) and the audio thread
	// (process), both ways through a sequence lock: the writer makes the sequence odd,
	// stores the positions and makes it even again; a reader keeps a set only when it
	// saw the same even sequence before and after. All positions are atomics, so a
	// torn read is discarded, never a data race.
	//
	// setState -> pending: process takes a new pending set at the start of its next
	// block (setupProcessing too, while no block runs), before that block's parameter
	// changes, so those apply on top. A set caught half-written is taken a block later;
	// the audio thread never waits.
	//
	// process -> published: after the block's changes the engine's positions go out
	// together with the number of the last pending set taken. getState writes the
	// pending set while that number lags behind it, else the published one; only the
	// main thread ever retries.
	//
	// Every access is sequentially consistent: a dozen stores per block, and no fences
	// to reason about.
	bool takePendingSteps ();
	void publishSteps ();

	std::atomic<uint32_t> pendingSeq {0};
	std::atomic<int32_t> pendingSteps[kNumEqParams];
	int32_t stagedSteps[kNumEqParams];     // main thread: the last set given to pending
	uint32_t takenSeq = 0;                 // audio thread: last pending set taken

	std::atomic<uint32_t> publishedSeq {0};
	std::atomic<int32_t> publishedSteps[kNumEqParams];
	std::atomic<uint32_t> publishedTaken {0};
};

} // namespace Ardel
