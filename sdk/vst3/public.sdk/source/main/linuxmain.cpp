// Stands in for the VST 3 SDK's Linux module entry and exit (public.sdk/source/main/linuxmain.cpp).
#include "public.sdk/source/main/moduleinit.h"
#include "public.sdk/source/main/modulepath.h"

#include "pluginterfaces/base/fplatform.h"

namespace {

// Hosts may enter a module more than once (one entry per load); only the outermost
// entry and exit run the module's initialisers and terminators.
int entryCount = 0;

} // namespace

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
{
	if (++entryCount == 1)
	{
		moduleHandle = sharedLibraryHandle;
		Steinberg::moduleInitialize ();
	}
	return true;
}

SMTG_EXPORT_SYMBOL bool ModuleExit ()
{
	if (entryCount <= 0)
		return false;
	if (--entryCount == 0)
	{
		Steinberg::moduleTerminate ();
		moduleHandle = nullptr;
	}
	return true;
}

} // extern "C"
