// The editor's binding of controls to parameters, both ways, with the SDK's EditController.
#include "testsupport.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include "vstgui/plugin-bindings/vst3editorextras.h"
#include "vstgui/plugin-bindings/zoommenu.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace VSTGUI;
using namespace VstguiTest;
using Steinberg::Vst::ParamID;
using Calls = std::vector<std::string>;

namespace {

const char* kDescription = R"(<vstgui-ui-description version="1">
  <control-tags><control-tag name="Stepped" tag="0"/></control-tags>
  <template name="view" class="CViewContainer" size="200, 100" background-color="#000000ff">
    <view class="CAnimKnob" origin="0, 0" size="20, 20" control-tag="Stepped"/>
    <view class="CAnimKnob" origin="20, 0" size="20, 20" control-tag="1"/>
    <view class="CAnimKnob" origin="40, 0" size="20, 20" control-tag="2"/>
    <view class="CAnimKnob" origin="60, 0" size="20, 20" control-tag="3"/>
    <view class="CAnimKnob" origin="80, 0" size="20, 20" control-tag="99" min-value="-5" max-value="5"/>
    <view class="CAnimKnob" origin="100, 0" size="20, 20" control-tag="4"/>
    <view class="CTextLabel" origin="0, 40" size="80, 20" control-tag="1" title="static"/>
    <view class="CParamDisplay" origin="100, 40" size="80, 20" control-tag="Stepped"/>
  </template>
</vstgui-ui-description>)";

std::string text (TestController& c, ParamID id)
{
	Steinberg::Vst::String128 s {};
	c.getParamStringByValue (id, c.getParamNormalized (id), s);
	std::string out;
	for (int i = 0; i < 128 && s[i]; ++i)
		out += static_cast<char> (s[i]);
	return out;
}

struct BindingTest : ::testing::Test
{
	ResourceFolder folder;
	TestController* controller = new TestController;
	EditRecorder handler;
	VST3Editor* editor {nullptr};
	std::vector<CControl*> controls;

	void SetUp () override
	{
		ASSERT_EQ (controller->initialize (nullptr), Steinberg::kResultOk);
		controller->setComponentHandler (&handler);
		// the drags below are linear ones (the host's knob mode is the SDK's, for all)
		controller->setKnobMode (Steinberg::Vst::kLinearMode);
		folder.write ("b.uidesc", kDescription);
		editor = new VST3Editor (controller, "view", "b.uidesc");
		editor->setAllowedZoomFactors ({0.5, 1.0, 2.0});
		ASSERT_TRUE (openOffscreen (*editor));
		editor->getFrame ()->getChildViewsOfType<CControl> (controls, true);
		ASSERT_EQ (controls.size (), 8u);
	}
	void TearDown () override
	{
		if (editor)
			editor->release ();
		controller->setKnobMode (Steinberg::Vst::kCircularMode);
		controller->terminate ();
		controller->release ();
	}
	CControl* knob (size_t i) const { return controls[i]; }
	CTextLabel* label () const { return dynamic_cast<CTextLabel*> (controls[6]); }
	CParamDisplay* display () const { return dynamic_cast<CParamDisplay*> (controls[7]); }

	void press (CCoord x, CCoord y, int32_t buttons = kLButton)
	{
		CPoint p (x, y);
		editor->getFrame ()->platformOnMouseDown (p, CButtonState (buttons));
	}
	void drag (CCoord x, CCoord y)
	{
		CPoint p (x, y);
		editor->getFrame ()->platformOnMouseMoved (p, CButtonState (kLButton));
	}
	void release (CCoord x, CCoord y)
	{
		CPoint p (x, y);
		editor->getFrame ()->platformOnMouseUp (p, CButtonState (kLButton));
	}
};

TEST_F (BindingTest, BoundControlsTakeRangeValueAndMouseFromTheirParameters)
{
	// stepped: plain values at 0 and 1 as the range, the plain value as the value
	EXPECT_FLOAT_EQ (knob (0)->getMin (), 0.f);
	EXPECT_FLOAT_EQ (knob (0)->getMax (), 4.f);
	EXPECT_FLOAT_EQ (knob (0)->getValue (), 1.f);
	EXPECT_FLOAT_EQ (knob (0)->getDefaultValue (), 1.f);
	// continuous: 0 to 1, the normalised value
	EXPECT_FLOAT_EQ (knob (1)->getMax (), 1.f);
	EXPECT_FLOAT_EQ (knob (1)->getValue (), 0.5f);
	EXPECT_FLOAT_EQ (knob (1)->getDefaultValue (), 0.5f);
	EXPECT_TRUE (knob (1)->getMouseEnabled ());
	// read-only: no mouse
	EXPECT_FALSE (knob (2)->getMouseEnabled ());
	// stepped with plain = normalised
	EXPECT_FLOAT_EQ (knob (3)->getMax (), 1.f);
	EXPECT_FLOAT_EQ (knob (3)->getValue (), 0.5f);
	// a tag that is no parameter is left as the description made it
	EXPECT_FLOAT_EQ (knob (4)->getMin (), -5.f);
	EXPECT_EQ (knob (4)->getListener (), editor);
	// labels show the parameter's value text
	EXPECT_EQ (label ()->getText (), text (*controller, kContinuous));
	EXPECT_NE (label ()->getText (), "static");
}

TEST_F (BindingTest, ParameterChangesFromTheHostReachTheControls)
{
	controller->setParamNormalized (kStepped, 0.75);
	EXPECT_FLOAT_EQ (knob (0)->getValue (), 3.f);
	controller->setParamNormalized (kContinuous, 0.2);
	EXPECT_FLOAT_EQ (knob (1)->getValue (), 0.2f);
	EXPECT_EQ (label ()->getText (), text (*controller, kContinuous));
	controller->setParamNormalized (kReadOnly, 0.9);
	EXPECT_FLOAT_EQ (knob (2)->getValue (), 0.9f);
	EXPECT_TRUE (handler.calls.empty ()); // nothing goes back to the host
}

TEST_F (BindingTest, DeferredUpdatesArriveWithTheIdleTimer)
{
	controller->setQuietly (0.8);
	EXPECT_FLOAT_EQ (knob (5)->getValue (), 0.f);
	editor->doIdleStuff ();
	EXPECT_FLOAT_EQ (knob (5)->getValue (), 0.8f);
}

TEST_F (BindingTest, EditsReachTheHostOnlyInsideBeginAndEnd)
{
	CControl* stepped = knob (0);
	stepped->setValue (2.f);
	stepped->valueChanged (); // outside an edit: not sent
	EXPECT_TRUE (handler.calls.empty ());

	stepped->beginEdit ();
	stepped->setValue (2.f);
	stepped->valueChanged ();
	stepped->endEdit ();
	EXPECT_EQ (handler.calls, Calls ({"begin 0", "perform 0 0.5", "end 0"}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kStepped), 0.5);
}

TEST_F (BindingTest, ADragThroughTheFrameIsOneEditOfTheParameter)
{
	press (30, 10);
	drag (30, -10);
	drag (30, -30);
	release (30, -30);
	EXPECT_EQ (handler.calls, Calls ({"begin 1", "perform 1 0.6", "perform 1 0.7", "end 1"}));
	EXPECT_NEAR (controller->getParamNormalized (kContinuous), 0.7, 1e-6);
	EXPECT_EQ (label ()->getText (), text (*controller, kContinuous));

	// a read-only parameter's control takes no mouse
	handler.calls.clear ();
	press (50, 10);
	drag (50, -50);
	release (50, -50);
	EXPECT_TRUE (handler.calls.empty ());
}

TEST_F (BindingTest, TheFrameDragsKnobsInTheHostsKnobMode)
{
	struct Case
	{
		Steinberg::Vst::KnobMode host;
		int32_t frame;
	};
	for (const Case& c : {Case {Steinberg::Vst::kCircularMode, kCircularMode},
	                      Case {Steinberg::Vst::kRelativCircularMode, kRelativCircularMode},
	                      Case {Steinberg::Vst::kLinearMode, kLinearMode}, Case {5, kCircularMode}})
	{
		controller->setKnobMode (c.host);
		EXPECT_EQ (editor->getFrame ()->getKnobMode (), c.frame) << c.host;
	}
}

// Like any control it takes the parameter's range and value; what it shows is the
// parameter's value text, drawn as a display of that text alone would draw it.
TEST_F (BindingTest, AParameterDisplayIsBoundLikeAnyControl)
{
	const CPoint canvas (200, 100);
	auto showing = [&] (const std::string& wanted) {
		CParamDisplay reference (*display ());
		reference.setValueToStringFunction ([wanted] (float, char utf8String[256], CParamDisplay*) {
			std::snprintf (utf8String, 256, "%s", wanted.c_str ());
			return true;
		});
		return drawnPixels (reference, canvas);
	};
	for (double value : {1.0, 0.25})
	{
		controller->setParamNormalized (kStepped, value);
		EXPECT_FLOAT_EQ (display ()->getMax (), 4.f);
		EXPECT_FLOAT_EQ (display ()->getValue (), static_cast<float> (value * 4.0));
		EXPECT_TRUE (display ()->getMouseEnabled ());
		const auto drawn = drawnPixels (*display (), canvas);
		EXPECT_TRUE (drawn == showing (text (*controller, kStepped))) << text (*controller, kStepped);
		// the display's own text of its value would look different
		EXPECT_FALSE (drawn == showing (value == 1.0 ? "4.00" : "1.00"));
	}
}

TEST_F (BindingTest, ChangingATagRebindsTheControl)
{
	CControl* c = knob (4);
	c->setTag (kContinuous);
	EXPECT_FLOAT_EQ (c->getValue (), 0.5f);
	controller->setParamNormalized (kContinuous, 0.1);
	EXPECT_FLOAT_EQ (c->getValue (), 0.1f);
	c->setTag (99);
	controller->setParamNormalized (kContinuous, 0.3);
	EXPECT_FLOAT_EQ (c->getValue (), 0.1f);
}

TEST_F (BindingTest, RightClickOffersTheZoomFactorsInAUIZoomSubmenu)
{
	press (150, 80, kRButton);
	ZoomMenuView* menu = getOpenZoomMenu (*editor);
	ASSERT_NE (menu, nullptr);
	EXPECT_FALSE (menu->isSubmenuOpen ());
	// the pointer over the menu's one entry opens the submenu of the factors
	CPoint entry = menu->getEntryRect ().getCenter ();
	CPoint hover (entry.x, entry.y);
	editor->getFrame ()->platformOnMouseMoved (hover, CButtonState (0));
	EXPECT_TRUE (menu->isSubmenuOpen ());
	ASSERT_EQ (menu->getNumItems (), 3u);
	EXPECT_EQ (ZoomMenuView::itemTitle (0.5), "50%");
	// both stay inside the frame; with no room on the menu's right the submenu is on its left
	const CRect bounds (0, 0, 200, 100);
	EXPECT_TRUE (bounds.rectInside (menu->getMenuRect ()));
	EXPECT_TRUE (bounds.rectInside (menu->getSubmenuRect ()));
	EXPECT_LE (menu->getSubmenuRect ().right, menu->getMenuRect ().left);

	CPoint item = menu->getItemRect (2).getCenter ();
	press (item.x, item.y);
	EXPECT_EQ (getOpenZoomMenu (*editor), nullptr);
	EXPECT_EQ (editor->getZoomFactor (), 2.);
	Steinberg::ViewRect r;
	editor->getSize (&r);
	EXPECT_EQ (r.getWidth (), 400);
	EXPECT_EQ (r.getHeight (), 200);
	EXPECT_TRUE (handler.calls.empty ());

	// at twice the size, a drag covers the same value in twice the pixels
	press (60, 20);
	drag (60, -20);
	release (60, -20);
	EXPECT_EQ (handler.calls, Calls ({"begin 1", "perform 1 0.6", "end 1"}));

	// a click beside the menu closes it without a change
	press (10, 10, kRButton);
	ASSERT_NE (getOpenZoomMenu (*editor), nullptr);
	press (390, 190);
	EXPECT_EQ (getOpenZoomMenu (*editor), nullptr);
	EXPECT_EQ (editor->getZoomFactor (), 2.);
}

TEST_F (BindingTest, HostSizesOfTheZoomFactorsZoomOthersAreRefused)
{
	Steinberg::ViewRect quarter (0, 0, 100, 50);
	EXPECT_EQ (editor->onSize (&quarter), Steinberg::kResultTrue);
	EXPECT_EQ (editor->getZoomFactor (), 0.5);
	EXPECT_EQ (editor->getFrame ()->getViewSize (), CRect (0, 0, 100, 50));

	Steinberg::ViewRect odd (0, 0, 123, 45);
	EXPECT_EQ (editor->onSize (&odd), Steinberg::kResultFalse);
	Steinberg::ViewRect r;
	editor->getSize (&r);
	EXPECT_EQ (r.getWidth (), 100);
	EXPECT_EQ (r.getHeight (), 50);
	// a host that asks is told the one size there is
	EXPECT_EQ (editor->checkSizeConstraint (&odd), Steinberg::kResultTrue);
	EXPECT_EQ (odd.getWidth (), 100);
	EXPECT_EQ (odd.getHeight (), 50);
}

TEST_F (BindingTest, ClosingUnbindsEverything)
{
	editor->close ();
	EXPECT_EQ (editor->getFrame (), nullptr);
	// no listener is left on the parameters
	controller->setParamNormalized (kContinuous, 0.4);
	ASSERT_TRUE (openOffscreen (*editor));
	std::vector<CControl*> again;
	editor->getFrame ()->getChildViewsOfType<CControl> (again, true);
	EXPECT_FLOAT_EQ (again[1]->getValue (), 0.4f);
}

} // namespace
