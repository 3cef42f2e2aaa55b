// Stands in for the VST 3 SDK's Linux module handle and bundle resource lookup (public.sdk/source/main/linuxmain.cpp's moduleHandle).
#include "public.sdk/source/main/modulepath.h"

#include <dlfcn.h>
#include <link.h>
#include <climits>
#include <cstdlib>

void* moduleHandle = nullptr;

namespace Steinberg {

namespace {

// Any address inside this module will do for dladdr.
void anchor () {}

std::string parentOf (const std::string& path)
{
	const auto slash = path.find_last_of ('/');
	if (slash == std::string::npos)
		return {};
	if (slash == 0)
		return "/";
	return path.substr (0, slash);
}

} // namespace

void* getModuleHandle ()
{
	return moduleHandle;
}

std::string getModulePath ()
{
	Dl_info info {};
	link_map* map = nullptr;
	if (dladdr1 (reinterpret_cast<void*> (&anchor), &info, reinterpret_cast<void**> (&map),
	             RTLD_DL_LINKMAP) == 0)
		return {};
	// The program itself has an empty name in the link map; its dli_fname is whatever
	// it was started as, possibly relative to another working directory.
	const bool inProgram = !map || !map->l_name || !*map->l_name;
	const char* name = inProgram ? "/proc/self/exe" : map->l_name;
	char resolved[PATH_MAX];
	if (realpath (name, resolved))
		return resolved;
	return name[0] == '/' ? name : std::string ();
}

std::string getModuleResourcePath ()
{
	const std::string binaryFolder = parentOf (getModulePath ());
	const std::string contents = parentOf (binaryFolder);
	if (contents.empty ())
		return {};
	return (contents == "/" ? std::string () : contents) + "/Resources";
}

} // namespace Steinberg
