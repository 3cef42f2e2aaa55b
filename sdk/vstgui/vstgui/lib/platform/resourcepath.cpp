// Our resource lookup for the Linux platform, and the Linux factory that holds the folder.
#include "resourcepath.h"
#include "linux/linuxfactory.h"
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

namespace VSTGUI {

namespace {
// Gives the canonical absolute path, with symbolic links, "." and ".." resolved, or an empty
// string when the path does not exist or cannot be resolved.
std::string realPath (const std::string& p)
{
	char buffer[PATH_MAX];
	if (!realpath (p.c_str (), buffer))
		return {};
	return buffer;
}
} // namespace

void LinuxFactory::setResourcePath (const std::string& path) const noexcept { resourcePath = path; }

std::string LinuxFactory::getResourcePath () const noexcept { return resourcePath; }

std::string findModuleResourcePath ()
{
	Dl_info info {};
	// dladdr on a function of this code names the shared object that contains it, so the folder
	// found is the module's and not the host's.
	if (!dladdr (reinterpret_cast<void*> (&findModuleResourcePath), &info) || !info.dli_fname)
		return {};
	std::string file = realPath (info.dli_fname);
	auto slash = file.rfind ('/');
	if (slash == std::string::npos)
		return {};
	// Example: "/a/b/plug.so" gives "/a/b/../Resources".
	return file.substr (0, slash) + "/../Resources";
}

std::string resolveResourcePath (const std::string& name)
{
	const std::string folder = getPlatformFactory ().asLinuxFactory ()->getResourcePath ();
	// Absolute names and names with an embedded NUL are refused before any lookup.
	if (folder.empty () || name.empty () || name[0] == '/' || name.find ('\0') != std::string::npos)
		return {};
	std::string root = realPath (folder);
	if (root.empty ())
		return {};
	// Both sides are canonical, so a ".." or link that leaves the folder shows up as a prefix
	// mismatch. For example, with root "/res", "/res2/a" fails because the character after the
	// prefix is not '/'.
	std::string full = realPath (root + "/" + name);
	// the resolved file (symbolic links followed) must lie inside the folder
	if (full.size () <= root.size () + 1 || full.compare (0, root.size (), root) != 0 ||
	    full[root.size ()] != '/')
		return {};
	struct stat st {};
	// Directories, devices and other non-regular files are refused.
	if (stat (full.c_str (), &st) != 0 || !S_ISREG (st.st_mode))
		return {};
	return full;
}

} // namespace VSTGUI
