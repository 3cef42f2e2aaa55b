// The view factory: creators by name, create then apply along the base names.
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewfactory.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// What the other creators had done when this one applied its own attribute.
struct Seen
{
	// Filled in by apply. The defaults below differ from what apply is expected to record, so each
	// expectation can only pass on a real read of the knob.
	CRect size;
	int32_t tag {0};
	// Starts true, so the false that the first test expects can only come from reading the knob.
	bool inverse {true};
	int applies {0};
};

// A CAnimKnob with a fixed 60x60 rect, tag -1 and no bitmap. steps starts at 11, so a value of 7
// proves the "steps" attribute was read.
class StripKnob : public CAnimKnob
{
public:
	StripKnob () : CAnimKnob (CRect (0, 0, 60, 60), nullptr, -1, nullptr) {}
	int32_t steps {11};
};

// Registers itself with the factory on construction and unregisters on destruction. The creator
// object's scope therefore decides how long the factory can build its view name.
class StripKnobCreator : public ViewCreatorAdapter
{
public:
	explicit StripKnobCreator (const char* viewName, const char* baseName, bool accept)
	: name (viewName), base (baseName), accepts (accept)
	{
		UIViewFactory::registerViewCreator (*this);
	}
	~StripKnobCreator () override { UIViewFactory::unregisterViewCreator (*this); }

	IdStringPtr getViewName () const override { return name; }
	IdStringPtr getBaseViewName () const override { return base; }
	CView* create (const UIAttributes&, const IUIDescription*) const override { return new StripKnob; }
	// Records the knob's state before reading anything itself, then reads "steps" and sets tag 5.
	// The first test expects the base to replace that tag with 9, which shows the bases run after
	// this. When accepts is false it returns before recording, and the second test expects no base
	// attributes on the view then.
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		auto* knob = dynamic_cast<StripKnob*> (view);
		if (!knob || !accepts)
			return false;
		seen.size = knob->getViewSize ();
		seen.tag = knob->getTag ();
		seen.inverse = knob->getInverseBitmap ();
		++seen.applies;
		attributes.getIntegerAttribute ("steps", knob->steps);
		knob->setTag (5);
		return true;
	}
	// Answers only "steps" and returns false for every other name. The first test still reads
	// "size" and "inverse-bitmap", which must then come from the base creators.
	bool getAttributeValue (CView* view, const std::string& attr, std::string& value,
	                        const IUIDescription*) const override
	{
		auto* knob = dynamic_cast<StripKnob*> (view);
		if (!knob || attr != "steps")
			return false;
		value = std::to_string (knob->steps);
		return true;
	}

	// Mutable because apply is const but still has to record what it saw.
	mutable Seen seen;

private:
	const char* name;
	const char* base;
	bool accepts;
};

// With origin 10, 20 and size 30, 40, the expected view rect is (10, 20, 40, 60): right is 10 + 30
// and bottom is 20 + 40.
UIAttributes knobAttributes (const char* className)
{
	UIAttributes a;
	a.setAttribute ("class", className);
	a.setAttribute ("origin", "10, 20");
	a.setAttribute ("size", "30, 40");
	a.setAttribute ("control-tag", "9");
	a.setAttribute ("inverse-bitmap", "true");
	a.setAttribute ("steps", "7");
	return a;
}

TEST (ViewFactoryTest, OwnAttributesComeFirstThenThoseOfEachBase)
{
	StripKnobCreator creator ("StripKnob", "CAnimKnob", true);
	UIViewFactory factory;
	auto view = owned (factory.createView (knobAttributes ("StripKnob"), nullptr));
	auto* knob = dynamic_cast<StripKnob*> (view.get ());
	ASSERT_NE (knob, nullptr);

	// when the own creator ran, nothing of the bases had been applied yet
	EXPECT_EQ (creator.seen.applies, 1);
	// The constructor's rect, tag and inverse flag are still in place here, so no base attribute
	// had been applied yet.
	EXPECT_EQ (creator.seen.size, CRect (0, 0, 60, 60));
	EXPECT_EQ (creator.seen.tag, -1);
	EXPECT_FALSE (creator.seen.inverse);
	// and afterwards every base applied its attributes over it
	EXPECT_EQ (knob->steps, 7);
	EXPECT_EQ (knob->getTag (), 9);
	EXPECT_TRUE (knob->getInverseBitmap ());
	EXPECT_EQ (knob->getViewSize (), CRect (10, 20, 40, 60));

	EXPECT_STREQ (UIViewFactory::getViewName (knob), "StripKnob");
	// EXPECT_EQ on two const char* values compares pointers, so the factory must hand back the
	// creator's own string, not a copy.
	EXPECT_EQ (UIViewFactory::getViewName (knob), creator.getViewName ()); // the creator's own constant
	std::string text;
	EXPECT_TRUE (factory.getAttributeValue (knob, "steps", text, nullptr));
	EXPECT_EQ (text, "7");
	EXPECT_TRUE (factory.getAttributeValue (knob, "size", text, nullptr));
	EXPECT_EQ (text, "30, 40");
	EXPECT_TRUE (factory.getAttributeValue (knob, "inverse-bitmap", text, nullptr));
	EXPECT_EQ (text, "true");
	// control-tag gets its type from a base creator. steps is answered only through
	// getAttributeValue and is expected to report kUnknownType.
	EXPECT_EQ (factory.getAttributeType (knob, "control-tag"), IViewCreator::kTagType);
	EXPECT_EQ (factory.getAttributeType (knob, "steps"), IViewCreator::kUnknownType);
}

TEST (ViewFactoryTest, AFalseApplyEndsTheChain)
{
	// accepts is false, so apply refuses, and the view keeps every value from the StripKnob
	// constructor.
	StripKnobCreator creator ("RefusingKnob", "CAnimKnob", false);
	auto view = owned (UIViewFactory ().createView (knobAttributes ("RefusingKnob"), nullptr));
	auto* knob = dynamic_cast<StripKnob*> (view.get ());
	ASSERT_NE (knob, nullptr);
	EXPECT_EQ (knob->getViewSize (), CRect (0, 0, 60, 60));
	EXPECT_EQ (knob->getTag (), -1);
	EXPECT_FALSE (knob->getInverseBitmap ());
}

TEST (ViewFactoryTest, ABaseThatNamesNoCreatorEndsTheChainQuietly)
{
	// The base name matches no creator. The test expects the view anyway, after one apply, with
	// the constructor's rect unchanged.
	StripKnobCreator creator ("OrphanKnob", "NoSuchBase", true);
	auto view = owned (UIViewFactory ().createView (knobAttributes ("OrphanKnob"), nullptr));
	ASSERT_NE (view.get (), nullptr);
	EXPECT_EQ (creator.seen.applies, 1);
	EXPECT_EQ (view->getViewSize (), CRect (0, 0, 60, 60));
}

TEST (ViewFactoryTest, UnknownOrMissingClassGivesNoView)
{
	UIViewFactory factory;
	UIAttributes a;
	// With no "class" attribute at all, no view is made.
	EXPECT_EQ (factory.createView (a, nullptr), nullptr);
	a.setAttribute ("class", "NoSuchView");
	EXPECT_EQ (factory.createView (a, nullptr), nullptr);
	a.setAttribute ("class", "CControl"); // abstract in VSTGUI: a base only
	EXPECT_EQ (factory.createView (a, nullptr), nullptr);
}

TEST (ViewFactoryTest, UnregisteredNameMakesNoMoreViews)
{
	UIViewFactory factory;
	{
		// Destroying this creator at the closing brace removes "ShortLivedKnob" from the factory.
		StripKnobCreator creator ("ShortLivedKnob", "CAnimKnob", true);
		auto view = owned (factory.createView (knobAttributes ("ShortLivedKnob"), nullptr));
		EXPECT_NE (view.get (), nullptr);
	}
	// The same attributes now name a class that no creator serves, so createView is expected to
	// return null.
	EXPECT_EQ (factory.createView (knobAttributes ("ShortLivedKnob"), nullptr), nullptr);
}

TEST (ViewFactoryTest, StockKnobAttributesAreReadInDegreesAndStoredInRadians)
{
	UIAttributes a;
	a.setAttribute ("class", "CAnimKnob");
	a.setAttribute ("angle-start", "90");
	a.setAttribute ("angle-range", "180");
	a.setAttribute ("zoom-factor", "4");
	a.setAttribute ("sub-pixmaps", "31");
	a.setAttribute ("height-of-one-image", "48");
	a.setAttribute ("wheel-inc-value", "0.05");
	a.setAttribute ("min-value", "-1");
	a.setAttribute ("max-value", "2");
	a.setAttribute ("default-value", "0.5");
	auto view = owned (UIViewFactory ().createView (a, nullptr));
	auto* knob = dynamic_cast<CAnimKnob*> (view.get ());
	ASSERT_NE (knob, nullptr);
	// 90 degrees is expected to be stored as pi/2 radians, and the range of 180 as pi.
	EXPECT_FLOAT_EQ (knob->getStartAngle (), 3.14159265f / 2.f);
	EXPECT_FLOAT_EQ (knob->getRangeAngle (), 3.14159265f);
	EXPECT_FLOAT_EQ (knob->getZoomFactor (), 4.f);
	EXPECT_EQ (knob->getNumSubPixmaps (), 31);
	EXPECT_EQ (knob->getHeightOfOneImage (), 48.);
	EXPECT_FLOAT_EQ (knob->getWheelInc (), 0.05f);
	EXPECT_FLOAT_EQ (knob->getMin (), -1.f);
	EXPECT_FLOAT_EQ (knob->getMax (), 2.f);
	EXPECT_FLOAT_EQ (knob->getDefaultValue (), 0.5f);
}

TEST (ViewFactoryTest, KnobAnglesReadBackInDegreesToFiveDigits)
{
	struct Case
	{
		const char* written;
		const char* readBack;
	};
	// Angles are read back to five significant digits. 33.333333 comes back as "33.333", while
	// -45.5 and 0 come back unchanged.
	for (const Case& c : {Case {"120", "120"}, Case {"300", "300"}, Case {"33.333333", "33.333"},
	                      Case {"-45.5", "-45.5"}, Case {"0", "0"}})
	{
		UIViewFactory factory;
		UIAttributes a;
		a.setAttribute ("class", "CAnimKnob");
		a.setAttribute ("angle-start", c.written);
		a.setAttribute ("angle-range", c.written);
		auto view = owned (factory.createView (a, nullptr));
		ASSERT_NE (view.get (), nullptr);
		// Both angles are written the same value in each case, so each must read back the same
		// text.
		for (const char* name : {"angle-start", "angle-range"})
		{
			std::string text;
			EXPECT_TRUE (factory.getAttributeValue (view, name, text, nullptr)) << name;
			EXPECT_EQ (text, c.readBack) << name << " " << c.written;
		}
	}
}

} // namespace
