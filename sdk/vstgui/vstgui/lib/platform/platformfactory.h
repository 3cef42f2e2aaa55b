// Stands in for VSTGUI's platform factory: the one object through which the library reaches
// its platform. Ours has the Linux factory only, and of it only what the module needs.
#pragma once

#include "../vstguibase.h"

namespace VSTGUI {

class LinuxFactory;
class MacFactory;
class Win32Factory;

class IPlatformFactory
{
public:
	virtual ~IPlatformFactory () noexcept = default;

	virtual const LinuxFactory* asLinuxFactory () const noexcept = 0;
	virtual const MacFactory* asMacFactory () const noexcept = 0;
	virtual const Win32Factory* asWin32Factory () const noexcept = 0;
};

/** The factory that VSTGUI::init set up (before init: one without a module handle). */
const IPlatformFactory& getPlatformFactory ();

} // namespace VSTGUI
