// Stands in for the VST 3 SDK's Steinberg::ModuleInitializer and ModuleTerminator (public.sdk/source/main/moduleinit.h).
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <functional>

namespace Steinberg {

using ModuleInitFunction = std::function<void ()>;

// Declared as a namespace-scope object, it registers a function that the module's first
// entry runs. Functions run by ascending order, equal orders in registration order.
struct ModuleInitializer
{
	explicit ModuleInitializer (ModuleInitFunction func, uint32 order = 50);
};

// The same for the module's last exit.
struct ModuleTerminator
{
	explicit ModuleTerminator (ModuleInitFunction func, uint32 order = 50);
};

// Run by the platform's module entry and exit: every registered initialiser or
// terminator, each time they are called.
void moduleInitialize ();
void moduleTerminate ();

} // namespace Steinberg
