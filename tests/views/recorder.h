// Test fixtures shared by the view tests.
#pragma once

#include "vstgui/lib/controls/ccontrol.h"

#include <string>
#include <vector>

namespace Ardel::test {

// Owns a freshly made VSTGUI object (which starts with one reference).
template <class T, class... Args>
VSTGUI::SharedPointer<T> ownedView (Args&&... args)
{
	return VSTGUI::SharedPointer<T> (new T (std::forward<Args> (args)...), false);
}

// What a control tells its listener, in order: "begin", "change 0.6", "end".
struct ListenerLog : VSTGUI::IControlListener
{
	void valueChanged (VSTGUI::CControl* control) override
	{
		events.push_back ("change " + std::to_string (control->getValue ()));
		changes.push_back (control->getValue ());
	}
	void controlBeginEdit (VSTGUI::CControl*) override { events.push_back ("begin"); }
	void controlEndEdit (VSTGUI::CControl*) override { events.push_back ("end"); }

	std::vector<std::string> events;
	std::vector<float> changes;
};

} // namespace Ardel::test
