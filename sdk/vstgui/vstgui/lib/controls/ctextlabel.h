// Stands in for VSTGUI's CTextLabel: a display of a fixed text.
#pragma once

#include "../cstring.h"
#include "cparamdisplay.h"

namespace VSTGUI {

class CTextLabel : public CParamDisplay
{
public:
	CTextLabel (const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr,
	            const int32_t style = 0);
	CTextLabel (const CTextLabel& other) = default;

	virtual void setText (const UTF8String& txt);
	virtual const UTF8String& getText () const { return text; }

	void draw (CDrawContext* pContext) override;
	CBaseObject* newCopy () const override { return new CTextLabel (*this); }

private:
	UTF8String text;
};

} // namespace VSTGUI
