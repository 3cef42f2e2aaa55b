// Stands in for VSTGUI's IController: what a UI description asks while it builds views.
#pragma once

#include "../lib/controls/icontrollistener.h"
#include "../lib/vstguifwd.h"

namespace VSTGUI {

class IController : public IControlListener
{
public:
	void valueChanged (CControl* /*pControl*/) override {}
	int32_t controlModifierClicked (CControl* /*pControl*/, CButtonState /*button*/) override
	{
		return 0;
	}
	void controlBeginEdit (CControl* /*pControl*/) override {}
	void controlEndEdit (CControl* /*pControl*/) override {}
	void controlTagWillChange (CControl* /*pControl*/) override {}
	void controlTagDidChange (CControl* /*pControl*/) override {}

	/** The listener of the controls whose control tag has this name. */
	virtual IControlListener* getControlListener (UTF8StringPtr /*controlTagName*/) { return this; }
};

} // namespace VSTGUI
