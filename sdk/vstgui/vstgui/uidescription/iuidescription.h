// Stands in for VSTGUI's IUIDescription: what views and creators may ask of a UI description.
#pragma once

#include "../lib/ccolor.h"
#include "../lib/vstguifwd.h"
#include <string>

namespace VSTGUI {

class IUIDescription
{
public:
	virtual ~IUIDescription () noexcept = default;

	virtual CBitmap* getBitmap (UTF8StringPtr name) const = 0;
	virtual CFontRef getFont (UTF8StringPtr name) const = 0;
	/** A named colour, or a text "#RRGGBB" / "#RRGGBBAA". */
	virtual bool getColor (UTF8StringPtr name, CColor& color) const = 0;
	/** The tag of a named control tag, -1 when there is none. */
	virtual int32_t getTagForName (UTF8StringPtr name) const = 0;
	virtual IControlListener* getControlListener (UTF8StringPtr name) const = 0;
	virtual const IViewFactory* getViewFactory () const = 0;

	virtual UTF8StringPtr lookupColorName (const CColor& color) const = 0;
	virtual UTF8StringPtr lookupFontName (const CFontRef font) const = 0;
	virtual UTF8StringPtr lookupBitmapName (const CBitmap* bitmap) const = 0;
	virtual UTF8StringPtr lookupControlTagName (const int32_t tag) const = 0;

	static bool parseColor (const std::string& colorString, CColor& color);
};

} // namespace VSTGUI
