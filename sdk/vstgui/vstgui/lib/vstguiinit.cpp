// Stands in for VSTGUI's init and exit, and the platform factory they set up.
#include "vstguiinit.h"
#include "platform/linux/linuxfactory.h"
#include "platform/resourcepath.h"
#include <memory>

#if __has_include("public.sdk/source/main/modulepath.h")
#include "public.sdk/source/main/modulepath.h"
#define KOVRA_HAVE_MODULE_PATH 1
#endif

namespace VSTGUI {

namespace {
// A function-local static, so the factory exists on first use whatever the static initialisation
// order. exit() resets it.
std::unique_ptr<LinuxFactory>& platformFactory ()
{
	static std::unique_ptr<LinuxFactory> factory;
	return factory;
}
} // namespace

const IPlatformFactory& getPlatformFactory ()
{
	auto& factory = platformFactory ();
	// Before init, a factory with no module handle and no resource path is made on demand.
	if (!factory)
		factory = std::make_unique<LinuxFactory> ();
	return *factory;
}

void init (PlatformInstanceHandle instance)
{
	// Each init replaces the previous factory, which drops any resource path set before.
	platformFactory () = std::make_unique<LinuxFactory> (instance);
	std::string folder;
#ifdef KOVRA_HAVE_MODULE_PATH
	folder = Steinberg::getModuleResourcePath ();
#endif
	// When the SDK helper is absent or gives nothing, the folder is derived from the module's own
	// file.
	if (folder.empty ())
		folder = findModuleResourcePath ();
	if (!folder.empty ())
		platformFactory ()->setResourcePath (folder);
}

void exit () { platformFactory ().reset (); }

} // namespace VSTGUI
