// A frame around a view under test whose editor answers a knob mode, as the host's would.
#pragma once

#include "vstgui/lib/cframe.h"

namespace VstguiTest {

class KnobModeFrame
{
public:
	// The view stays the caller's too; the frame lets go of it when it goes.
	KnobModeFrame (VSTGUI::CView* view, int32_t knobMode) : editor (knobMode)
	{
		view->remember ();
		frame->addView (view);
	}
	~KnobModeFrame () { frame->forget (); }
	KnobModeFrame (const KnobModeFrame&) = delete;
	KnobModeFrame& operator= (const KnobModeFrame&) = delete;

	VSTGUI::CFrame* get () const { return frame; }
	void setKnobMode (int32_t knobMode) { editor.mode = knobMode; }

private:
	struct Editor : VSTGUI::VSTGUIEditorInterface
	{
		explicit Editor (int32_t m) : mode (m) {}
		int32_t getKnobMode () const override { return mode; }
		int32_t mode;
	};
	Editor editor;
	VSTGUI::CFrame* frame {new VSTGUI::CFrame (VSTGUI::CRect (0, 0, 400, 400), &editor)};
};

} // namespace VstguiTest
