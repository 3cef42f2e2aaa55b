// Ours, not in VSTGUI: what our tests and tools need of a VST3Editor beyond VSTGUI's own
// API (its views without a host window, pictures of them, the open zoom menu).
#pragma once

#include "../lib/notinvstgui.h"
#include "vst3editor.h"
#include <string>

namespace VSTGUI {

/** Builds the editor's views, bound to the parameters, in a frame without a window; the
    editor's close() ends it. False when the editor is open already or has no views. */
bool openOffscreen (VST3Editor& editor);
/** Renders the editor's views, bound to the controller's current values, at the editor's
    zoom into a PNG file (opening them offscreen for the while, when they are not open). */
bool renderEditorToPNG (VST3Editor& editor, const std::string& path);
/** The menu that a right click opens, while it is open. */
ZoomMenuView* getOpenZoomMenu (const VST3Editor& editor);

} // namespace VSTGUI
