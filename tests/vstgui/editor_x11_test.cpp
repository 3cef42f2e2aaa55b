// The editor in a real X server: attached to a host window, driven by real pointer, wheel and keys.
#include "componenthandler.h"
#include "hostplugframe.h"
#include "hostrunloop.h"
#include "hostwindow.h"
#include "testsupport.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include "vstgui/plugin-bindings/vst3editorextras.h"
#include "vstgui/plugin-bindings/zoommenu.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VstguiTest;
using namespace std::chrono_literals;
using TestHost::ComponentHandler;
using Call = TestHost::ComponentHandler::Call;

namespace {

const char* kDescription = R"(<vstgui-ui-description version="1">
  <bitmaps><bitmap name="strip" path="strip.png"/></bitmaps>
  <template name="view" class="CViewContainer" size="120, 60" background-color="#000000ff">
    <view class="CAnimKnob" origin="10, 10" size="20, 20" control-tag="1" bitmap="strip"/>
    <view class="CAnimKnob" origin="50, 10" size="20, 20" control-tag="0" bitmap="strip"/>
  </template>
</vstgui-ui-description>)";

// Colours as the window's pixel reader gives them, 0xRRGGBB, matching the strip's three frames:
// red at the bottom of the range, green in the middle, blue at the top. kXKUp is the X keysym of
// the Up arrow key.
constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;
constexpr uint32_t kXKUp = 0xff52;

// Each test builds a fresh host window, run loop, plug frame, component handler, controller and
// editor. TearDown checks that the editor let go of all of them.
struct EditorX11Test : ::testing::Test
{
	ResourceFolder folder;
	std::unique_ptr<TestHost::HostWindow> window;
	TestHost::RunLoop* loop {nullptr};
	TestHost::PlugFrame* plugFrame {nullptr};
	ComponentHandler* handler {nullptr};
	TestController* controller {nullptr};
	VST3Editor* editor {nullptr};

	// The bitmap and description are written before the editor is built because it loads them by
	// name from the folder. The window must support XTest, since every pointer, wheel and key
	// event below is synthesised through it.
	void SetUp () override
	{
		folder.writeStrip ("strip.png", 20, 20,
		                   {CColor (255, 0, 0), CColor (0, 255, 0), CColor (0, 0, 255)});
		folder.write ("x.uidesc", kDescription);
		window = std::make_unique<TestHost::HostWindow> (120, 60);
		ASSERT_TRUE (window->valid ()) << window->error ();
		ASSERT_TRUE (window->hasXTest ());
		loop = new TestHost::RunLoop;
		plugFrame = new TestHost::PlugFrame (loop, window.get ());
		handler = new ComponentHandler;
		controller = new TestController;
		ASSERT_EQ (controller->initialize (nullptr), Steinberg::kResultOk);
		controller->setComponentHandler (handler);
		// With 200 pixels covering the range, the 80-pixel drag from x 20 to x 100 below moves the
		// value from 0.5 to 0.9.
		controller->setKnobMode (Steinberg::Vst::kLinearMode); // the drags below are linear
		editor = new VST3Editor (controller, "view", "x.uidesc");
		// These become the zoom menu's items in this order, so item 0 is 75%, 1 is 100% and 2 is
		// 125%.
		editor->setAllowedZoomFactors ({0.75, 1.0, 1.25});
		editor->setFrame (plugFrame);
	}

	// The null checks let TearDown run after an ASSERT has stopped SetUp part way. The editor is
	// detached from the plug frame before it is released.
	void TearDown () override
	{
		if (editor)
		{
			editor->setFrame (nullptr);
			editor->release ();
		}
		if (controller)
		{
			controller->setKnobMode (Steinberg::Vst::kCircularMode);
			controller->terminate ();
			controller->release ();
		}
		if (handler)
		{
			// A count of 1 means only the fixture's own reference is left, so the editor returned
			// every reference it took.
			EXPECT_EQ (handler->refCount (), 1u);
			handler->release ();
		}
		if (plugFrame)
		{
			EXPECT_EQ (plugFrame->refCount (), 1u);
			plugFrame->release ();
		}
		if (loop)
		{
			EXPECT_EQ (loop->eventHandlerCount (), 0u);
			EXPECT_EQ (loop->timerCount (), 0u);
			EXPECT_EQ (loop->refCount (), 1u);
			loop->release ();
		}
	}

	// The editor embeds into the host window's parent handle as an X11 window ID. Only kResultTrue
	// counts as success.
	bool attach ()
	{
		return editor->attached (window->parentHandle (), Steinberg::kPlatformTypeX11EmbedWindowID) ==
		       Steinberg::kResultTrue;
	}
	// Runs the host loop for a while so that X events and editor timers are processed.
	void pump (std::chrono::milliseconds d = 60ms) { loop->runFor (d); }
	// Drawing happens asynchronously, so this polls the editor's child window for up to two
	// seconds. It returns false if the colour never appears.
	bool pixelIs (int x, int y, uint32_t rgb)
	{
		return loop->runUntil (
		    [&] {
			    uint32_t value = 0;
			    return window->pixel (window->firstChild (), x, y, value) && value == rgb;
		    },
		    2000ms);
	}
	std::vector<Call> calls () const
	{
		std::vector<Call> c;
		for (auto& e : handler->events ())
			c.push_back (e.call);
		return c;
	}
	// The pointer is moved and the loop pumped before the click so the move is delivered first.
	// Buttons use X numbering: 1 is left, 3 is right, 5 is one wheel notch down.
	void clickAt (int x, int y, int button)
	{
		window->moveTo (x, y);
		pump ();
		window->click (button);
		pump ();
	}
};

TEST_F (EditorX11Test, OpensAChildWindowThatDrawsAndFollowsTheHost)
{
	EXPECT_EQ (editor->isPlatformTypeSupported ("X11EmbedWindowID"), Steinberg::kResultTrue);
	EXPECT_EQ (editor->isPlatformTypeSupported ("HWND"), Steinberg::kResultFalse);
	Steinberg::ViewRect size;
	editor->getSize (&size);
	EXPECT_EQ (size.getWidth (), 120);
	EXPECT_EQ (size.getHeight (), 60);
	EXPECT_EQ (editor->canResize (), Steinberg::kResultFalse);

	ASSERT_TRUE (attach ());
	EXPECT_EQ (window->childCount (), 1);
	EXPECT_EQ (loop->eventHandlerCount (), 1u);
	EXPECT_EQ (loop->timerCount (), 1u);
	// (5,5) lies outside both knobs, on the black background.
	EXPECT_TRUE (pixelIs (20, 20, kGreen)); // 0.5: the middle frame
	EXPECT_TRUE (pixelIs (5, 5, 0x000000));

	controller->setParamNormalized (kContinuous, 1.0);
	EXPECT_TRUE (pixelIs (20, 20, kBlue));
	controller->setParamNormalized (kStepped, 0.0);
	EXPECT_TRUE (pixelIs (60, 20, kRed));
	// Parameter changes made from the controller's side reach the view but never come back through
	// the component handler.
	EXPECT_TRUE (handler->events ().empty ());
	EXPECT_EQ (editor->removed (), Steinberg::kResultOk);
}

TEST_F (EditorX11Test, PointerWheelAndKeysEditThroughTheComponentHandler)
{
	ASSERT_TRUE (attach ());
	pump ();

	// a drag to the right raises the value
	window->moveTo (20, 20);
	pump ();
	window->button (1, true);
	pump ();
	window->moveTo (60, 20);
	pump ();
	window->moveTo (100, 20);
	pump ();
	window->button (1, false);
	pump ();
	auto c = calls ();
	ASSERT_GE (c.size (), 3u);
	EXPECT_EQ (c.front (), Call::BeginEdit);
	EXPECT_EQ (c.back (), Call::EndEdit);
	// How many perform edits arrive depends on how many motion events X delivers, so only their
	// kind is checked.
	for (size_t i = 1; i + 1 < c.size (); ++i)
		EXPECT_EQ (c[i], Call::PerformEdit);
	EXPECT_EQ (handler->events ().front ().id, kContinuous);
	EXPECT_NEAR (controller->getParamNormalized (kContinuous), 0.9, 1e-6);
	EXPECT_TRUE (pixelIs (20, 20, kBlue));

	// a wheel notch down: one edit of one step
	handler->clear ();
	// One notch down lowers the value by one wheel step, from 0.9 to 0.8.
	clickAt (20, 20, 5);
	EXPECT_EQ (calls (), std::vector<Call> ({Call::BeginEdit, Call::PerformEdit, Call::EndEdit}));
	EXPECT_NEAR (controller->getParamNormalized (kContinuous), 0.8, 1e-6);

	// a film-strip knob does not ask for the keyboard, so a click leaves it without one
	handler->clear ();
	window->key (kXKUp, true);
	window->key (kXKUp, false);
	pump ();
	EXPECT_TRUE (calls ().empty ());

	// one that asks has it after a click
	std::vector<CAnimKnob*> knobs;
	editor->getFrame ()->getChildViewsOfType<CAnimKnob> (knobs, true);
	ASSERT_EQ (knobs.size (), 2u);
	for (auto* knob : knobs)
		knob->setWantsFocus (true);
	// The click gives focus to the knob that now wants it, and the Up key then steps it from 0.8
	// back to 0.9.
	clickAt (20, 20, 1);
	handler->clear ();
	window->key (kXKUp, true);
	window->key (kXKUp, false);
	pump ();
	EXPECT_EQ (calls (), std::vector<Call> ({Call::BeginEdit, Call::PerformEdit, Call::EndEdit}));
	EXPECT_NEAR (controller->getParamNormalized (kContinuous), 0.9, 1e-6);
	editor->removed ();
}

TEST_F (EditorX11Test, ContextMenuZoomsThroughTheHostsResizeView)
{
	ASSERT_TRUE (attach ());
	pump ();
	struct Case
	{
		size_t item;
		double factor;
		int width;
		int height;
	};
	// items: 75%, 100%, 125%
	size_t requests = 0;
	// Each case is the base size 120 x 60 times the factor, for example 1.25 gives 150 x 75 and
	// 0.75 gives 90 x 45.
	for (const Case& z : {Case {2, 1.25, 150, 75}, Case {0, 0.75, 90, 45}, Case {1, 1.0, 120, 60}})
	{
		double zoom = editor->getZoomFactor ();
		// Menu and view positions are in unscaled frame units, so they are multiplied by the
		// current zoom to get window pixels. The right click at (5,5) lands on the background and
		// opens the context menu.
		clickAt (static_cast<int> (5 * zoom), static_cast<int> (5 * zoom), 3);
		ZoomMenuView* menu = getOpenZoomMenu (*editor);
		ASSERT_NE (menu, nullptr);
		// the pointer on "UI Zoom", then a click on the factor in its submenu
		CPoint entry = menu->getEntryRect ().getCenter ();
		window->moveTo (static_cast<int> (entry.x * zoom), static_cast<int> (entry.y * zoom));
		pump ();
		ASSERT_TRUE (menu->isSubmenuOpen ());
		CPoint item = menu->getItemRect (z.item).getCenter ();
		clickAt (static_cast<int> (item.x * zoom), static_cast<int> (item.y * zoom), 1);
		EXPECT_EQ (getOpenZoomMenu (*editor), nullptr);
		EXPECT_EQ (editor->getZoomFactor (), z.factor);
		// one request per zoom, made by the editor and answered by the host
		ASSERT_EQ (plugFrame->resizeRequests ().size (), ++requests);
		EXPECT_EQ (plugFrame->resizeRequests ().back ().getWidth (), z.width);
		EXPECT_EQ (plugFrame->resizeRequests ().back ().getHeight (), z.height);
		Steinberg::ViewRect size;
		editor->getSize (&size);
		EXPECT_EQ (size.getWidth (), z.width);
		EXPECT_EQ (size.getHeight (), z.height);
		int x, y, w, h;
		ASSERT_TRUE (window->geometry (window->firstChild (), x, y, w, h));
		EXPECT_EQ (w, z.width);
		EXPECT_EQ (h, z.height);
		// the knob's frame is drawn at the new scale: its middle is at 20 * zoom
		EXPECT_TRUE (pixelIs (static_cast<int> (20 * z.factor), static_cast<int> (20 * z.factor), kGreen));
	}
	EXPECT_TRUE (handler->events ().empty ());
	editor->removed ();
}

TEST_F (EditorX11Test, DetachesAndReattachesCleanly)
{
	// A second attach while already attached must fail. After removal the editor's handlers and
	// timers are gone at once, while the child window disappears only once the X server has
	// processed the change.
	for (int round = 0; round < 3; ++round)
	{
		ASSERT_TRUE (attach ()) << round;
		EXPECT_TRUE (pixelIs (20, 20, kGreen)) << round;
		EXPECT_EQ (attach (), false) << "attached twice";
		EXPECT_EQ (editor->removed (), Steinberg::kResultOk);
		EXPECT_EQ (loop->eventHandlerCount (), 0u);
		EXPECT_EQ (loop->timerCount (), 0u);
		EXPECT_TRUE (loop->runUntil ([&] { return window->childCount () == 0; }, 2000ms)) << round;
	}
	// Once detached, another removal reports kResultFalse.
	EXPECT_EQ (editor->removed (), Steinberg::kResultFalse);
}

TEST_F (EditorX11Test, NoRunLoopNoWindow)
{
	// A plug frame without a run loop stops attach before any child window is made.
	auto* bare = new TestHost::PlugFrame (nullptr, window.get ());
	editor->setFrame (bare);
	EXPECT_FALSE (attach ());
	EXPECT_EQ (window->childCount (), 0);
	// The fixture's plug frame is put back so TearDown can check its count and release it.
	editor->setFrame (plugFrame);
	bare->release ();
}

} // namespace
