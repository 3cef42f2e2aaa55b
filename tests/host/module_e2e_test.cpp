// The bundle on disk and the module's entry points.
#include "hostmodule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

using TestHost::PluginModule;

// Uses stat, which follows symbolic links, so a link to a folder counts as one.
bool isDirectory (const std::string& path)
{
	struct stat st {};
	return stat (path.c_str (), &st) == 0 && S_ISDIR (st.st_mode);
}

bool isFile (const std::string& path)
{
	struct stat st {};
	return stat (path.c_str (), &st) == 0 && S_ISREG (st.st_mode);
}

TEST (Bundle, HasTheLinuxLayout)
{
	const std::string bundle = TestHost::builtBundlePath ();
	// The binary must sit under Contents/x86_64-linux inside the bundle, beside a Resources
	// folder.
	EXPECT_TRUE (isFile (bundle + "/Contents/x86_64-linux/Kovra.so"));
	EXPECT_TRUE (isDirectory (bundle + "/Contents/Resources"));
	EXPECT_EQ (TestHost::moduleBinaryPath (bundle), bundle + "/Contents/x86_64-linux/Kovra.so");
	// A trailing slash on the bundle path must give the same binary path, not a doubled separator.
	EXPECT_EQ (TestHost::moduleBinaryPath (bundle + "/"), bundle + "/Contents/x86_64-linux/Kovra.so");
}

TEST (Bundle, ExportsOnlyTheEntryPoints)
{
	// Runs the nm named by KOVRA_NM to list only the dynamic symbols the binary defines.
	const std::string command = std::string (KOVRA_NM) + " -D --defined-only " +
	                            TestHost::moduleBinaryPath (TestHost::builtBundlePath ());
	FILE* pipe = popen (command.c_str (), "r");
	ASSERT_NE (pipe, nullptr);
	std::set<std::string> exported;
	char line[1024];
	while (fgets (line, sizeof (line), pipe))
	{
		// "<address> <type> <name>"; version nodes of the script show as type A.
		char type = 0;
		// The width 899 leaves room for the terminator; %*s skips the address, and lines without
		// both type and name are ignored.
		char name[900] = {};
		if (sscanf (line, "%*s %c %899s", &type, name) == 2 && type != 'A')
			exported.insert (name);
	}
	// A nonzero status means nm itself failed, so an empty set would prove nothing.
	ASSERT_EQ (pclose (pipe), 0) << command;
	// Any extra exported symbol fails this comparison, not only a missing one.
	EXPECT_EQ (exported, (std::set<std::string> {"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

TEST (Module, LoadsAgainAfterUnloading)
{
	// The second round checks that a load after an unload starts the module afresh.
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE (round);
		PluginModule module;
		ASSERT_TRUE (module.load ()) << module.error ();
		EXPECT_EQ (module.factory ()->countClasses (), 2);
		module.unload ();
		EXPECT_FALSE (module.isLoaded ());
	}
}

TEST (Module, NestedEntriesBalance)
{
	PluginModule module;
	ASSERT_TRUE (module.load ()) << module.error ();
	// Calls the entry points straight from the loaded library, bypassing the module's own load and
	// unload.
	auto entry = reinterpret_cast<bool (*) (void*)> (module.symbol ("ModuleEntry"));
	auto exitFunc = reinterpret_cast<bool (*) ()> (module.symbol ("ModuleExit"));
	ASSERT_TRUE (entry && exitFunc);
	// A second host-side entry and its exit leave the module entered once, by load ().
	EXPECT_TRUE (entry (module.libraryHandle ()));
	EXPECT_TRUE (exitFunc ());
	// The factory still answers after the balanced pair, so the extra exit did not end the module.
	EXPECT_EQ (module.factory ()->countClasses (), 2);
	module.unload ();
}

TEST (Module, ReportsAMissingBundle)
{
	PluginModule module;
	EXPECT_FALSE (module.load ("/nonexistent/Nothing.vst3"));
	EXPECT_FALSE (module.isLoaded ());
	// A failed load must leave a non-empty explanation.
	EXPECT_NE (module.error (), "");
}

} // namespace
