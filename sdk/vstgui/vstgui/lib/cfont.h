// Stands in for VSTGUI's CFontDesc and the stock fonts.
#pragma once

#include "vstguifwd.h"
#include <string>

namespace VSTGUI {

class CFontDesc : public CBaseObject
{
public:
	// With every argument left out, the name is empty, the size is 0 and the style is 0.
	CFontDesc (const std::string& fontName = "", CCoord fontSize = 0., int32_t fontStyle = 0)
	: name (fontName), size (fontSize), style (fontStyle)
	{
	}
	CFontDesc (const CFontDesc& o) = default;

	const std::string& getName () const { return name; }
	CCoord getSize () const { return size; }
	int32_t getStyle () const { return style; }
	virtual void setName (const std::string& n) { name = n; }
	virtual void setSize (CCoord s) { size = s; }
	virtual void setStyle (int32_t s) { style = s; }

	// All three fields must match exactly. Sizes compare as floating values, so 12 equals 12.0 but
	// not 12.5.
	bool operator== (const CFontDesc& o) const
	{
		return name == o.name && size == o.size && style == o.style;
	}
	// Returns a new heap object made by the copy constructor; the caller owns it.
	CBaseObject* newCopy () const override { return new CFontDesc (*this); }

private:
	std::string name;
	CCoord size;
	int32_t style;
};

// Each constant is defined in cfont.cpp as the address of a static CFontDesc with a sans-serif or
// Symbol name.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

} // namespace VSTGUI
