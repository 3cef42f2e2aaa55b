// Stands in for VSTGUI's stock view creators (uiviewcreator.cpp): CView, CViewContainer, CControl,
// CKnobBase, CAnimKnob, CParamDisplay and CTextLabel.
#include "../lib/cbitmap.h"
#include "../lib/cfont.h"
#include "../lib/controls/cknob.h"
#include "../lib/controls/ctextlabel.h"
#include "../lib/cviewcontainer.h"
#include "iuidescription.h"
#include "iviewcreator.h"
#include "uiattributes.h"
#include <cmath>
#include <cstdio>
#include <cstring>

namespace VSTGUI {

namespace {

// One row of a creator's attribute table: the name as it appears in the description and the type
// reported for it.
struct AttrDef
{
	const char* name;
	IViewCreator::AttrType type;
};

// Linear scan of the table; the first matching row wins. A name not in the table gives
// kUnknownType, which the factory takes as the cue to ask the base view's creator.
template <size_t N>
IViewCreator::AttrType typeOf (const AttrDef (&defs)[N], const std::string& name)
{
	for (auto& d : defs)
		if (name == d.name)
			return d.type;
	return IViewCreator::kUnknownType;
}

// Appends without clearing, so names from several creators pile up in one list as the factory
// walks from a view's creator to its bases.
template <size_t N>
void namesOf (const AttrDef (&defs)[N], IViewCreator::StringList& names)
{
	for (auto& d : defs)
		names.emplace_back (d.name);
}

// Every stock creator lists its attributes in one table, kAttrs, read from here.
template <class Self>
class StockCreator : public ViewCreatorAdapter
{
public:
	// Lists only this creator's own table and always reports success; inherited attributes come
	// from the base creators, which the factory asks in turn.
	bool getAttributeNames (StringList& names) const override
	{
		namesOf (Self::kAttrs, names);
		return true;
	}
	AttrType getAttributeType (const std::string& name) const override
	{
		return typeOf (Self::kAttrs, name);
	}
};

// Two lowercase hex digits per channel in red, green, blue, alpha order, so red 255, green 0, blue
// 128, alpha 255 gives "#ff0080ff". Nine characters plus the terminator fit the 16-byte buffer.
std::string colorToString (const CColor& c)
{
	char buffer[16];
	std::snprintf (buffer, sizeof (buffer), "#%02x%02x%02x%02x", c.red, c.green, c.blue, c.alpha);
	return buffer;
}

// With a description the text is resolved only through desc->getColor, with no fallback to parsing
// it here. Without one it is parsed as a colour literal. A missing attribute returns false and
// leaves color untouched, so callers keep their current colour.
bool getColor (const UIAttributes& attributes, const char* name, const IUIDescription* desc,
               CColor& color)
{
	auto* text = attributes.getAttributeValue (name);
	if (!text)
		return false;
	if (desc)
		return desc->getColor (text->c_str (), color);
	return IUIDescription::parseColor (*text, color);
}

// Writes the description's name for the colour when it has one, otherwise the hex form from
// colorToString.
std::string colorText (const CColor& c, const IUIDescription* desc)
{
	if (desc)
		if (auto* name = desc->lookupColorName (c))
			return name;
	return colorToString (c);
}

struct StockFont
{
	const char* name;
	const CFontRef* font;
};
// Stock fonts are matched before the description's own fonts, so a description font that uses one
// of these "~ " names is never reached through findFont.
const StockFont kStockFonts[] = {
    {"~ SystemFont", &kSystemFont},
    {"~ NormalFontVeryBig", &kNormalFontVeryBig},
    {"~ NormalFontBig", &kNormalFontBig},
    {"~ NormalFont", &kNormalFont},
    {"~ NormalFontSmall", &kNormalFontSmall},
    {"~ NormalFontSmaller", &kNormalFontSmaller},
    {"~ NormalFontVerySmall", &kNormalFontVerySmall},
    {"~ SymbolFont", &kSymbolFont},
};

// Returns nullptr when the name is not a stock font and there is no description to ask.
CFontRef findFont (const std::string& name, const IUIDescription* desc)
{
	for (auto& f : kStockFonts)
		if (name == f.name)
			return *f.font;
	return desc ? desc->getFont (name.c_str ()) : nullptr;
}

const char* boolText (bool b) { return b ? "true" : "false"; }

//------------------------------------------------------------------------
class CViewCreator : public StockCreator<CViewCreator>
{
public:
	static constexpr AttrDef kAttrs[] = {
	    {"origin", kPointType},        {"size", kPointType},     {"transparent", kBooleanType},
	    {"mouse-enabled", kBooleanType}, {"tooltip", kStringType}, {"bitmap", kBitmapType},
	};
	IdStringPtr getViewName () const override { return "CView"; }
	IdStringPtr getBaseViewName () const override { return nullptr; }
	UTF8StringPtr getDisplayName () const override { return "View"; }
	// Starts with an empty rectangle; the origin and size attributes applied by apply give the
	// view its geometry.
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CView (CRect (0, 0, 0, 0));
	}
	// Starts from the current rectangle, so a missing origin or size keeps the existing one. The
	// origin is moved before the size is set: with an empty view, origin "10, 20" and size "30,
	// 40" give left 10, top 20, right 40, bottom 60. The view and its mouseable area are updated
	// only when the rectangle actually changed.
	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* desc) const override
	{
		if (!view)
			return false;
		CRect r (view->getViewSize ());
		CPoint p;
		if (attributes.getPointAttribute ("origin", p))
			r.moveTo (p);
		if (attributes.getPointAttribute ("size", p))
			r.setSize (p);
		if (r != view->getViewSize ())
		{
			view->setViewSize (r, false);
			view->setMouseableArea (r);
		}
		bool b;
		if (attributes.getBooleanAttribute ("transparent", b))
			view->setTransparency (b);
		if (attributes.getBooleanAttribute ("mouse-enabled", b))
			view->setMouseEnabled (b);
		if (auto* tip = attributes.getAttributeValue ("tooltip"))
			view->setTooltipText (tip->c_str ());
		// A bitmap name needs a description to resolve it; an unknown name leaves the background
		// as it was.
		if (auto* name = attributes.getAttributeValue ("bitmap"); name && desc)
			if (auto* bitmap = desc->getBitmap (name->c_str ()))
				view->setBackground (bitmap);
		return true;
	}
	// Returns false for any name outside this table, so lookups for other attributes fail here.
	// Origin is written as "left, top" and size as "width, height".
	bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                        const IUIDescription* desc) const override
	{
		if (!view)
			return false;
		const CRect& r = view->getViewSize ();
		if (name == "origin")
			value = UIAttributes::doubleToString (r.left) + ", " + UIAttributes::doubleToString (r.top);
		else if (name == "size")
			value = UIAttributes::doubleToString (r.getWidth ()) + ", " +
			        UIAttributes::doubleToString (r.getHeight ());
		else if (name == "transparent")
			value = boolText (view->getTransparency ());
		else if (name == "mouse-enabled")
			value = boolText (view->getMouseEnabled ());
		else if (name == "tooltip")
		{
			uint32_t size = 0;
			if (!view->getAttributeSize (kCViewTooltipAttribute, size) || size == 0)
				return false;
			// The buffer has the reported size; assigning through c_str() stops at the first null
			// byte, so a stored terminator does not end up in value.
			std::string text (size, '\0');
			view->getAttribute (kCViewTooltipAttribute, size, &text[0], size);
			value = text.c_str ();
		}
		else if (name == "bitmap")
		{
			// Fails when there is no description, no background, or the background has no
			// registered name.
			auto* name2 = desc && view->getBackground () ? desc->lookupBitmapName (view->getBackground ())
			                                              : nullptr;
			if (!name2)
				return false;
			value = name2;
		}
		else
			return false;
		return true;
	}
};

//------------------------------------------------------------------------
class CViewContainerCreator : public StockCreator<CViewContainerCreator>
{
public:
	static constexpr AttrDef kAttrs[] = {{"background-color", kColorType}};
	IdStringPtr getViewName () const override { return "CViewContainer"; }
	IdStringPtr getBaseViewName () const override { return "CView"; }
	UTF8StringPtr getDisplayName () const override { return "View Container"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// The 100 by 100 default is replaced when the CView creator later applies a size
		// attribute.
		return new CViewContainer (CRect (0, 0, 100, 100));
	}
	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* desc) const override
	{
		auto* container = dynamic_cast<CViewContainer*> (view);
		if (!container)
			return false;
		CColor c;
		if (getColor (attributes, "background-color", desc, c))
			container->setBackgroundColor (c);
		return true;
	}
	bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                        const IUIDescription* desc) const override
	{
		auto* container = dynamic_cast<CViewContainer*> (view);
		if (!container || name != "background-color")
			return false;
		value = colorText (container->getBackgroundColor (), desc);
		return true;
	}
};

//------------------------------------------------------------------------
class CControlCreator : public StockCreator<CControlCreator>
{
public:
	static constexpr AttrDef kAttrs[] = {
	    {"control-tag", kTagType},       {"default-value", kFloatType},
	    {"min-value", kFloatType},       {"max-value", kFloatType},
	    {"wheel-inc-value", kFloatType}, {"background-offset", kPointType},
	};
	IdStringPtr getViewName () const override { return "CControl"; }
	IdStringPtr getBaseViewName () const override { return "CView"; }
	UTF8StringPtr getDisplayName () const override { return "Control"; }
	// Min and max are set before the default value, in that order. The tag text is first looked up
	// as a tag name in the description. A result of -1 means it was not found, and the text is
	// then parsed as an integer: "42" with no tag named "42" gives tag 42. Text that is neither
	// leaves the tag unchanged, and empty text is ignored.
	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* desc) const override
	{
		auto* control = dynamic_cast<CControl*> (view);
		if (!control)
			return false;
		double d;
		if (attributes.getDoubleAttribute ("min-value", d))
			control->setMin (static_cast<float> (d));
		if (attributes.getDoubleAttribute ("max-value", d))
			control->setMax (static_cast<float> (d));
		if (attributes.getDoubleAttribute ("default-value", d))
			control->setDefaultValue (static_cast<float> (d));
		if (attributes.getDoubleAttribute ("wheel-inc-value", d))
			control->setWheelInc (static_cast<float> (d));
		CPoint p;
		if (attributes.getPointAttribute ("background-offset", p))
			control->setBackOffset (p);
		if (auto* tagText = attributes.getAttributeValue ("control-tag"); tagText && !tagText->empty ())
		{
			int32_t tag = desc ? desc->getTagForName (tagText->c_str ()) : -1;
			if (tag != -1 || UIAttributes::stringToInteger (*tagText, tag))
				control->setTag (tag);
		}
		return true;
	}
	bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                        const IUIDescription* desc) const override
	{
		auto* control = dynamic_cast<CControl*> (view);
		if (!control)
			return false;
		if (name == "control-tag")
		{
			// Prefers the description's name for the tag and falls back to its decimal value.
			auto* tagName = desc ? desc->lookupControlTagName (control->getTag ()) : nullptr;
			value = tagName ? std::string (tagName) : std::to_string (control->getTag ());
		}
		else if (name == "default-value")
			value = UIAttributes::doubleToString (static_cast<double> (control->getDefaultValue ()));
		else if (name == "min-value")
			value = UIAttributes::doubleToString (static_cast<double> (control->getMin ()));
		else if (name == "max-value")
			value = UIAttributes::doubleToString (static_cast<double> (control->getMax ()));
		else if (name == "wheel-inc-value")
			value = UIAttributes::doubleToString (static_cast<double> (control->getWheelInc ()));
		else if (name == "background-offset")
			value = UIAttributes::doubleToString (control->getBackOffset ().x) + ", " +
			        UIAttributes::doubleToString (control->getBackOffset ().y);
		else
			return false;
		return true;
	}
};

//------------------------------------------------------------------------
// Angles are written in degrees and held in radians.
constexpr double kDegToRad = 3.14159265358979323846 / 180.;

// The knob logic sits in static helpers because CAnimKnob's creator names CControl as its base, so
// the factory's base chain never reaches this creator for an animation knob; CAnimKnobCreator
// calls these helpers directly instead.
class CKnobBaseCreator : public StockCreator<CKnobBaseCreator>
{
public:
	static constexpr AttrDef kAttrs[] = {
	    {"angle-start", kFloatType},
	    {"angle-range", kFloatType},
	    {"value-inset", kFloatType},
	    {"zoom-factor", kFloatType},
	};
	IdStringPtr getViewName () const override { return "CKnobBase"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	UTF8StringPtr getDisplayName () const override { return "Knob Base"; }

	// Angles are converted from degrees to radians before they are stored, so 90 becomes about
	// 1.5708. value-inset is passed on without conversion or narrowing.
	static bool applyKnob (CView* view, const UIAttributes& attributes)
	{
		auto* knob = dynamic_cast<CKnobBase*> (view);
		if (!knob)
			return false;
		double d;
		if (attributes.getDoubleAttribute ("angle-start", d))
			knob->setStartAngle (static_cast<float> (d * kDegToRad));
		if (attributes.getDoubleAttribute ("angle-range", d))
			knob->setRangeAngle (static_cast<float> (d * kDegToRad));
		if (attributes.getDoubleAttribute ("value-inset", d))
			knob->setInsetValue (d);
		if (attributes.getDoubleAttribute ("zoom-factor", d))
			knob->setZoomFactor (static_cast<float> (d));
		return true;
	}
	// Returns false for names outside the knob attributes, which lets a caller fall through to the
	// next creator.
	static bool knobValue (CView* view, const std::string& name, std::string& value)
	{
		auto* knob = dynamic_cast<CKnobBase*> (view);
		if (!knob)
			return false;
		// degrees from single-precision radians: five digits, so 120 reads back as 120
		if (name == "angle-start")
			value = UIAttributes::doubleToString (static_cast<double> (knob->getStartAngle ()) / kDegToRad, 5);
		else if (name == "angle-range")
			value = UIAttributes::doubleToString (static_cast<double> (knob->getRangeAngle ()) / kDegToRad, 5);
		else if (name == "value-inset")
			value = UIAttributes::doubleToString (knob->getInsetValue ());
		else if (name == "zoom-factor")
			value = UIAttributes::doubleToString (static_cast<double> (knob->getZoomFactor ()));
		else
			return false;
		return true;
	}

	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		return applyKnob (view, attributes);
	}
	bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                        const IUIDescription*) const override
	{
		return knobValue (view, name, value);
	}
};

//------------------------------------------------------------------------
class CAnimKnobCreator : public StockCreator<CAnimKnobCreator>
{
public:
	// Repeats the knob attributes because CKnobBase is not on this creator's base chain. The two
	// deprecated attributes exist only when VSTGUI_ENABLE_DEPRECATED_METHODS is set.
	static constexpr AttrDef kAttrs[] = {
	    {"angle-start", kFloatType},        {"angle-range", kFloatType},
	    {"value-inset", kFloatType},        {"zoom-factor", kFloatType},
	    {"inverse-bitmap", kBooleanType},
#if VSTGUI_ENABLE_DEPRECATED_METHODS
	    {"height-of-one-image", kIntegerType}, {"sub-pixmaps", kIntegerType},
#endif
	};
	IdStringPtr getViewName () const override { return "CAnimKnob"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	UTF8StringPtr getDisplayName () const override { return "Animation Knob"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// Starts with an empty rectangle, no listener, tag -1 and no bitmap; attributes and the
		// CControl and CView creators fill these in.
		return new CAnimKnob (CRect (0, 0, 0, 0), nullptr, -1, nullptr);
	}
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		auto* knob = dynamic_cast<CAnimKnob*> (view);
		if (!knob)
			return false;
		// The helper's result is not checked; this view has already passed the CAnimKnob cast
		// above.
		CKnobBaseCreator::applyKnob (view, attributes);
		bool b;
		if (attributes.getBooleanAttribute ("inverse-bitmap", b))
			knob->setInverseBitmap (b);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
		double d;
		// Negative values are ignored and leave the knob's current settings.
		if (attributes.getDoubleAttribute ("height-of-one-image", d) && d >= 0.)
			knob->setHeightOfOneImage (d);
		int32_t i;
		if (attributes.getIntegerAttribute ("sub-pixmaps", i) && i >= 0)
			knob->setNumSubPixmaps (i);
#endif
		return true;
	}
	bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                        const IUIDescription*) const override
	{
		auto* knob = dynamic_cast<CAnimKnob*> (view);
		if (!knob)
			return false;
		// Names other than its own fall back to the shared knob helper, so angle, inset and zoom
		// are readable on an animation knob even though CKnobBase is not in its chain.
		if (name == "inverse-bitmap")
			value = boolText (knob->getInverseBitmap ());
#if VSTGUI_ENABLE_DEPRECATED_METHODS
		else if (name == "height-of-one-image")
			value = UIAttributes::doubleToString (knob->getHeightOfOneImage ());
		else if (name == "sub-pixmaps")
			value = std::to_string (knob->getNumSubPixmaps ());
#endif
		else
			return CKnobBaseCreator::knobValue (view, name, value);
		return true;
	}
};

//------------------------------------------------------------------------
class CParamDisplayCreator : public StockCreator<CParamDisplayCreator>
{
public:
	static constexpr AttrDef kAttrs[] = {
	    {"font", kFontType},         {"font-color", kColorType},     {"back-color", kColorType},
	    {"frame-color", kColorType}, {"text-alignment", kListType},  {"style-no-frame", kBooleanType},
	};
	IdStringPtr getViewName () const override { return "CParamDisplay"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	UTF8StringPtr getDisplayName () const override { return "Parameter Display"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// The 100 by 20 default is replaced by the CView size attribute when one is given.
		return new CParamDisplay (CRect (0, 0, 100, 20));
	}
	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* desc) const override
	{
		auto* display = dynamic_cast<CParamDisplay*> (view);
		if (!display)
			return false;
		// A font name that matches neither a stock font nor a description font leaves the current
		// font.
		if (auto* fontName = attributes.getAttributeValue ("font"))
			if (auto* font = findFont (*fontName, desc))
				display->setFont (font);
		CColor c;
		if (getColor (attributes, "font-color", desc, c))
			display->setFontColor (c);
		if (getColor (attributes, "back-color", desc, c))
			display->setBackColor (c);
		if (getColor (attributes, "frame-color", desc, c))
			display->setFrameColor (c);
		// Only "left", "center" and "right" are recognised; any other value leaves the alignment
		// unchanged.
		if (auto* align = attributes.getAttributeValue ("text-alignment"))
		{
			if (*align == "left")
				display->setHoriAlign (kLeftText);
			else if (*align == "center")
				display->setHoriAlign (kCenterText);
			else if (*align == "right")
				display->setHoriAlign (kRightText);
		}
		bool b;
		// Sets or clears only the kNoFrame bit and keeps every other style bit.
		if (attributes.getBooleanAttribute ("style-no-frame", b))
			display->setStyle (b ? (display->getStyle () | kNoFrame) : (display->getStyle () & ~kNoFrame));
		return true;
	}
	// The pointers added refer to function-local static strings, so they stay valid after the call
	// returns.
	bool getPossibleListValues (const std::string& name, ConstStringPtrList& values) const override
	{
		if (name != "text-alignment")
			return false;
		static const std::string kValues[] = {"left", "center", "right"};
		for (auto& v : kValues)
			values.push_back (&v);
		return true;
	}
	// Font refs are compared by pointer identity against the stock fonts first, then passed to the
	// description for a name. Any alignment other than left or right is reported as "center".
	bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                        const IUIDescription* desc) const override
	{
		auto* display = dynamic_cast<CParamDisplay*> (view);
		if (!display)
			return false;
		if (name == "font")
		{
			for (auto& f : kStockFonts)
				if (*f.font == display->getFont ())
				{
					value = f.name;
					return true;
				}
			auto* fontName = desc ? desc->lookupFontName (display->getFont ()) : nullptr;
			if (!fontName)
				return false;
			value = fontName;
		}
		else if (name == "font-color")
			value = colorText (display->getFontColor (), desc);
		else if (name == "back-color")
			value = colorText (display->getBackColor (), desc);
		else if (name == "frame-color")
			value = colorText (display->getFrameColor (), desc);
		else if (name == "text-alignment")
			value = display->getHoriAlign () == kLeftText
			            ? "left"
			            : (display->getHoriAlign () == kRightText ? "right" : "center");
		else if (name == "style-no-frame")
			value = boolText ((display->getStyle () & kNoFrame) != 0);
		else
			return false;
		return true;
	}
};

//------------------------------------------------------------------------
class CTextLabelCreator : public StockCreator<CTextLabelCreator>
{
public:
	// Only the title is handled here; font, colours and alignment come from the CParamDisplay
	// creator named as its base.
	static constexpr AttrDef kAttrs[] = {{"title", kStringType}};
	IdStringPtr getViewName () const override { return "CTextLabel"; }
	IdStringPtr getBaseViewName () const override { return "CParamDisplay"; }
	UTF8StringPtr getDisplayName () const override { return "Label"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// The 100 by 20 default is replaced by the CView size attribute when one is given.
		return new CTextLabel (CRect (0, 0, 100, 20));
	}
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		auto* label = dynamic_cast<CTextLabel*> (view);
		if (!label)
			return false;
		if (auto* title = attributes.getAttributeValue ("title"))
			label->setText (*title);
		return true;
	}
	bool getAttributeValue (CView* view, const std::string& name, std::string& value,
	                        const IUIDescription*) const override
	{
		auto* label = dynamic_cast<CTextLabel*> (view);
		if (!label || name != "title")
			return false;
		value = label->getText ().getString ();
		return true;
	}
};

} // namespace

// The creators are function-local statics, built on the first call and kept until program exit, so
// the references passed to add stay valid. Each call hands all seven to add in this order.
void registerStockViewCreators (void (*add) (const IViewCreator&))
{
	static const CViewCreator view;
	static const CViewContainerCreator container;
	static const CControlCreator control;
	static const CKnobBaseCreator knobBase;
	static const CAnimKnobCreator animKnob;
	static const CParamDisplayCreator paramDisplay;
	static const CTextLabelCreator textLabel;
	for (const IViewCreator* c : std::initializer_list<const IViewCreator*> {
	         &view, &container, &control, &knobBase, &animKnob, &paramDisplay, &textLabel})
		add (*c);
}

} // namespace VSTGUI
