// Stands in for the VST 3 SDK's Linux module handle and bundle resource lookup (public.sdk/source/main/linuxmain.cpp's moduleHandle).
#pragma once

#include <string>

namespace Steinberg {

// The handle the host gave to ModuleEntry; null before the first entry and after the
// last exit.
void* getModuleHandle ();

// Absolute path of the shared object that holds this code (the executable itself when
// the SDK is linked into a program); empty when it cannot be found.
std::string getModulePath ();

// The bundle's resource folder, "../Resources" of the folder that holds the module,
// without a trailing slash: Kovra.vst3/Contents/x86_64-linux/Kovra.so gives
// Kovra.vst3/Contents/Resources. Empty when the module path is unknown.
std::string getModuleResourcePath ();

} // namespace Steinberg

// The same handle under the name the SDK's editor support looks for.
extern void* moduleHandle;
