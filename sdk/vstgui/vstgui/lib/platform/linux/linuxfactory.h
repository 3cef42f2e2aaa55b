// Stands in for VSTGUI's LinuxFactory: the module's handle and its resource folder.
#pragma once

#include "../platformfactory.h"
#include <string>

namespace VSTGUI {

class LinuxFactory final : public IPlatformFactory
{
public:
	explicit LinuxFactory (void* handle = nullptr) : soHandle (handle) {}

	void* getSOHandle () const noexcept { return soHandle; }
	/** The folder that resources (the UI description, its images) are read from. */
	void setResourcePath (const std::string& path) const noexcept;
	std::string getResourcePath () const noexcept;

	const LinuxFactory* asLinuxFactory () const noexcept final { return this; }
	const MacFactory* asMacFactory () const noexcept final { return nullptr; }
	const Win32Factory* asWin32Factory () const noexcept final { return nullptr; }

private:
	void* soHandle;
	mutable std::string resourcePath;
};

} // namespace VSTGUI
