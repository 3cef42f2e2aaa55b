// Stands in for the VST 3 SDK's Steinberg::ModuleInitializer and ModuleTerminator (public.sdk/source/main/moduleinit.cpp).
#include "public.sdk/source/main/moduleinit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Steinberg {

namespace {

struct Entry
{
	uint32 order;
	ModuleInitFunction func;
};

// Function-local: registrations run during static initialisation, in any order of files.
std::vector<Entry>& initializers ()
{
	static std::vector<Entry> list;
	return list;
}

std::vector<Entry>& terminators ()
{
	static std::vector<Entry> list;
	return list;
}

void add (std::vector<Entry>& list, ModuleInitFunction func, uint32 order)
{
	if (!func)
		return;
	// Keeps the list sorted; equal orders stay in registration order.
	auto pos = std::upper_bound (list.begin (), list.end (), order,
	                             [] (uint32 o, const Entry& e) { return o < e.order; });
	list.insert (pos, Entry {order, std::move (func)});
}

void runAll (const std::vector<Entry>& list)
{
	for (const auto& entry : list)
		entry.func ();
}

} // namespace

ModuleInitializer::ModuleInitializer (ModuleInitFunction func, uint32 order)
{
	add (initializers (), std::move (func), order);
}

ModuleTerminator::ModuleTerminator (ModuleInitFunction func, uint32 order)
{
	add (terminators (), std::move (func), order);
}

void moduleInitialize ()
{
	runAll (initializers ());
}

void moduleTerminate ()
{
	runAll (terminators ());
}

} // namespace Steinberg
