// The edit controller: fifteen parameters (eleven stepped controls, four read-only
// meters) in one root unit, kept in step with the processor's state record.
//
// Debian's copy of the SDK answers some host calls unsafely; those calls are answered
// here instead.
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

	tresult PLUGIN_API getParameterInfo (Steinberg::int32 paramIndex,
	                                     Steinberg::Vst::ParameterInfo& info) SMTG_OVERRIDE;
	tresult PLUGIN_API setParamNormalized (Steinberg::Vst::ParamID tag,
	                                       Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
	tresult PLUGIN_API setKnobMode (Steinberg::Vst::KnobMode mode) SMTG_OVERRIDE;
	Steinberg::Vst::ParamValue PLUGIN_API normalizedParamToPlain (
	    Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue valueNormalized) SMTG_OVERRIDE;
	Steinberg::Vst::ParamValue PLUGIN_API plainParamToNormalized (
	    Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue plainValue) SMTG_OVERRIDE;

	tresult PLUGIN_API getUnitInfo (Steinberg::int32 unitIndex,
	                                Steinberg::Vst::UnitInfo& info) SMTG_OVERRIDE;
	tresult PLUGIN_API getProgramListInfo (Steinberg::int32 listIndex,
	                                       Steinberg::Vst::ProgramListInfo& info) SMTG_OVERRIDE;
	tresult PLUGIN_API getProgramName (Steinberg::Vst::ProgramListID listId,
	                                   Steinberg::int32 programIndex,
	                                   Steinberg::Vst::String128 name) SMTG_OVERRIDE;
	tresult PLUGIN_API getProgramInfo (Steinberg::Vst::ProgramListID listId,
	                                   Steinberg::int32 programIndex,
	                                   Steinberg::Vst::CString attributeId,
	                                   Steinberg::Vst::String128 attributeValue) SMTG_OVERRIDE;
	tresult PLUGIN_API hasProgramPitchNames (Steinberg::Vst::ProgramListID listId,
	                                         Steinberg::int32 programIndex) SMTG_OVERRIDE;
	tresult PLUGIN_API getProgramPitchName (Steinberg::Vst::ProgramListID listId,
	                                        Steinberg::int32 programIndex, Steinberg::int16 midiPitch,
	                                        Steinberg::Vst::String128 name) SMTG_OVERRIDE;

	tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE
	{
		// The base stores through the pointer whatever it finds.
		if (!obj)
			return Steinberg::kInvalidArgument;
		return EditControllerEx1::queryInterface (iid, obj);
	}
	REFCOUNT_METHODS (EditControllerEx1)

private:
	// The base's own check looks only at the host context, which may be null.
	bool initialized = false;
};

} // namespace Ardel
