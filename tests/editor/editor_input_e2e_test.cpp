// The editor's mouse and keyboard as a host passes them on: knobs dragged in the host's
// knob mode (IEditController2::setKnobMode), keys through IPlugView::onKeyDown and onKeyUp,
// and which click gives the editor the keyboard.

#include "editorwindow.h"

#include "pluginterfaces/base/keycodes.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

extern "C" const char* __lsan_default_suppressions ()
{
	return "leak:libfontconfig.so\n";
}

namespace {

using namespace Steinberg;
using TestHost::ComponentHandler;

using EditorTest::kGainKnob;
using EditorTest::kLfFreqKnob;
using EditorTest::Point;

// Window pixels at 100 %. Every knob's arc runs clockwise from 120 degrees (y down) over
// 300 degrees, as the film strip draws it.
constexpr Point kLfFreqValue {226, 245}; // its value text
constexpr Point kLfFreqTitle {226, 164}; // "Freq"
constexpr Point kInputMeter {582, 151};
constexpr Point kEmptyPanel {20, 60};

constexpr int kGain = 0;
constexpr int kLfFreq = 10;

// The editor is opened by each test, after the host's knob mode is set: the mode is the
// module's own, and every test loads the module anew.
class EditorInput : public EditorTest::EditorWindow
{
protected:
	void setKnobMode (Vst::KnobMode mode)
	{
		FUnknownPtr<Vst::IEditController2> controller2 (instance->controller ());
		ASSERT_TRUE (controller2);
		ASSERT_EQ (controller2->setKnobMode (mode), kResultTrue);
	}
	// The controller's parameter as one of its 65 positions.
	int position (int id) const
	{
		const double v = instance->controller ()->getParamNormalized (static_cast<Vst::ParamID> (id));
		return static_cast<int> (std::lround (v * 64.0));
	}
	size_t edits () { return instance->handler ().events ().size (); }
	bool editorHasTheXKeyboard () const { return window->inputFocus () == window->firstChild (); }
};

TEST_F (EditorInput, KeysGoOnlyToTheKnobClickedLast)
{
	open ();
	ASSERT_EQ (position (kLfFreq), 32);

	// Until a knob is clicked no view has the keyboard, and clicks that no view takes
	// leave the keys with the host.
	EXPECT_EQ (view->onKeyDown (0, KEY_UP, 0), kResultFalse);
	for (Point at : {kLfFreqValue, kLfFreqTitle, kInputMeter, kEmptyPanel})
	{
		click (at);
		EXPECT_FALSE (editorHasTheXKeyboard ()) << at.x << ", " << at.y;
		EXPECT_EQ (view->onKeyDown (0, KEY_UP, 0), kResultFalse) << at.x << ", " << at.y;
	}
	EXPECT_EQ (edits (), 0u);

	// A click on a knob leaves its value and gives it the keyboard, X's and the host's.
	click (kLfFreqKnob);
	EXPECT_TRUE (editorHasTheXKeyboard ());
	EXPECT_EQ (position (kLfFreq), 32);
	struct Case
	{
		const char* what;
		char16 key;
		int16 keyMsg;
		int16 modifiers;
		bool down;
		tresult result;
		int position;
	};
	const Case cases[] = {
	    {"Up", 0, KEY_UP, 0, true, kResultTrue, 36},
	    {"Shift Up", 0, KEY_UP, kShiftKey, true, kResultTrue, 37},
	    {"Up released", 0, KEY_UP, 0, false, kResultFalse, 37},
	    {"Down", 0, KEY_DOWN, 0, true, kResultTrue, 32}, // to the coarse grid, then a step
	    {"Right", 0, KEY_RIGHT, 0, true, kResultTrue, 36},
	    {"space", ' ', KEY_SPACE, 0, true, kResultFalse, 36},
	    {"a letter", 'a', 0, 0, true, kResultFalse, 36},
	    {"Escape", 0, KEY_ESCAPE, 0, true, kResultFalse, 36},
	};
	for (const Case& c : cases)
	{
		const tresult result = c.down ? view->onKeyDown (c.key, c.keyMsg, c.modifiers)
		                              : view->onKeyUp (c.key, c.keyMsg, c.modifiers);
		EXPECT_EQ (result, c.result) << c.what;
		pump (60);
		EXPECT_EQ (position (kLfFreq), c.position) << c.what;
	}

	// Clicks on views that do not take the keyboard leave it with the knob.
	int expected = 36;
	for (Point at : {kLfFreqValue, kLfFreqTitle, kInputMeter, kEmptyPanel})
	{
		click (at);
		EXPECT_EQ (view->onKeyDown (0, KEY_UP, 0), kResultTrue) << at.x << ", " << at.y;
		pump (60);
		expected += 4;
		EXPECT_EQ (position (kLfFreq), expected) << at.x << ", " << at.y;
	}
	EXPECT_TRUE (editorHasTheXKeyboard ());

	// A click on another knob takes the keyboard over.
	click (kGainKnob);
	EXPECT_EQ (view->onKeyDown (0, KEY_UP, 0), kResultTrue);
	pump (60);
	EXPECT_EQ (position (kGain), 34);
	EXPECT_EQ (position (kLfFreq), expected);
}

// Pressed on the gain knob's right (0 degrees, 0.8 of its arc), dragged clockwise along
// the arc to 30 degrees (0.9); every value lands on the knob's coarse grid of 2 positions.
std::vector<Point> alongTheGainKnobsArc ()
{
	std::vector<Point> path;
	for (int degrees = 0; degrees <= 30; degrees += 5)
	{
		const double a = degrees * 3.14159265358979323846 / 180.0;
		path.push_back ({kGainKnob.x + int (std::lround (28.0 * std::cos (a))),
		                 kGainKnob.y + int (std::lround (28.0 * std::sin (a)))});
	}
	return path;
}

struct KnobModeCase
{
	const char* name;
	bool hostSets;
	Vst::KnobMode mode;
	bool clickOnly;
	int position;
};

void PrintTo (const KnobModeCase& c, std::ostream* os)
{
	*os << c.name;
}

class KnobModes : public EditorInput, public ::testing::WithParamInterface<KnobModeCase>
{
};

TEST_P (KnobModes, AGestureOnTheGainKnobEndsAtThisPosition)
{
	const KnobModeCase& c = GetParam ();
	if (c.hostSets)
		setKnobMode (c.mode);
	open ();
	ASSERT_EQ (position (kGain), 32);
	std::vector<Point> path = alongTheGainKnobsArc ();
	if (c.clickOnly)
		path.resize (1);
	drag (path);
	EXPECT_EQ (position (kGain), c.position);
}

INSTANTIATE_TEST_SUITE_P (
    EditorInput, KnobModes,
    ::testing::Values (
        // circular: the value goes to the pointer's angle, at once on the press
        KnobModeCase {"HostSaysNothing", false, Vst::kCircularMode, false, 58},
        KnobModeCase {"Circular", true, Vst::kCircularMode, false, 58},
        KnobModeCase {"CircularClick", true, Vst::kCircularMode, true, 52},
        // relative circular: the 30 degrees turned move the value from where it was
        KnobModeCase {"RelativeCircular", true, Vst::kRelativCircularMode, false, 38},
        KnobModeCase {"RelativeCircularClick", true, Vst::kRelativCircularMode, true, 32},
        // linear: 14 pixels down and 4 to the left, of 200 for the whole range
        KnobModeCase {"Linear", true, Vst::kLinearMode, false, 26}),
    [] (const ::testing::TestParamInfo<KnobModeCase>& param) { return std::string (param.param.name); });

} // namespace
