// Loads a VST 3 bundle the way a Linux host does: dlopen, ModuleEntry, GetPluginFactory;
// and unloads it in the reverse order.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

namespace TestHost {

// The bundle this build makes (Kovra.vst3 in the build tree).
std::string builtBundlePath ();

// "X.vst3" → "X.vst3/Contents/x86_64-linux/X.so"; a path to a .so is kept as it is.
std::string moduleBinaryPath (const std::string& bundleOrBinary);

class PluginModule
{
public:
	PluginModule () = default;
	~PluginModule () { unload (); }
	PluginModule (const PluginModule&) = delete;
	PluginModule& operator= (const PluginModule&) = delete;

	// dlopen (RTLD_LAZY | RTLD_LOCAL), ModuleEntry (handle), GetPluginFactory. On failure
	// everything done so far is undone and error () says why.
	bool load (const std::string& bundleOrBinary = builtBundlePath ());
	// Releases the factory (when still held), ModuleExit, dlclose. Safe to repeat.
	void unload ();

	bool isLoaded () const { return handle != nullptr; }
	// The factory that load obtained; this object holds one reference to it.
	Steinberg::IPluginFactory* factory () const { return pluginFactory; }
	// Drops the reference held by this object (for tests of the factory's lifetime).
	void releaseFactory ();
	// A symbol of the module, or null.
	void* symbol (const char* name) const;
	void* libraryHandle () const { return handle; }
	const std::string& binaryPath () const { return path; }
	const std::string& error () const { return lastError; }

private:
	void* handle = nullptr;
	bool entered = false;
	Steinberg::IPluginFactory* pluginFactory = nullptr;
	std::string path;
	std::string lastError;
};

} // namespace TestHost
