// Stands in for VSTGUI's vstguiinit.h: start and stop of the library in a module.
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

using PlatformInstanceHandle = void*;

/** Starts the library for the module with this handle (a dlopen handle, or nullptr). It finds
    the module's resource folder ("../Resources" of the folder holding the module's file). */
void init (PlatformInstanceHandle instance);
/** Stops the library; views must be gone by then. */
void exit ();

} // namespace VSTGUI
