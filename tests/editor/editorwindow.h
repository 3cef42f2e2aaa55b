// The built bundle as a host loads and starts it, and its editor embedded in a window of
// the host with the host's plug frame and run loop, driven by synthetic mouse input.
#pragma once

#include "hostinstance.h"
#include "hostmodule.h"
#include "hostplugframe.h"
#include "hostrunloop.h"
#include "hostwindow.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace EditorTest {

constexpr int kWidth = 688;
constexpr int kHeight = 270;

// Window pixels at 100 %, as the UI description lays them out.
struct Point
{
	int x, y;
};
constexpr Point kGainKnob {92, 104};    // 64 x 64, coarse steps of 2 positions
constexpr Point kLfFreqKnob {226, 204}; // coarse steps of 4 positions
constexpr Point kHpfKnob {54, 204};

// The level section's background colour, 0xRRGGBB.
constexpr uint32_t kSection = 0x2a2a31;

// X key symbols of the keys the tests press.
constexpr uint32_t kXKUp = 0xff52;
constexpr uint32_t kXKDown = 0xff54;
constexpr uint32_t kXKShift = 0xffe1;
constexpr uint32_t kXKControl = 0xffe3;
constexpr uint32_t kXKAlt = 0xffe9;

// One plug-in instance from the built bundle; each test loads the module anew.
class BundleInstance : public ::testing::Test
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (module.load ()) << module.error ();
		instance = std::make_unique<TestHost::PluginInstance> (module.factory ());
		ASSERT_TRUE (instance->create ()) << instance->error ();
		ASSERT_TRUE (instance->start (48000.0, 256));
	}
	void TearDown () override
	{
		instance.reset ();
		module.unload ();
	}

	TestHost::PluginModule module;
	std::unique_ptr<TestHost::PluginInstance> instance;
};

// The window, plug frame and run loop are ready after SetUp; open () attaches the editor.
class EditorWindow : public BundleInstance
{
protected:
	void SetUp () override
	{
		BundleInstance::SetUp ();
		if (HasFatalFailure ())
			return;
		window = std::make_unique<TestHost::HostWindow> (kWidth, kHeight);
		ASSERT_TRUE (window->valid ()) << window->error ();
		ASSERT_TRUE (window->hasXTest ());
		runLoop = new TestHost::RunLoop ();
		frame = new TestHost::PlugFrame (runLoop, window.get ());
	}
	void TearDown () override
	{
		close ();
		if (frame)
			frame->release ();
		if (runLoop)
			runLoop->release ();
		window.reset ();
		BundleInstance::TearDown ();
	}

	void open ()
	{
		view = TestHost::openEditorView (instance->controller (), frame, *window);
		ASSERT_NE (view, nullptr);
		pump ();
	}
	void close ()
	{
		if (!view)
			return;
		EXPECT_EQ (view->removed (), Steinberg::kResultOk);
		view->setFrame (nullptr);
		view->release ();
		view = nullptr;
	}
	// Lets the editor see its events, draw, and run its timers (deferred updates).
	void pump (int ms = 150) { runLoop->runFor (std::chrono::milliseconds (ms)); }

	void click (Point at, int button = 1)
	{
		window->moveTo (at.x, at.y);
		window->click (button);
		pump (300); // also keeps the next click from counting as a double click
	}
	// Pressed at the first point, dragged through the others, released at the last.
	void drag (const std::vector<Point>& path)
	{
		window->moveTo (path.front ().x, path.front ().y);
		pump (30);
		window->button (1, true);
		pump (30);
		for (const Point& p : path)
		{
			window->moveTo (p.x, p.y);
			pump (20);
		}
		window->button (1, false);
		pump (300);
	}
	// Picks a zoom factor from the editor's own menu, opened by a right click at `at` in an
	// editor zoomed by `zoom`: the menu's one entry, "UI Zoom", opens its submenu beside it
	// under the pointer, one 20-pixel row per factor.
	void pickZoom (Point at, int item, double zoom = 1.0)
	{
		click (at, 3);
		window->moveTo (at.x + int (45 * zoom), at.y + int (12 * zoom));
		pump ();
		click ({at.x + int ((90 + 45) * zoom), at.y + int ((2 + 10 + 20 * item) * zoom)});
	}

	std::unique_ptr<TestHost::HostWindow> window;
	TestHost::RunLoop* runLoop = nullptr;
	TestHost::PlugFrame* frame = nullptr;
	Steinberg::IPlugView* view = nullptr;
};

} // namespace EditorTest
