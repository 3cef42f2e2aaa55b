// The module's first entry starts the layer with the module's own resource folder.
#include "public.sdk/source/main/moduleinit.h"
#include "public.sdk/source/main/modulepath.h"
#include "vstgui/lib/platform/linux/linuxfactory.h"
#include "vstgui/lib/platform/resourcepath.h"

#include <gtest/gtest.h>

namespace {

TEST (InitTest, ModuleInitialisationFindsTheResourceFolderBesideTheModule)
{
	// (the registration comes with the editor's code, which this program links)
	VSTGUI::getPlatformFactory ().asLinuxFactory ()->setResourcePath ("");
	Steinberg::moduleInitialize ();
	const std::string expected = Steinberg::getModuleResourcePath ();
	EXPECT_FALSE (expected.empty ());
	EXPECT_EQ (VSTGUI::getPlatformFactory ().asLinuxFactory ()->getResourcePath (), expected);
	Steinberg::moduleTerminate ();
	VSTGUI::getPlatformFactory ().asLinuxFactory ()->setResourcePath ("");
}

TEST (InitTest, TheResourceFolderIsTheModulesFolderDotDotResources)
{
	std::string found = VSTGUI::findModuleResourcePath ();
	ASSERT_GE (found.size (), 13u);
	EXPECT_EQ (found.substr (found.size () - 13), "/../Resources");
}

} // namespace
