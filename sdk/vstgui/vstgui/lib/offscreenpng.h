// Ours, not in VSTGUI: a view drawn offscreen into a PNG file (tests, the README picture).
#pragma once

#include "notinvstgui.h"
#include "vstguifwd.h"
#include <string>

namespace VSTGUI {

/** Draws a whole view into a PNG file: a frame at its own zoom, in pixels, any other view
    at its own size times scaleFactor. */
bool renderViewToPNG (CView* view, const std::string& path, double scaleFactor = 1.);

} // namespace VSTGUI
