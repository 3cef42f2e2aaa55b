/*
 * Turns a bundle or binary path into the path of the shared object, opens it, calls its
 * ModuleEntry with the library handle and fetches its plug-in factory, recording a message at the
 * first step that fails. Every failure after dlopen goes through unload. unload releases the
 * factory, calls ModuleExit only when ModuleEntry succeeded and closes the handle, so load and
 * unload can be called repeatedly in any order. After dlopen, a module also pins a few drawing
 * libraries so that they outlive its dlclose.
 */
#include "hostmodule.h"

#include <dlfcn.h>

namespace TestHost {

using namespace Steinberg;

namespace {

using ModuleEntryFunc = bool (*) (void*);
using ModuleExitFunc = bool (*) ();

// A desktop host has its toolkit's drawing libraries loaded before any plug-in and keeps
// them. Here the module brings them in, and unloading them with it would throw away
// the tables and caches they build once per process (and leak-check them as lost).
void keepDrawingLibrariesResident ()
{
	// RTLD_NOLOAD only adds a reference to a library already in the process and loads nothing;
	// RTLD_NODELETE keeps it from being unloaded when the module's reference goes. A library that
	// is not present gives null, which is ignored.
	for (const char* name : {"libpixman-1.so.0", "libcairo.so.2", "libfontconfig.so.1", "libfreetype.so.6"})
		dlopen (name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

bool endsWith (const std::string& s, const std::string& suffix)
{
	// The size check comes first, so the subtraction cannot underflow when the suffix is longer
	// than the string.
	return s.size () >= suffix.size () &&
	       s.compare (s.size () - suffix.size (), suffix.size (), suffix) == 0;
}

} // namespace

std::string builtBundlePath ()
{
	return KOVRA_TEST_BUNDLE_PATH;
}

std::string moduleBinaryPath (const std::string& bundleOrBinary)
{
	if (endsWith (bundleOrBinary, ".so"))
		return bundleOrBinary;
	std::string bundle = bundleOrBinary;
	// Trailing slashes are stripped, but a lone "/" is kept: "/a/Foo.vst3/" becomes "/a/Foo.vst3".
	while (bundle.size () > 1 && bundle.back () == '/')
		bundle.pop_back ();
	const auto slash = bundle.find_last_of ('/');
	std::string stem = slash == std::string::npos ? bundle : bundle.substr (slash + 1);
	// "/a/Foo.vst3" gives stem "Foo" and "/a/Foo.vst3/Contents/x86_64-linux/Foo.so"; a stem
	// without ".vst3" is kept whole.
	if (endsWith (stem, ".vst3"))
		stem.resize (stem.size () - 5);
	return bundle + "/Contents/x86_64-linux/" + stem + ".so";
}

bool PluginModule::load (const std::string& bundleOrBinary)
{
	// Any previous module is fully unloaded first, so one object holds at most one handle.
	unload ();
	lastError.clear ();
	path = moduleBinaryPath (bundleOrBinary);

	handle = dlopen (path.c_str (), RTLD_LAZY | RTLD_LOCAL);
	if (!handle)
	{
		const char* msg = dlerror ();
		lastError = msg ? msg : "dlopen failed";
		return false;
	}
	// This runs after dlopen, so the module's dependencies are already in the process for
	// RTLD_NOLOAD to find.
	keepDrawingLibrariesResident ();
	auto entry = reinterpret_cast<ModuleEntryFunc> (dlsym (handle, "ModuleEntry"));
	if (!entry)
	{
		lastError = "no ModuleEntry";
		unload ();
		return false;
	}
	if (!entry (handle))
	{
		lastError = "ModuleEntry failed";
		unload ();
		return false;
	}
	// This is set only after ModuleEntry returned true, so unload calls ModuleExit only to balance
	// a successful entry.
	entered = true;
	auto getFactory = reinterpret_cast<GetFactoryProc> (dlsym (handle, "GetPluginFactory"));
	if (!getFactory)
	{
		lastError = "no GetPluginFactory";
		unload ();
		return false;
	}
	pluginFactory = getFactory ();
	if (!pluginFactory)
	{
		lastError = "GetPluginFactory gave no factory";
		unload ();
		return false;
	}
	return true;
}

void PluginModule::releaseFactory ()
{
	if (pluginFactory)
		pluginFactory->release ();
	pluginFactory = nullptr;
}

void PluginModule::unload ()
{
	// The factory is released before ModuleExit and dlclose, because its code lives in the module.
	releaseFactory ();
	if (handle && entered)
	{
		if (auto exitFunc = reinterpret_cast<ModuleExitFunc> (dlsym (handle, "ModuleExit")))
			exitFunc ();
	}
	entered = false;
	if (handle)
		dlclose (handle);
	handle = nullptr;
}

void* PluginModule::symbol (const char* name) const
{
	return handle ? dlsym (handle, name) : nullptr;
}

} // namespace TestHost
