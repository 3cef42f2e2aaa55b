// Fuzzes the UI description reader and the building of its templates.
#include "vstgui/lib/cview.h"
#include "vstgui/uidescription/uidescription.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	using namespace VSTGUI;
	// The raw fuzz bytes are treated as in-memory XML; the size is narrowed to int32.
	VSTGUI::Xml::MemoryContentProvider provider (data, static_cast<int32_t> (size));
	auto desc = owned (new UIDescription (&provider));
	if (!desc->parse ())
		return 0;
	std::vector<std::string> names;
	desc->collectTemplateViewNames (names);
	// Each template is built and its view released at once with forget(). The lookups by "a" then
	// probe the parsed colour, bitmap and tag tables.
	for (auto& name : names)
		if (CView* view = desc->createView (name.c_str (), nullptr))
			view->forget ();
	CColor c;
	desc->getColor ("a", c);
	desc->getBitmap ("a");
	desc->getTagForName ("a");
	return 0;
}
