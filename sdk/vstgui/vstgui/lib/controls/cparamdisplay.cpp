// Stands in for VSTGUI's CParamDisplay implementation.
#include "cparamdisplay.h"
#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include <cstdio>

namespace VSTGUI {

// The control has no listener and tag -1. The default font is remembered here so that the
// destructor's forget is balanced.
CParamDisplay::CParamDisplay (const CRect& r, CBitmap* background, int32_t s)
: CControl (r, nullptr, -1, background), style (s), fontID (kNormalFont)
{
	fontID->remember ();
}

// The copy shares the font and holds its own reference to it.
CParamDisplay::CParamDisplay (const CParamDisplay& o)
: CControl (o)
, valueToString (o.valueToString)
, horiTxtAlign (o.horiTxtAlign)
, style (o.style)
, valuePrecision (o.valuePrecision)
, fontID (o.fontID)
, fontColor (o.fontColor)
, backColor (o.backColor)
, frameColor (o.frameColor)
, textInset (o.textInset)
{
	if (fontID)
		fontID->remember ();
}

CParamDisplay::~CParamDisplay () noexcept
{
	if (fontID)
		fontID->forget ();
}

void CParamDisplay::setFont (CFontRef font)
{
	if (!font)
		return;
	// Remembering before forgetting keeps the font alive when the same font is set again.
	font->remember ();
	if (fontID)
		fontID->forget ();
	fontID = font;
	setDirty (true);
}

void CParamDisplay::drawBack (CDrawContext* pContext)
{
	if (style & kNoDrawStyle)
		return;
	// A background bitmap replaces the back colour. The frame is drawn only when the view is not
	// transparent and kNoFrame is clear.
	if (getDrawBackground ())
		getDrawBackground ()->draw (pContext, getViewSize (), getBackOffset ());
	else if (!getTransparency ())
	{
		pContext->setFillColor (backColor);
		pContext->drawRect (getViewSize (), kDrawFilled);
	}
	if (!(style & kNoFrame) && !getTransparency ())
	{
		pContext->setLineWidth (1.);
		pContext->setFrameColor (frameColor);
		pContext->drawRect (getViewSize (), kDrawStroked);
	}
}

void CParamDisplay::drawPlatformText (CDrawContext* pContext, UTF8StringPtr string)
{
	// A null or empty string, or either no-text or no-draw style, draws no text.
	if (!string || !*string || (style & (kNoTextStyle | kNoDrawStyle)))
		return;
	CRect r (getViewSize ());
	r.inset (textInset);
	pContext->setFont (fontID);
	pContext->setFontColor (fontColor);
	pContext->drawString (string, r, horiTxtAlign);
}

void CParamDisplay::draw (CDrawContext* pContext)
{
	char text[256] = {0};
	// Without a function, or when it returns false, the value is printed with valuePrecision
	// decimals, so precision 2 turns 0.5 into "0.50".
	if (!valueToString || !valueToString (value, text, this))
		std::snprintf (text, sizeof (text), "%.*f", static_cast<int> (valuePrecision),
		               static_cast<double> (value));
	// Keeps the text terminated even when the function filled all 256 bytes.
	text[255] = 0;
	drawBack (pContext);
	drawPlatformText (pContext, text);
	setDirty (false);
}

} // namespace VSTGUI
