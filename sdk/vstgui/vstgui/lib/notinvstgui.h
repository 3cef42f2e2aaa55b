// Ours, not in VSTGUI: every file of our layer that VSTGUI lacks includes this one. The
// code that must build unchanged against VSTGUI is compiled once more with
// KOVRA_VSTGUI_API_ONLY defined, where reaching any such file is an error.
#pragma once

#ifdef KOVRA_VSTGUI_API_ONLY
#error "not part of VSTGUI: code that builds against VSTGUI cannot include this"
#endif
