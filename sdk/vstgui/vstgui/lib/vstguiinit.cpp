// Stands in for VSTGUI's init and exit.
#include "vstguiinit.h"
#include "platform/resourcepath.h"

#if __has_include("public.sdk/source/main/modulepath.h")
#include "public.sdk/source/main/modulepath.h"
#define KOVRA_HAVE_MODULE_PATH 1
#endif

namespace VSTGUI {

void init (PlatformInstanceHandle /*instance*/)
{
	std::string folder;
#ifdef KOVRA_HAVE_MODULE_PATH
	folder = Steinberg::getModuleResourcePath ();
#endif
	if (folder.empty ())
		folder = findModuleResourcePath ();
	if (!folder.empty ())
		setResourcePath (folder);
}

void exit () {}

} // namespace VSTGUI
