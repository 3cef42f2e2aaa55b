// The editor's mouse and keyboard as a host passes them on: knobs dragged in the host's
// knob mode (IEditController2::setKnobMode) with Alt, Shift and Ctrl, keys through
// IPlugView::onKeyDown and onKeyUp, and which click gives the editor the keyboard. Only
// what a host sees through the bundle is tested here.

#include "contextmenu.h"
#include "editorwindow.h"

#include "pluginterfaces/base/keycodes.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstplugview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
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
using EditorTest::kHpfKnob;
using EditorTest::kSection;
using EditorTest::kXKAlt;
using EditorTest::kXKControl;
using EditorTest::kXKShift;
using EditorTest::kLfFreqKnob;
using EditorTest::Point;

// Window pixels at 100 %. Every knob's arc runs clockwise from 120 degrees (y down) over
// 300 degrees, as the film strip draws it.
constexpr Point kLfFreqValue {226, 245}; // its value text
constexpr Point kLfFreqTitle {226, 164}; // "Freq"
constexpr Point kInputMeter {582, 151};
constexpr Point kEmptyPanel {20, 60};
constexpr Point kLpfKnob {130, 204};

constexpr int kGain = 0;
constexpr int kHpf = 1;
constexpr int kLpf = 2;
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

	// A key pressed or released before the move of this index into the path (the press is
	// move 0; the path's size means before the release).
	struct KeyChange
	{
		size_t beforeMove;
		uint32_t keysym;
		bool press;
	};
	// Pressed at the first point, dragged through the others, released at the last, with
	// keys pressed and released on the way.
	void gesture (const std::vector<Point>& path, const std::vector<KeyChange>& keys)
	{
		auto keysBefore = [&] (size_t move) {
			for (const KeyChange& k : keys)
				if (k.beforeMove == move)
				{
					window->key (k.keysym, k.press);
					pump (20);
				}
		};
		window->moveTo (path.front ().x, path.front ().y);
		pump (30);
		keysBefore (0);
		window->button (1, true);
		pump (30);
		for (size_t i = 1; i < path.size (); ++i)
		{
			keysBefore (i);
			window->moveTo (path[i].x, path[i].y);
			pump (20);
		}
		window->button (1, false);
		pump (30);
		keysBefore (path.size ());
		pump (270); // also keeps the next press from counting as a double click
	}
	// The edits the host was sent, as "begin 0", "perform 0 0.5", "end 0".
	std::vector<std::string> hostEdits () const
	{
		std::vector<std::string> out;
		for (const auto& e : instance->handler ().events ())
		{
			std::ostringstream line;
			switch (e.call)
			{
				case ComponentHandler::Call::BeginEdit: line << "begin " << e.id; break;
				case ComponentHandler::Call::PerformEdit: line << "perform " << e.id << ' ' << e.value; break;
				case ComponentHandler::Call::EndEdit: line << "end " << e.id; break;
				default: line << "other"; break;
			}
			out.push_back (line.str ());
		}
		return out;
	}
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
	bool alt;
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
	std::vector<KeyChange> keys;
	if (c.alt)
		keys = {{0, kXKAlt, true}, {path.size (), kXKAlt, false}};
	gesture (path, keys);
	EXPECT_EQ (position (kGain), c.position);
}

INSTANTIATE_TEST_SUITE_P (
    EditorInput, KnobModes,
    ::testing::Values (
        // circular: from the first move on the value is at the pointer's angle; the press
        // itself moves nothing
        KnobModeCase {"HostSaysNothing", false, Vst::kCircularMode, false, false, 58},
        KnobModeCase {"Circular", true, Vst::kCircularMode, false, false, 58},
        KnobModeCase {"CircularClick", true, Vst::kCircularMode, false, true, 32},
        // relative circular drags as circular
        KnobModeCase {"RelativeCircular", true, Vst::kRelativCircularMode, false, false, 58},
        KnobModeCase {"RelativeCircularClick", true, Vst::kRelativCircularMode, false, true, 32},
        // linear: 14 pixels down and 4 to the left, of 200 for the whole range
        KnobModeCase {"Linear", true, Vst::kLinearMode, false, false, 26},
        KnobModeCase {"LinearClick", true, Vst::kLinearMode, false, true, 32},
        // Alt swaps circular and linear for the gesture
        KnobModeCase {"AltCircular", true, Vst::kCircularMode, true, false, 26},
        KnobModeCase {"AltRelativeCircular", true, Vst::kRelativCircularMode, true, false, 26},
        KnobModeCase {"AltLinear", true, Vst::kLinearMode, true, false, 58},
        KnobModeCase {"AltCircularClick", true, Vst::kCircularMode, true, true, 32}),
    [] (const ::testing::TestParamInfo<KnobModeCase>& param) { return std::string (param.param.name); });

// A linear drag straight up from the gain knob's centre. 200 pixels cover the range, with
// Shift 300 (the knob's zoom factor, 1.5), and Shift snaps to single positions instead of
// the coarse steps of 2. A change of Shift during the drag goes on from where the value is.
TEST_F (EditorInput, ShiftDragsFinerAndTheValueStaysContinuousWhenItChanges)
{
	setKnobMode (Vst::kLinearMode);
	open ();
	// Straight up from the centre through these heights, in pixels.
	const auto upThrough = [] (std::vector<int> heights) {
		std::vector<Point> path {kGainKnob};
		for (int h : heights)
			path.push_back ({kGainKnob.x, kGainKnob.y - h});
		return path;
	};
	const std::vector<int> thirty {5, 10, 15, 20, 25, 30};
	// Shift changes for the sixth move, of one pixel, so either end of that move may take it.
	const std::vector<int> fifty {5, 10, 15, 20, 25, 26, 31, 36, 41, 46, 50};
	const std::vector<int> fiftyOne {5, 10, 15, 20, 25, 26, 31, 36, 41, 46, 51};
	struct Case
	{
		const char* what;
		std::vector<Point> path;
		std::vector<KeyChange> keys;
		int position;
	};
	const Case cases[] = {
	    // 0.5 + 30 / 200, to the coarse grid
	    {"plain", upThrough (thirty), {}, 42},
	    // 0.5 + 30 / 300
	    {"Shift", upThrough (thirty), {{0, kXKShift, true}, {7, kXKShift, false}}, 38},
	    // 0.5 + 26 / 200 + 24 / 300
	    {"Shift pressed", upThrough (fifty), {{6, kXKShift, true}, {12, kXKShift, false}}, 45},
	    // 0.5 + 26 / 300 + 25 / 200, to the coarse grid
	    {"Shift released", upThrough (fiftyOne), {{0, kXKShift, true}, {6, kXKShift, false}}, 46},
	};
	for (const Case& c : cases)
	{
		instance->controller ()->setParamNormalized (kGain, 0.5);
		pump ();
		gesture (c.path, c.keys);
		EXPECT_EQ (position (kGain), c.position) << c.what;
	}
}

// Ctrl+click puts a knob at its parameter's default, as one edit for the host.
TEST_F (EditorInput, ControlClickSetsTheParametersDefaultAsOneEdit)
{
	open ();
	struct Case
	{
		const char* what;
		Point at;
		int id;
		int from;
		const char* value;
	};
	const Case cases[] = {
	    {"Gain", kGainKnob, kGain, 40, "0.5"},
	    {"HPF", kHpfKnob, kHpf, 20, "0"},
	    {"LPF", kLpfKnob, kLpf, 20, "1"},
	};
	for (const Case& c : cases)
	{
		instance->controller ()->setParamNormalized (static_cast<Vst::ParamID> (c.id), c.from / 64.0);
		pump ();
		instance->handler ().clear ();
		gesture ({c.at}, {{0, kXKControl, true}, {1, kXKControl, false}});
		const auto id = static_cast<Vst::ParamID> (c.id);
		const std::string n = std::to_string (c.id);
		EXPECT_EQ (hostEdits (), (std::vector<std::string> {"begin " + n, "perform " + n + " " + c.value, "end " + n}))
		    << c.what;
		EXPECT_EQ (instance->controller ()->getParamNormalized (id), std::stod (c.value)) << c.what;
	}
}

// A host that offers IComponentHandler3 gets asked for its menu for the parameter under the
// mouse; the editor adds its zoom factors as a "UI Zoom" submenu, and the host pops it up.
TEST_F (EditorInput, RightClickPutsTheZoomFactorsIntoTheHostsMenu)
{
	auto host = owned (new TestHost::ContextMenuHandler);
	ASSERT_EQ (instance->controller ()->setComponentHandler (host), kResultOk);
	open ();
	struct Case
	{
		const char* what;
		Point at;
		bool overParameter;
		Vst::ParamID id;
	};
	const Case cases[] = {
	    {"gain knob", kGainKnob, true, kGain},
	    {"LF frequency knob", kLfFreqKnob, true, kLfFreq},
	    {"empty panel", kEmptyPanel, false, 0},
	};
	for (const Case& c : cases)
	{
		const size_t before = host->menusMade ();
		click (c.at, 3);
		ASSERT_EQ (host->menusMade (), before + 1) << c.what;
		const TestHost::ContextMenu* menu = host->lastMenu ();
		EXPECT_EQ (host->lastView (), view) << c.what;
		EXPECT_EQ (host->lastHadParameter (), c.overParameter) << c.what;
		if (c.overParameter)
		{
			EXPECT_EQ (host->lastParameter (), c.id) << c.what;
		}
		EXPECT_EQ (menu->entries ().front ().name, TestHost::ContextMenu::kHostItem) << c.what;
		std::string checked;
		EXPECT_EQ (menu->group ("UI Zoom", &checked), (std::vector<std::string> {"75%", "100%", "125%"})) << c.what;
		EXPECT_EQ (checked, "100%") << c.what;
		ASSERT_EQ (menu->popups ().size (), 1u) << c.what;
		EXPECT_EQ (menu->popups ()[0], (std::pair<int32, int32> (c.at.x, c.at.y))) << c.what;
	}
	EXPECT_EQ (edits (), 0u);

	// Picked in the host's menu, a factor zooms the editor through the host's resizeView.
	EXPECT_TRUE (host->lastMenu ()->choose ("125%"));
	pump ();
	ASSERT_FALSE (frame->resizeRequests ().empty ());
	EXPECT_EQ (frame->resizeRequests ().back ().getWidth (), 860);
	EXPECT_EQ (frame->resizeRequests ().back ().getHeight (), 338);
	ViewRect size;
	ASSERT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), 860);
	click ({int (kEmptyPanel.x * 1.25), int (kEmptyPanel.y * 1.25)}, 3);
	std::string checked;
	host->lastMenu ()->group ("UI Zoom", &checked);
	EXPECT_EQ (checked, "125%");
	host->forgetMenu ();
}

// The host asks the editor which parameter's control is at a point of the view.
TEST_F (EditorInput, ParameterFinderNamesTheParameterOfTheControlAtAPoint)
{
	open ();
	FUnknownPtr<Vst::IParameterFinder> finder (view);
	ASSERT_TRUE (finder);
	struct Case
	{
		const char* what;
		Point at;
		bool found;
		Vst::ParamID id;
	};
	const Case cases[] = {
	    {"gain knob", kGainKnob, true, kGain},
	    {"HPF knob", kHpfKnob, true, kHpf},
	    {"LF frequency knob", kLfFreqKnob, true, kLfFreq},
	    {"a title", kLfFreqTitle, false, 0},
	    {"empty panel", kEmptyPanel, false, 0},
	};
	for (const Case& c : cases)
	{
		Vst::ParamID id = 12345;
		EXPECT_EQ (finder->findParameter (c.at.x, c.at.y, id), c.found ? kResultTrue : kResultFalse) << c.what;
		EXPECT_EQ (id, c.found ? c.id : 12345u) << c.what;
	}
}

// A content scale of 2 doubles the frame: its size, the window the host is asked for, the
// picture, and the points the parameter finder reads.
TEST_F (EditorInput, ContentScaleTwoDoublesTheFrame)
{
	open ();
	FUnknownPtr<IPlugViewContentScaleSupport> scale (view);
	ASSERT_TRUE (scale);
	struct Case
	{
		double factor;
		int width, height;
	};
	for (const Case& c : {Case {2.0, 1376, 540}, Case {1.0, 688, 270}})
	{
		EXPECT_EQ (scale->setContentScaleFactor (static_cast<IPlugViewContentScaleSupport::ScaleFactor> (c.factor)),
		           kResultTrue);
		pump ();
		ViewRect size;
		ASSERT_EQ (view->getSize (&size), kResultOk);
		EXPECT_EQ (size.getWidth (), c.width) << c.factor;
		EXPECT_EQ (size.getHeight (), c.height) << c.factor;
		ASSERT_FALSE (frame->resizeRequests ().empty ());
		EXPECT_EQ (frame->resizeRequests ().back ().getWidth (), c.width) << c.factor;
		EXPECT_EQ (frame->resizeRequests ().back ().getHeight (), c.height) << c.factor;
		int x, y, w, h;
		ASSERT_TRUE (window->geometry (window->firstChild (), x, y, w, h));
		EXPECT_EQ (w, c.width) << c.factor;
		EXPECT_EQ (h, c.height) << c.factor;

		// The input section's lower left corner, at (10, 260) at 100 %.
		const auto at = [&] (int px, int py) {
			uint32_t rgb = 0;
			EXPECT_TRUE (window->pixel (window->firstChild (), int (px * c.factor), int (py * c.factor), rgb));
			return rgb;
		};
		EXPECT_EQ (at (12, 258), kSection) << c.factor;
		EXPECT_NE (at (8, 258), kSection) << c.factor;
		EXPECT_NE (at (12, 262), kSection) << c.factor;

		FUnknownPtr<Vst::IParameterFinder> finder (view);
		Vst::ParamID id = 12345;
		EXPECT_EQ (finder->findParameter (int (kLfFreqKnob.x * c.factor), int (kLfFreqKnob.y * c.factor), id),
		           kResultTrue);
		EXPECT_EQ (id, Vst::ParamID (kLfFreq)) << c.factor;
	}
}

} // namespace
