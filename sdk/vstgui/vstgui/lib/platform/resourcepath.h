// Ours, not in VSTGUI: how our Linux platform finds the module's resource folder and the
// files in it (VSTGUI keeps this inside its platform code).
#pragma once

#include "../notinvstgui.h"
#include <string>

namespace VSTGUI {

/** The folder "../Resources" next to the folder of the file holding this code. */
std::string findModuleResourcePath ();
/** The full path of a resource file, when the relative name stays inside the platform
    factory's resource folder and names an existing regular file; empty otherwise. */
std::string resolveResourcePath (const std::string& name);

} // namespace VSTGUI
