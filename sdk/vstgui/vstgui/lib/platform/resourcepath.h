// Stands in for the resource lookup of VSTGUI's Linux platform: files come from one folder only.
#pragma once

#include <string>

namespace VSTGUI {

/** Sets the folder that resources are read from (tests point it at a fixture folder). */
void setResourcePath (const std::string& folder);
/** The folder resources are read from; empty when none is known. */
const std::string& getResourcePath ();
/** The folder "../Resources" next to the folder of the file holding this code. */
std::string findModuleResourcePath ();
/** The full path of a resource file, when the relative name stays inside the resource folder
    and names an existing regular file; empty otherwise. */
std::string resolveResourcePath (const std::string& name);

} // namespace VSTGUI
