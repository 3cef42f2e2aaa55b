// The edit controller: fifteen parameters (eleven stepped controls, four read-only
// meters), kept in step with the processor's state record.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Ardel {

class KovraController : public Steinberg::Vst::EditControllerEx1
{
public:
	using tresult = Steinberg::tresult;

	static Steinberg::FUnknown* createInstance (void* context);

	tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	tresult PLUGIN_API terminate () SMTG_OVERRIDE;
	tresult PLUGIN_API setComponentState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) SMTG_OVERRIDE;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE
	{
		return EditControllerEx1::queryInterface (iid, obj);
	}
	REFCOUNT_METHODS (EditControllerEx1)
};

} // namespace Ardel
