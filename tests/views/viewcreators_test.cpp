/*
 * Checks the view creators that registerCustomViews adds for LEDMeterView and SteppedKnob: their
 * names and default views, how apply parses attribute text and when it skips it, that each creator
 * acts only on its own class, and how values are reported back as text. The Creators fixture
 * registers first, then looks the creators up by name; build runs a whole UI description element
 * through UIViewFactory so the base classes' creators apply as well.
 */
#include "viewcreators.h"

#include "ledmeterview.h"
#include "recorder.h"
#include "steppedknob.h"

#include "vstgui/lib/controls/cknob.h"
#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewfactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace Ardel {
namespace {

using namespace VSTGUI;

struct Creators : ::testing::Test
{
	// Registered before the members below look the creators up.
	const bool registered = (registerCustomViews (), true);

	static const IViewCreator& creator (const char* name)
	{
		// A missing creator fails the test with its name.
		const IViewCreator* c = UIViewFactory::getViewCreator (name);
		EXPECT_NE (c, nullptr) << name;
		return *c;
	}
	// The map hands over its entries in key order, one setAttribute each.
	static UIAttributes attributes (const std::map<std::string, std::string>& values)
	{
		UIAttributes a;
		for (const auto& [name, value] : values)
			a.setAttribute (name, value);
		return a;
	}
	// A view built by the factory from the attributes of one UI description element.
	template <class T>
	static SharedPointer<T> build (std::map<std::string, std::string> values)
	{
		UIViewFactory factory;
		CView* view = factory.createView (attributes (values), nullptr);
		SharedPointer<T> typed (dynamic_cast<T*> (view), false);
		if (view && !typed)
			view->forget ();
		return typed;
	}

	// These references stay valid across re-registration, as RegisteringAgainChangesNothing
	// checks.
	const IViewCreator& meterCreator {creator ("LEDMeterView")};
	const IViewCreator& knobCreator {creator ("SteppedKnob")};
};

TEST_F (Creators, NamesAndDefaultViews)
{
	EXPECT_STREQ (meterCreator.getViewName (), "LEDMeterView");
	EXPECT_STREQ (meterCreator.getBaseViewName (), "CControl");
	EXPECT_STREQ (meterCreator.getDisplayName (), "LED Meter View");
	EXPECT_STREQ (knobCreator.getViewName (), "SteppedKnob");
	EXPECT_STREQ (knobCreator.getBaseViewName (), "CAnimKnob");
	EXPECT_STREQ (knobCreator.getDisplayName (), "Stepped Knob");

	UIAttributes none;
	SharedPointer<CView> meter (meterCreator.create (none, nullptr), false);
	ASSERT_NE (dynamic_cast<LEDMeterView*> (meter.get ()), nullptr);
	EXPECT_EQ (meter->getViewSize (), CRect (0, 0, 20, 200));
	SharedPointer<CView> knob (knobCreator.create (none, nullptr), false);
	ASSERT_NE (dynamic_cast<SteppedKnob*> (knob.get ()), nullptr);
	EXPECT_EQ (knob->getViewSize (), CRect (0, 0, 60, 60));
}

TEST_F (Creators, RegisteringAgainChangesNothing)
{
	// Repeated registration keeps the same creator objects, and lookup is case-sensitive:
	// "steppedknob" finds nothing.
	registerCustomViews ();
	registerCustomViews ();
	EXPECT_EQ (&creator ("LEDMeterView"), &meterCreator);
	EXPECT_EQ (&creator ("SteppedKnob"), &knobCreator);
	EXPECT_EQ (UIViewFactory::getViewCreator ("steppedknob"), nullptr);
}

TEST_F (Creators, MeterAttributes)
{
	struct Case
	{
		std::map<std::string, std::string> given;
		int32_t segments; double gap; bool horizontal; bool db; double dbMin; double dbMax;
	};
	// Defaults are 12 segments, gap 2, horizontal, no dB scale and -48..18 dB. Zero segments and a
	// negative gap are stored as given. The scale turns on only when both dB ends are given with
	// min below max; one end alone changes neither, equal or reversed ends are stored with the
	// scale off, and an end that fails to parse leaves both at their defaults. Unparsable values
	// and wrongly cased names are skipped while apply still returns true.
	const Case cases[] = {
	    {{}, 12, 2.0, true, false, -48.0, 18.0},
	    {{{"num-segments", "21"}, {"segment-gap", "1.5"}, {"horizontal", "false"}}, 21, 1.5, false, false, -48.0, 18.0},
	    {{{"num-segments", "0"}, {"segment-gap", "-3"}}, 0, -3.0, true, false, -48.0, 18.0},
	    {{{"db-min", "-60"}}, 12, 2.0, true, false, -48.0, 18.0},
	    {{{"db-max", "6"}}, 12, 2.0, true, false, -48.0, 18.0},
	    {{{"db-min", "-60"}, {"db-max", "6"}}, 12, 2.0, true, true, -60.0, 6.0},
	    {{{"db-min", "0"}, {"db-max", "0"}}, 12, 2.0, true, false, 0.0, 0.0},
	    {{{"db-min", "10"}, {"db-max", "-10"}}, 12, 2.0, true, false, 10.0, -10.0},
	    {{{"db-min", "low"}, {"db-max", "6"}}, 12, 2.0, true, false, -48.0, 18.0},
	    {{{"num-segments", "many"}, {"horizontal", "sideways"}}, 12, 2.0, true, false, -48.0, 18.0},
	    {{{"Num-Segments", "30"}}, 12, 2.0, true, false, -48.0, 18.0},
	};
	for (const Case& c : cases)
	{
		auto meter = makeOwned<LEDMeterView> (CRect (0, 0, 20, 200));
		EXPECT_TRUE (meterCreator.apply (meter, attributes (c.given), nullptr));
		EXPECT_EQ (meter->numSegments, c.segments);
		EXPECT_EQ (meter->segmentGap, c.gap);
		EXPECT_EQ (meter->horizontal, c.horizontal);
		EXPECT_EQ (meter->dbScale, c.db);
		EXPECT_EQ (meter->dbMin, c.dbMin);
		EXPECT_EQ (meter->dbMax, c.dbMax);
	}
}

TEST_F (Creators, KnobAttributes)
{
	struct Case { std::map<std::string, std::string> given; int32_t steps; int32_t coarse; };
	// Unlike setStepCount, which raises counts below 2 to 2, apply skips a count below 2 and keeps
	// 11; text that is not a whole number is skipped too, as are coarse steps of 1 or less.
	const Case cases[] = {
	    {{}, 11, 1},
	    {{{"step-count", "1"}}, 11, 1},
	    {{{"step-count", "0"}}, 11, 1},
	    {{{"step-count", "2"}}, 2, 1},
	    {{{"step-count", "65"}, {"coarse-step", "4"}}, 65, 4},
	    {{{"coarse-step", "-3"}}, 11, 1},
	    {{{"step-count", "sixty"}}, 11, 1},
	    {{{"step-count", "6.5"}}, 11, 1},
	};
	for (const Case& c : cases)
	{
		auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
		EXPECT_TRUE (knobCreator.apply (knob, attributes (c.given), nullptr));
		EXPECT_EQ (knob->getStepCount (), c.steps);
		EXPECT_EQ (knob->getCoarseStep (), c.coarse);
	}

	auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
	knobCreator.apply (knob, attributes ({{"coarse-step", "4"}}), nullptr);
	knobCreator.apply (knob, attributes ({{"coarse-step", "1"}}), nullptr);
	EXPECT_EQ (knob->getCoarseStep (), 4); // 1 is ignored, not applied
}

TEST_F (Creators, ApplyOnlyToTheirOwnClass)
{
	auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
	auto meter = makeOwned<LEDMeterView> (CRect (0, 0, 20, 200));
	auto plain = makeOwned<CAnimKnob> (CRect (0, 0, 60, 60), nullptr, 0, nullptr);
	EXPECT_FALSE (meterCreator.apply (knob, attributes ({{"num-segments", "3"}}), nullptr));
	EXPECT_FALSE (meterCreator.apply (nullptr, attributes ({{"num-segments", "3"}}), nullptr));
	EXPECT_FALSE (knobCreator.apply (meter, attributes ({{"step-count", "3"}}), nullptr));
	EXPECT_FALSE (knobCreator.apply (plain, attributes ({{"step-count", "3"}}), nullptr));
	EXPECT_FALSE (knobCreator.apply (nullptr, attributes ({{"step-count", "3"}}), nullptr));
	EXPECT_EQ (meter->numSegments, 12);
	EXPECT_EQ (knob->getStepCount (), 11);

	std::string text = "untouched";
	EXPECT_FALSE (knobCreator.getAttributeValue (meter, "step-count", text, nullptr));
	EXPECT_FALSE (knobCreator.getAttributeValue (nullptr, "step-count", text, nullptr));
	EXPECT_FALSE (meterCreator.getAttributeValue (knob, "num-segments", text, nullptr));
	EXPECT_FALSE (meterCreator.getAttributeValue (nullptr, "num-segments", text, nullptr));
	EXPECT_EQ (text, "untouched");
}

TEST_F (Creators, AttributeNamesAndTypes)
{
	// getAttributeNames appends after what the list already holds: the meter's five names, then
	// the knob's two, in this order.
	IViewCreator::StringList names {"already there"};
	EXPECT_TRUE (meterCreator.getAttributeNames (names));
	EXPECT_TRUE (knobCreator.getAttributeNames (names));
	EXPECT_EQ (names, (IViewCreator::StringList {"already there", "num-segments", "segment-gap",
	                                             "horizontal", "db-min", "db-max", "step-count",
	                                             "coarse-step"}));

	struct Case { const IViewCreator* creator; const char* name; IViewCreator::AttrType type; };
	// Types are found by exact name only; another creator's names, base attributes such as size
	// and the empty name are unknown.
	const Case cases[] = {
	    {&meterCreator, "num-segments", IViewCreator::kIntegerType},
	    {&meterCreator, "segment-gap", IViewCreator::kFloatType},
	    {&meterCreator, "horizontal", IViewCreator::kBooleanType},
	    {&meterCreator, "db-min", IViewCreator::kFloatType},
	    {&meterCreator, "db-max", IViewCreator::kFloatType},
	    {&meterCreator, "Num-Segments", IViewCreator::kUnknownType},
	    {&meterCreator, "size", IViewCreator::kUnknownType},
	    {&meterCreator, "step-count", IViewCreator::kUnknownType},
	    {&knobCreator, "step-count", IViewCreator::kIntegerType},
	    {&knobCreator, "coarse-step", IViewCreator::kIntegerType},
	    {&knobCreator, "num-segments", IViewCreator::kUnknownType},
	    {&knobCreator, "", IViewCreator::kUnknownType},
	};
	for (const Case& c : cases)
		EXPECT_EQ (c.creator->getAttributeType (c.name), c.type) << c.name;

	// Neither creator offers a value range or a list of possible values.
	double lo, hi;
	IViewCreator::ConstStringPtrList list;
	EXPECT_FALSE (knobCreator.getAttributeValueRange ("step-count", lo, hi));
	EXPECT_FALSE (meterCreator.getPossibleListValues ("horizontal", list));
}

TEST_F (Creators, KnobAttributeValues)
{
	auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
	// A successful read replaces whatever the string held with the integer text; a failed one
	// leaves it as it was.
	std::string text = "junk";
	EXPECT_TRUE (knobCreator.getAttributeValue (knob, "step-count", text, nullptr));
	EXPECT_EQ (text, "11");
	EXPECT_TRUE (knobCreator.getAttributeValue (knob, "coarse-step", text, nullptr));
	EXPECT_EQ (text, "1");
	knob->setStepCount (65);
	knob->setCoarseStep (4);
	EXPECT_TRUE (knobCreator.getAttributeValue (knob, "step-count", text, nullptr));
	EXPECT_EQ (text, "65");
	text = "kept";
	EXPECT_FALSE (knobCreator.getAttributeValue (knob, "Step-Count", text, nullptr));
	EXPECT_FALSE (knobCreator.getAttributeValue (knob, "size", text, nullptr));
	EXPECT_EQ (text, "kept");
}

// What the meter reports reads back through apply as the same settings.
TEST_F (Creators, MeterAttributeValuesReadBack)
{
	// There is no db-scale attribute, so the fresh meter gets its scale back only because both dB
	// ends are reported with min below max.
	auto meter = makeOwned<LEDMeterView> (CRect (0, 0, 12, 187));
	meterCreator.apply (meter, attributes ({{"num-segments", "21"}, {"segment-gap", "0.1"},
	                                        {"horizontal", "false"}, {"db-min", "-40.25"},
	                                        {"db-max", "0"}}), nullptr);
	UIAttributes reported;
	IViewCreator::StringList names;
	meterCreator.getAttributeNames (names);
	for (const std::string& name : names)
	{
		std::string text;
		ASSERT_TRUE (meterCreator.getAttributeValue (meter, name, text, nullptr)) << name;
		reported.setAttribute (name, text);
	}
	// Booleans come back as true or false, integers without a decimal point.
	EXPECT_EQ (*reported.getAttributeValue ("horizontal"), "false");
	EXPECT_EQ (*reported.getAttributeValue ("num-segments"), "21");

	auto again = makeOwned<LEDMeterView> (CRect (0, 0, 12, 187));
	meterCreator.apply (again, reported, nullptr);
	EXPECT_EQ (again->numSegments, 21);
	EXPECT_EQ (again->segmentGap, 0.1);
	EXPECT_FALSE (again->horizontal);
	EXPECT_TRUE (again->dbScale);
	EXPECT_EQ (again->dbMin, -40.25);
	EXPECT_EQ (again->dbMax, 0.0);

	std::string text = "kept";
	EXPECT_FALSE (meterCreator.getAttributeValue (meter, "db-scale", text, nullptr));
	EXPECT_EQ (text, "kept");
}

// The numbers come back as a person would write them in the UI description.
TEST_F (Creators, MeterNumbersAreReportedInTheirShortestText)
{
	struct Case { double value; const char* text; };
	// Each text must read back through strtod as the same double: whole numbers drop the decimal
	// point, 0.1 stays short, very small and large numbers take exponent form with two exponent
	// digits, and 2/3 needs sixteen digits.
	const Case cases[] = {{-40.0, "-40"},   {0.5, "0.5"},    {-37.5, "-37.5"}, {0.1, "0.1"},
	                      {400.0, "400"},   {-40.25, "-40.25"}, {1e-7, "1e-07"}, {1e21, "1e+21"},
	                      {2.0 / 3.0, "0.6666666666666666"}};
	auto meter = makeOwned<LEDMeterView> (CRect (0, 0, 12, 187));
	for (const Case& c : cases)
	{
		meter->dbMin = c.value;
		// Both float attributes share one formatting, so each case is checked on both.
		meter->segmentGap = c.value;
		for (const char* name : {"db-min", "segment-gap"})
		{
			std::string text;
			ASSERT_TRUE (meterCreator.getAttributeValue (meter, name, text, nullptr)) << name;
			EXPECT_EQ (text, c.text) << name;
			EXPECT_EQ (std::strtod (text.c_str (), nullptr), c.value) << name;
		}
	}
}

TEST_F (Creators, FactoryAppliesOwnAttributesThenTheBaseChain)
{
	// The knob's own step-count applies, then the base creators: the film-strip knob's
	// inverse-bitmap, the view's origin and size giving 10, 20 to 74, 84, and the control's tag
	// and wheel increment. Step count 5 alone would set the increment to 1 / 4 = 0.25.
	auto knob = build<SteppedKnob> ({{"class", "SteppedKnob"}, {"step-count", "5"},
	                                 {"inverse-bitmap", "true"}, {"origin", "10, 20"},
	                                 {"size", "64, 64"}, {"control-tag", "7"},
	                                 {"wheel-inc-value", "0.5"}});
	ASSERT_NE (knob, nullptr);
	EXPECT_EQ (knob->getStepCount (), 5);
	EXPECT_TRUE (knob->getInverseBitmap ());
	EXPECT_EQ (knob->getViewSize (), CRect (10, 20, 74, 84));
	EXPECT_EQ (knob->getTag (), 7);
	// The control's own creator comes after the knob's and replaces its wheel increment.
	EXPECT_EQ (knob->getWheelInc (), 0.5f);

	UIViewFactory factory;
	// The factory reports the registered name and reads step-count back through the knob's
	// creator.
	EXPECT_STREQ (UIViewFactory::getViewName (knob), "SteppedKnob");
	std::string text;
	EXPECT_TRUE (factory.getAttributeValue (knob, "step-count", text, nullptr));
	EXPECT_EQ (text, "5");

	// With no size the meter keeps its default 20 by 200; settings other than the dB ends keep
	// their defaults, and both ends given turn the scale on.
	auto meter = build<LEDMeterView> ({{"class", "LEDMeterView"}, {"control-tag", "12"},
	                                   {"db-min", "-40"}, {"db-max", "0"}});
	ASSERT_NE (meter, nullptr);
	EXPECT_EQ (meter->getViewSize (), CRect (0, 0, 20, 200));
	EXPECT_EQ (meter->getTag (), 12);
	EXPECT_TRUE (meter->dbScale);
	EXPECT_EQ (meter->numSegments, 12);
	EXPECT_TRUE (meter->horizontal);
}

} // namespace
} // namespace Ardel
