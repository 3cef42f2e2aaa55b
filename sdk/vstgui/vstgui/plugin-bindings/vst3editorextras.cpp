// Ours, not in VSTGUI: the offscreen editor and its pictures.
#include "vst3editorextras.h"
#include "../lib/offscreenpng.h"

namespace VSTGUI {

// Fails when the editor already has a frame, so an editor that is open is never built a second
// time; updateRect runs only after makeFrame has succeeded.
bool openOffscreen (VST3Editor& editor)
{
	if (editor.frame || !editor.makeFrame ())
		return false;
	editor.updateRect ();
	return true;
}

bool renderEditorToPNG (VST3Editor& editor, const std::string& path)
{
	// temporary records whether this call opened the frame, so only a frame that it opened is
	// closed again afterwards.
	const bool temporary = !editor.getFrame ();
	if (temporary && !openOffscreen (editor))
		return false;
	editor.doIdleStuff ();
	const bool ok = renderViewToPNG (editor.getFrame (), path);
	if (temporary)
		editor.close ();
	return ok;
}

ZoomMenuView* getOpenZoomMenu (const VST3Editor& editor) { return editor.zoomMenu; }

} // namespace VSTGUI
