// The editor's keyboard as a host passes it on: keys through IPlugView::onKeyDown and
// onKeyUp, and which click gives the editor the keyboard.

#include "hostinstance.h"
#include "hostmodule.h"
#include "hostplugframe.h"
#include "hostrunloop.h"
#include "hostwindow.h"

#include "pluginterfaces/base/keycodes.h"
#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" const char* __lsan_default_suppressions ()
{
	return "leak:libfontconfig.so\n";
}

namespace {

using namespace Steinberg;
using TestHost::ComponentHandler;

constexpr int kWidth = 688;
constexpr int kHeight = 270;

// Window pixels at 100 %, as the UI description lays them out.
struct Point
{
	int x, y;
};
constexpr Point kLfFreqKnob {226, 204};  // coarse steps of 4 positions
constexpr Point kLfFreqValue {226, 245}; // its value text
constexpr Point kLfFreqTitle {226, 164}; // "Freq"
constexpr Point kInputMeter {582, 151};
constexpr Point kEmptyPanel {20, 60};

constexpr int kLfFreq = 10;

// One plug-in instance from the built bundle with its editor's host window, plug frame and
// run loop.
class EditorInput : public ::testing::Test
{
protected:
	void SetUp () override
	{
		if (!std::getenv ("DISPLAY"))
			GTEST_SKIP () << "needs an X server";
		ASSERT_TRUE (module.load ()) << module.error ();
		instance = std::make_unique<TestHost::PluginInstance> (module.factory ());
		ASSERT_TRUE (instance->create ()) << instance->error ();
		ASSERT_TRUE (instance->start (48000.0, 256));
		window = std::make_unique<TestHost::HostWindow> (kWidth, kHeight);
		ASSERT_TRUE (window->valid ());
		ASSERT_TRUE (window->hasXTest ());
		runLoop = new TestHost::RunLoop ();
		frame = new TestHost::PlugFrame (runLoop, window.get ());
	}
	void TearDown () override
	{
		if (view)
		{
			EXPECT_EQ (view->removed (), kResultOk);
			view->setFrame (nullptr);
			view->release ();
		}
		if (frame)
			frame->release ();
		if (runLoop)
			runLoop->release ();
		window.reset ();
		instance.reset ();
		module.unload ();
	}

	void open ()
	{
		view = TestHost::openEditorView (instance->controller (), frame, *window);
		ASSERT_NE (view, nullptr);
		pump ();
	}
	void pump (int ms = 150) { runLoop->runFor (std::chrono::milliseconds (ms)); }
	void click (Point at)
	{
		window->moveTo (at.x, at.y);
		window->click (1);
		pump (300); // also keeps the next click from counting as a double click
	}
	// The controller's parameter as one of its 65 positions.
	int position (int id) const
	{
		const double v = instance->controller ()->getParamNormalized (static_cast<Vst::ParamID> (id));
		return static_cast<int> (std::lround (v * 64.0));
	}
	size_t edits () { return instance->handler ().events ().size (); }
	bool editorHasTheXKeyboard () const { return window->inputFocus () == window->firstChild (); }

	TestHost::PluginModule module;
	std::unique_ptr<TestHost::PluginInstance> instance;
	std::unique_ptr<TestHost::HostWindow> window;
	TestHost::RunLoop* runLoop = nullptr;
	TestHost::PlugFrame* frame = nullptr;
	IPlugView* view = nullptr;
};

TEST_F (EditorInput, KeysReachAKnobOnlyAfterAClickOnIt)
{
	open ();
	ASSERT_EQ (position (kLfFreq), 32);

	// Clicks that no view takes leave the keyboard with the host.
	for (Point at : {kLfFreqValue, kLfFreqTitle, kInputMeter, kEmptyPanel})
	{
		click (at);
		EXPECT_FALSE (editorHasTheXKeyboard ()) << at.x << ", " << at.y;
		EXPECT_EQ (view->onKeyDown (0, KEY_UP, 0), kResultFalse) << at.x << ", " << at.y;
	}
	EXPECT_EQ (edits (), 0u);

	// A click on the knob's centre, which has no angle, leaves its value and gives it the
	// keyboard, X's and the host's.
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

	// A click on the knob's value text takes the keyboard away from the knob.
	click (kLfFreqValue);
	instance->handler ().clear ();
	EXPECT_EQ (view->onKeyDown (0, KEY_UP, 0), kResultFalse);
	pump (60);
	EXPECT_EQ (position (kLfFreq), 36);
	EXPECT_EQ (edits (), 0u);
}

} // namespace
