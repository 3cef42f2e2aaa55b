// Stands in for VSTGUI's CParamDisplay: a control that shows its value as text.
#pragma once

#include "../ccolor.h"
#include "../cfont.h"
#include "ccontrol.h"
#include <functional>

namespace VSTGUI {

// Bit flags, combined with OR into the style. The drawing in cparamdisplay.cpp reads only
// kNoTextStyle, kNoDrawStyle and kNoFrame.
enum CParamDisplayStyle
{
	kShadowText = 1 << 0,
	k3DIn = 1 << 1,
	k3DOut = 1 << 2,
	kNoTextStyle = 1 << 3,
	kNoDrawStyle = 1 << 4,
	kRoundRectStyle = 1 << 5,
	kNoFrame = 1 << 6,
};

class CParamDisplay : public CControl
{
public:
	using ValueToStringFunction =
	    std::function<bool (float value, char utf8String[256], CParamDisplay* display)>;

	CParamDisplay (const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
	CParamDisplay (const CParamDisplay& other);
	~CParamDisplay () noexcept override;

	// A null font is ignored; any other font marks the view dirty.
	virtual void setFont (CFontRef fontID);
	CFontRef getFont () const { return fontID; }
	virtual void setFontColor (CColor color) { fontColor = color; }
	CColor getFontColor () const { return fontColor; }
	virtual void setBackColor (CColor color) { backColor = color; }
	CColor getBackColor () const { return backColor; }
	virtual void setFrameColor (CColor color) { frameColor = color; }
	CColor getFrameColor () const { return frameColor; }
	virtual void setHoriAlign (CHoriTxtAlign hAlign) { horiTxtAlign = hAlign; }
	CHoriTxtAlign getHoriAlign () const { return horiTxtAlign; }
	virtual void setTextInset (const CPoint& p) { textInset = p; }
	CPoint getTextInset () const { return textInset; }
	virtual void setStyle (int32_t val) { style = val; }
	int32_t getStyle () const { return style; }
	virtual void setPrecision (uint8_t precision) { valuePrecision = precision; }
	uint8_t getPrecision () const { return valuePrecision; }
	// Setting the function does not mark the view dirty.
	void setValueToStringFunction (const ValueToStringFunction& f) { valueToString = f; }

	void draw (CDrawContext* pContext) override;
	CBaseObject* newCopy () const override { return new CParamDisplay (*this); }

protected:
	virtual void drawBack (CDrawContext* pContext);
	virtual void drawPlatformText (CDrawContext* pContext, UTF8StringPtr string);

	// Writes into the 256-byte buffer and returns true to have that text shown; an empty function
	// or a false return falls back to numeric formatting.
	ValueToStringFunction valueToString;
	CHoriTxtAlign horiTxtAlign {kCenterText};
	int32_t style;
	// Decimal places for the numeric fallback only.
	uint8_t valuePrecision {2};
	// Holds one reference, which is released on setFont or in the destructor.
	CFontRef fontID {nullptr};
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kBlackCColor};
	CPoint textInset {0, 0};
};

} // namespace VSTGUI
