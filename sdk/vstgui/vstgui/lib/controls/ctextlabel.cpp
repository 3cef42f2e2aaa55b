// Stands in for VSTGUI's CTextLabel implementation.
#include "ctextlabel.h"

namespace VSTGUI {

CTextLabel::CTextLabel (const CRect& r, UTF8StringPtr txt, CBitmap* background, const int32_t s)
: CParamDisplay (r, background, s), text (txt)
{
}

// Unchanged text does nothing; new text marks the view dirty and asks for a redraw.
void CTextLabel::setText (const UTF8String& txt)
{
	if (text == txt)
		return;
	text = txt;
	setDirty (true);
	invalid ();
}

void CTextLabel::draw (CDrawContext* pContext)
{
	drawBack (pContext);
	// The stored text is drawn as is; the value is not formatted.
	drawPlatformText (pContext, text);
	setDirty (false);
}

} // namespace VSTGUI
