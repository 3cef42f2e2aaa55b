// Stands in for the VST 3 SDK's Steinberg::Vst::VSTGUIEditor: an editor view with a VSTGUI frame.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/cframe.h"

namespace Steinberg {
namespace Vst {

class VSTGUIEditor : public EditorView, public VSTGUI::VSTGUIEditorInterface
{
public:
	VSTGUIEditor (void* controller, ViewRect* size = nullptr);
	~VSTGUIEditor () override;

	/** Opens the frame in the parent window. */
	virtual bool PLUGIN_API open (void* parent, const VSTGUI::PlatformType& type) = 0;
	virtual void PLUGIN_API close () = 0;

	void setIdleRate (int32 millisec) { idleRate = millisec; }
	int32 getIdleRate () const { return idleRate; }

	//-- IPlugView
	tresult PLUGIN_API isPlatformTypeSupported (FIDString type) SMTG_OVERRIDE;
	tresult PLUGIN_API attached (void* parent, FIDString type) SMTG_OVERRIDE;
	tresult PLUGIN_API removed () SMTG_OVERRIDE;
	tresult PLUGIN_API onKeyDown (char16 key, int16 keyMsg, int16 modifiers) SMTG_OVERRIDE;
	tresult PLUGIN_API onKeyUp (char16 key, int16 keyMsg, int16 modifiers) SMTG_OVERRIDE;
	tresult PLUGIN_API onWheel (float distance) SMTG_OVERRIDE;
	tresult PLUGIN_API setFrame (IPlugFrame* frame) SMTG_OVERRIDE;

	bool beforeSizeChange (const VSTGUI::CRect& newSize, const VSTGUI::CRect& oldSize) override;
	/** The knob mode the host set through IEditController2::setKnobMode (circular until it does). */
	int32_t getKnobMode () const override;
	IPlugFrame* getPlugFrame () const { return plugFrame; }

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE
	{
		// The base stores through the pointer whatever it finds.
		if (!obj)
			return kInvalidArgument;
		return EditorView::queryInterface (iid, obj);
	}

	OBJ_METHODS (VSTGUIEditor, EditorView)

protected:
	int32 idleRate {33};

private:
	tresult dispatchKey (bool down, char16 key, int16 keyMsg, int16 modifiers);
};

} // namespace Vst
} // namespace Steinberg
