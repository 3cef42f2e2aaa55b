/*
 * Lets a VSTGUI UI description create LEDMeterView and SteppedKnob by class name, set their own
 * attributes from the description's text, and write those attributes back as text. Each creator
 * registers itself with UIViewFactory in its constructor. registerCustomViews keeps one static
 * instance of each, so registration happens once and the creators last as long as the module. The
 * factory calls create and then apply with the parsed attributes. getAttributeNames,
 * getAttributeType and getAttributeValue serve saving or editing a description, and all of them
 * use the same attribute-name strings.
 */
#include "viewcreators.h"

#include "ledmeterview.h"
#include "steppedknob.h"

#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewfactory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Ardel {

using namespace VSTGUI;

// Attribute keys as written in the UI description. apply reads these strings and getAttributeValue
// writes them, so a saved description reads back into the same fields.
const std::string kAttrNumSegments = "num-segments";
const std::string kAttrSegmentGap = "segment-gap";
const std::string kAttrHorizontal = "horizontal";
const std::string kAttrDbMin = "db-min";
const std::string kAttrDbMax = "db-max";
const std::string kAttrStepCount = "step-count";
const std::string kAttrCoarseStep = "coarse-step";

namespace {

// Shortest text that reads back as the same double. The first precision that reads back
// may still be long: -40 at one digit is "-4e+01", at two "-40".
std::string doubleText (double value)
{
	std::string best;
	// Every precision from 1 to 17 is tried, not only up to the first one that reads back.
	// Seventeen significant digits are enough for any finite double, so a finite value always
	// finds a match. A later text replaces the kept one only when it is strictly shorter, so a tie
	// keeps the lower precision.
	for (int precision = 1; precision <= 17; ++precision)
	{
		// The longest %.17g text, such as -1.2345678901234567e-308, is 24 characters, so 32 bytes
		// always hold it.
		char text[32];
		std::snprintf (text, sizeof (text), "%.*g", precision, value);
		if (std::strtod (text, nullptr) == value && (best.empty () || std::strlen (text) < best.size ()))
			best = text;
	}
	// best stays empty only when no precision reads back equal, as with NaN, which never compares
	// equal to itself. std::to_string then gives the text.
	return best.empty () ? std::to_string (value) : best;
}

} // namespace

// ---------------------------------------------------------------------------------------
LEDMeterViewCreator::LEDMeterViewCreator ()
{
	// The factory is given the creator by reference, so the creator must stay alive while the
	// factory can use it. registerCustomViews keeps it in a function-local static.
	UIViewFactory::registerViewCreator (*this);
}

// Never unregisters: the creator lives as long as the module.
LEDMeterViewCreator::~LEDMeterViewCreator () = default;

IdStringPtr LEDMeterViewCreator::getViewName () const { return "LEDMeterView"; }
// With CControl as the base, the factory also applies the CControl creator's attributes, such as
// the tag, to the meter.
IdStringPtr LEDMeterViewCreator::getBaseViewName () const { return "CControl"; }
UTF8StringPtr LEDMeterViewCreator::getDisplayName () const { return "LED Meter View"; }

CView* LEDMeterViewCreator::create (const UIAttributes&, const IUIDescription*) const
{
	return new LEDMeterView (CRect (0, 0, 20, 200));
}

bool LEDMeterViewCreator::apply (CView* view, const UIAttributes& attributes,
                                 const IUIDescription*) const
{
	// A view of another class returns false and no attribute is touched.
	auto* meter = dynamic_cast<LEDMeterView*> (view);
	if (!meter)
		return false;

	int32_t segments;
	// An attribute is written only when it is present and parses, so an absent one leaves the
	// meter's current value.
	if (attributes.getIntegerAttribute (kAttrNumSegments, segments))
		meter->numSegments = segments;
	double gap;
	if (attributes.getDoubleAttribute (kAttrSegmentGap, gap))
		meter->segmentGap = gap;
	bool horizontal;
	if (attributes.getBooleanAttribute (kAttrHorizontal, horizontal))
		meter->horizontal = horizontal;
	// The dB scale needs both ends; one alone keeps the scale the meter has.
	double dbMin, dbMax;
	if (attributes.getDoubleAttribute (kAttrDbMin, dbMin) &&
	    attributes.getDoubleAttribute (kAttrDbMax, dbMax))
	{
		meter->dbMin = dbMin;
		meter->dbMax = dbMax;
		// The scale is switched on only for a rising range. db-min -40 with db-max 0 gives dbScale
		// true. Equal or reversed ends are still stored, but the scale is switched off.
		meter->dbScale = dbMin < dbMax;
	}
	return true;
}

bool LEDMeterViewCreator::getAttributeNames (IViewCreator::StringList& attributeNames) const
{
	attributeNames.emplace_back (kAttrNumSegments);
	attributeNames.emplace_back (kAttrSegmentGap);
	attributeNames.emplace_back (kAttrHorizontal);
	attributeNames.emplace_back (kAttrDbMin);
	attributeNames.emplace_back (kAttrDbMax);
	return true;
}

IViewCreator::AttrType LEDMeterViewCreator::getAttributeType (const std::string& name) const
{
	// These types must match how apply parses each key. Any name other than the five keys is
	// unknown to this creator.
	if (name == kAttrNumSegments)
		return kIntegerType;
	if (name == kAttrSegmentGap || name == kAttrDbMin || name == kAttrDbMax)
		return kFloatType;
	if (name == kAttrHorizontal)
		return kBooleanType;
	return kUnknownType;
}

bool LEDMeterViewCreator::getAttributeValue (CView* view, const std::string& name,
                                             std::string& value, const IUIDescription*) const
{
	auto* meter = dynamic_cast<LEDMeterView*> (view);
	if (!meter)
		return false;
	// Doubles go through doubleText, so a dB end of -40 is written as "-40" rather than
	// std::to_string's "-40.000000". An unknown name returns false and leaves value as it was.
	if (name == kAttrNumSegments)
		value = std::to_string (meter->numSegments);
	else if (name == kAttrSegmentGap)
		value = doubleText (meter->segmentGap);
	else if (name == kAttrHorizontal)
		value = meter->horizontal ? "true" : "false";
	else if (name == kAttrDbMin)
		value = doubleText (meter->dbMin);
	else if (name == kAttrDbMax)
		value = doubleText (meter->dbMax);
	else
		return false;
	return true;
}

// ---------------------------------------------------------------------------------------
SteppedKnobCreator::SteppedKnobCreator ()
{
	UIViewFactory::registerViewCreator (*this);
}

SteppedKnobCreator::~SteppedKnobCreator () = default;

IdStringPtr SteppedKnobCreator::getViewName () const { return "SteppedKnob"; }
// With CAnimKnob as the base, the CAnimKnob creator's attributes also apply to the knob.
IdStringPtr SteppedKnobCreator::getBaseViewName () const { return "CAnimKnob"; }
UTF8StringPtr SteppedKnobCreator::getDisplayName () const { return "Stepped Knob"; }

CView* SteppedKnobCreator::create (const UIAttributes&, const IUIDescription*) const
{
	return new SteppedKnob (CRect (0, 0, 60, 60));
}

bool SteppedKnobCreator::apply (CView* view, const UIAttributes& attributes,
                                const IUIDescription*) const
{
	auto* knob = dynamic_cast<SteppedKnob*> (view);
	if (!knob)
		return false;
	int32_t value;
	// One variable serves both reads. Each setter runs only when its attribute is present and at
	// least 2, so 0, 1 or a negative number leaves the knob's current setting. step-count is
	// applied before coarse-step.
	if (attributes.getIntegerAttribute (kAttrStepCount, value) && value >= 2)
		knob->setStepCount (value);
	if (attributes.getIntegerAttribute (kAttrCoarseStep, value) && value >= 2)
		knob->setCoarseStep (value);
	return true;
}

bool SteppedKnobCreator::getAttributeNames (IViewCreator::StringList& attributeNames) const
{
	attributeNames.emplace_back (kAttrStepCount);
	attributeNames.emplace_back (kAttrCoarseStep);
	return true;
}

IViewCreator::AttrType SteppedKnobCreator::getAttributeType (const std::string& name) const
{
	if (name == kAttrStepCount || name == kAttrCoarseStep)
		return kIntegerType;
	return kUnknownType;
}

bool SteppedKnobCreator::getAttributeValue (CView* view, const std::string& name,
                                            std::string& value, const IUIDescription*) const
{
	auto* knob = dynamic_cast<SteppedKnob*> (view);
	if (!knob)
		return false;
	if (name == kAttrStepCount)
		value = std::to_string (knob->getStepCount ());
	else if (name == kAttrCoarseStep)
		value = std::to_string (knob->getCoarseStep ());
	else
		return false;
	return true;
}

// ---------------------------------------------------------------------------------------
void registerCustomViews ()
{
	// Function-local statics are built once, on the first call, and C++ makes that first
	// construction thread-safe. Each constructor registers its creator, so a later call registers
	// nothing.
	static LEDMeterViewCreator meterCreator;
	static SteppedKnobCreator knobCreator;
}

} // namespace Ardel
