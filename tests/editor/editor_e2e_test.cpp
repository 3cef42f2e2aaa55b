// The editor as a host meets it: asked from the bundle's controller by name, embedded in
// an X11 window, driven by synthetic mouse, wheel and key input, fed with meter values,
// zoomed through its context menu, closed and opened again.

#include "hostinstance.h"
#include "hostmodule.h"
#include "hostplugframe.h"
#include "hostrunloop.h"
#include "hostwindow.h"
#include "picture.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <memory>

// Fontconfig keeps a few allocations of its own until the process ends.
extern "C" const char* __lsan_default_suppressions ()
{
	return "leak:libfontconfig.so\n";
}

namespace {

using namespace Steinberg;
using EditorTest::Picture;
using TestHost::ComponentHandler;

constexpr int kWidth = 688;
constexpr int kHeight = 270;

// Knob centres and meter columns in window pixels at 100 %, as the UI description lays them out.
struct Point { int x, y; };
constexpr Point kGainKnob {92, 104};
constexpr Point kHpfKnob {54, 204};
constexpr Point kLfFreqKnob {226, 204};
constexpr int kMeterColumns[4] = {576, 591, 641, 656}; // in L, in R, out L, out R; 12 wide
constexpr int kMeterTop = 58;
constexpr int kMeterBottom = 245;

constexpr uint32_t kLitGreen = 0x00ff00;
constexpr uint32_t kLitYellow = 0xffff00;
constexpr uint32_t kLitRed = 0xff0000;
constexpr uint32_t kSection = 0x2a2a31;

constexpr uint32_t kKeyUp = 0xff52;
constexpr uint32_t kKeyDown = 0xff54;
constexpr uint32_t kKeyShift = 0xffe1;

int lit (const Picture& p, int column)
{
	int n = 0;
	for (uint32_t colour : {kLitGreen, kLitYellow, kLitRed})
		n += p.count (colour, kMeterColumns[column], kMeterTop, kMeterColumns[column] + 12, kMeterBottom);
	return n;
}

// One plug-in instance from the built bundle, as a host loads and starts it.
class EditorHost : public ::testing::Test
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

	// The processor's positions after one block that carries the edits the controller
	// sent to the host since the last call, as a host forwards them.
	std::vector<int32_t> forwardEdits ()
	{
		instance->inputChanges ().clear ();
		for (const auto& e : instance->handler ().eventsOf (ComponentHandler::Call::PerformEdit))
			instance->inputChanges ().add (e.id, 0, e.value);
		instance->handler ().clear ();
		EXPECT_EQ (instance->process (256), kResultOk);
		instance->inputChanges ().clear ();
		const auto state = instance->getProcessorState ();
		std::vector<int32_t> positions;
		for (size_t i = 8; i + 4 <= state.size (); i += 4)
		{
			int32_t p;
			std::memcpy (&p, state.data () + i, 4);
			positions.push_back (p);
		}
		return positions;
	}

	TestHost::PluginModule module;
	std::unique_ptr<TestHost::PluginInstance> instance;
};

TEST_F (EditorHost, OnlyTheNameEditorGivesAView)
{
	IPlugView* view = instance->controller ()->createView ("editor");
	ASSERT_NE (view, nullptr);
	ViewRect size;
	EXPECT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), kWidth);
	EXPECT_EQ (size.getHeight (), kHeight);
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);

	// Every request makes an editor of its own.
	IPlugView* second = instance->controller ()->createView ("editor");
	ASSERT_NE (second, nullptr);
	EXPECT_NE (second, view);
	second->release ();
	view->release ();

	for (const char* name : {"Editor", "editor ", "", "editor2", " editor"})
		EXPECT_EQ (instance->controller ()->createView (name), nullptr) << '"' << name << '"';
	EXPECT_EQ (instance->controller ()->createView (nullptr), nullptr);
}

// An editor embedded in a window of the host, with the host's frame and run loop.
class OpenEditor : public EditorHost
{
protected:
	void SetUp () override
	{
		if (!std::getenv ("DISPLAY"))
			GTEST_SKIP () << "needs an X server";
		EditorHost::SetUp ();
		window = std::make_unique<TestHost::HostWindow> (kWidth, kHeight);
		ASSERT_TRUE (window->valid ());
		ASSERT_TRUE (window->hasXTest ());
		runLoop = new TestHost::RunLoop ();
		frame = new TestHost::PlugFrame (runLoop, window.get ());
		open ();
	}
	void TearDown () override
	{
		if (HasFailure () && window)
		{
			const auto* test = ::testing::UnitTest::GetInstance ()->current_test_info ();
			picture ().writePNG (std::string (test->name ()) + ".png");
		}
		close ();
		if (frame)
			frame->release ();
		if (runLoop)
			runLoop->release ();
		window.reset ();
		EditorHost::TearDown ();
	}

	void open ()
	{
		view = instance->controller ()->createView ("editor");
		ASSERT_NE (view, nullptr);
		ASSERT_EQ (view->setFrame (frame), kResultTrue);
		ASSERT_EQ (view->attached (window->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
		pump ();
	}
	void close ()
	{
		if (!view)
			return;
		EXPECT_EQ (view->removed (), kResultOk);
		view->setFrame (nullptr);
		view->release ();
		view = nullptr;
	}
	// Lets the editor see its events, draw, and run its timers (deferred updates).
	void pump (int ms = 150) { runLoop->runFor (std::chrono::milliseconds (ms)); }
	Picture picture () { return EditorTest::capture (window->id ()); }

	void click (Point at, int button = 1)
	{
		window->moveTo (at.x, at.y);
		window->click (button);
		pump ();
	}
	void drag (Point from, int dy)
	{
		window->moveTo (from.x, from.y);
		pump (30);
		window->button (1, true);
		pump (30);
		for (int step = 1; step <= 8; ++step)
		{
			window->moveTo (from.x, from.y + dy * step / 8);
			pump (20);
		}
		window->button (1, false);
		pump (300); // also keeps the next click from counting as a double click
	}
	void tap (uint32_t keysym, bool shift = false)
	{
		if (shift)
			window->key (kKeyShift, true);
		window->key (keysym, true);
		window->key (keysym, false);
		if (shift)
			window->key (kKeyShift, false);
		pump ();
	}
	void feedSine (float amplitude, int blocks)
	{
		for (int b = 0; b < blocks; ++b)
		{
			for (int c = 0; c < instance->numInputChannels (); ++c)
				for (int i = 0; i < 256; ++i)
					instance->input (c)[i] =
					    amplitude * std::sin (2.0f * 3.14159265f * 1000.0f * float (b * 256 + i) / 48000.0f);
			ASSERT_EQ (instance->process (256), kResultOk);
			// The host hands the processor's meter values to the controller.
			for (Vst::ParamID id = 11; id <= 14; ++id)
			{
				Vst::ParamValue v;
				if (instance->outputChanges ().lastPoint (id, v))
					instance->controller ()->setParamNormalized (id, v);
			}
		}
	}

	std::unique_ptr<TestHost::HostWindow> window;
	TestHost::RunLoop* runLoop = nullptr;
	TestHost::PlugFrame* frame = nullptr;
	IPlugView* view = nullptr;
};

TEST_F (OpenEditor, AttachesIntoTheHostWindowAndDraws)
{
	EXPECT_GT (runLoop->eventHandlerCount (), 0u);
	const Picture p = picture ();
	ASSERT_EQ (p.width, kWidth);
	EXPECT_EQ (p.at (20, 60), kSection); // inside the input section
	for (int c = 0; c < 4; ++c)
		EXPECT_EQ (lit (p, c), 0) << "meter " << c << " lights before any audio";
}

TEST_F (OpenEditor, StaysQuietWhenItsXConnectionDies)
{
	// The server ends the editor's connection, as when it goes away: its descriptor then
	// reads as ready for good.
	std::signal (SIGPIPE, SIG_IGN);
	const auto fds = runLoop->eventDescriptors ();
	ASSERT_FALSE (fds.empty ());
	for (int fd : fds)
		ASSERT_EQ (shutdown (fd, SHUT_RDWR), 0);
	const uint64_t before = runLoop->eventCalls ();
	pump (200);
	EXPECT_LE (runLoop->eventCalls () - before, 2u);
	EXPECT_EQ (runLoop->eventHandlerCount (), 0u);
}

TEST_F (OpenEditor, DraggingAKnobMovesTheProcessorOnTheCoarseGrid)
{
	drag (kGainKnob, -40);
	const auto& events = instance->handler ().events ();
	ASSERT_GE (events.size (), 3u);
	EXPECT_EQ (events.front ().call, ComponentHandler::Call::BeginEdit);
	EXPECT_EQ (events.front ().id, 0u);
	EXPECT_EQ (events.back ().call, ComponentHandler::Call::EndEdit);
	const auto positions = forwardEdits ();
	ASSERT_EQ (positions.size (), 11u);
	EXPECT_GT (positions[0], 32);
	EXPECT_EQ (positions[0] % 2, 0) << "the gain knob's coarse step is 2 positions";
	EXPECT_EQ (instance->controller ()->getParamNormalized (0), positions[0] / 64.0);

	drag (kGainKnob, 200); // far below: the bottom end
	EXPECT_EQ (forwardEdits ()[0], 0);
}

TEST_F (OpenEditor, WheelAndArrowKeysStepByCoarseAndFineSteps)
{
	click (kHpfKnob, 4);
	EXPECT_EQ (forwardEdits ()[1], 4) << "one notch up from off";

	click (kLfFreqKnob); // focus; already on the grid
	pump (300);
	EXPECT_EQ (forwardEdits ()[10], 32);
	tap (kKeyUp);
	EXPECT_EQ (forwardEdits ()[10], 36);
	tap (kKeyUp, true);
	EXPECT_EQ (forwardEdits ()[10], 37);
	tap (kKeyDown);
	EXPECT_EQ (forwardEdits ()[10], 32) << "back to the coarse grid, then one coarse step";

	click (kHpfKnob, 5);
	EXPECT_EQ (forwardEdits ()[1], 0);
}

TEST_F (OpenEditor, MetersLightWithAudio)
{
	feedSine (0.5f, 8);
	pump (200);
	const Picture p = picture ();
	for (int c = 0; c < 4; ++c)
	{
		// About -6 dBFS: 17 of the 21 segments of the -40 to 0 dB scale, into the yellow.
		EXPECT_GT (p.count (kLitGreen, kMeterColumns[c], kMeterTop, kMeterColumns[c] + 12, kMeterBottom), 0)
		    << "meter " << c;
		EXPECT_GT (p.count (kLitYellow, kMeterColumns[c], kMeterTop, kMeterColumns[c] + 12, kMeterBottom), 0)
		    << "meter " << c;
	}
	const int full = lit (p, 0);

	feedSine (0.01f, 400); // the peaks decay to -40 dBFS and below
	pump (200);
	const Picture quiet = picture ();
	EXPECT_LT (lit (quiet, 0), full);
	EXPECT_EQ (quiet.count (kLitYellow, kMeterColumns[0], kMeterTop, kMeterColumns[0] + 12, kMeterBottom), 0);
}

TEST_F (OpenEditor, ContextMenuZoomsTheWindow)
{
	struct Step { double factor; int menuItem; int width; int height; };
	const Step steps[] = {{0.75, 0, 516, 203}, {1.25, 2, 860, 338}, {1.0, 1, 688, 270}};
	double zoom = 1.0;
	for (const Step& s : steps)
	{
		const Point at {int (300 * zoom), int (16 * zoom)};
		click (at, 3);
		// The menu opens at the click, one 20-pixel row per zoom factor.
		click ({at.x + int (45 * zoom), at.y + int ((2 + 10 + 20 * s.menuItem) * zoom)});
		pump (300);
		ASSERT_FALSE (frame->resizeRequests ().empty ()) << s.factor;
		const ViewRect& r = frame->resizeRequests ().back ();
		EXPECT_EQ (r.getWidth (), s.width) << s.factor;
		EXPECT_NEAR (r.getHeight (), s.height, 1) << s.factor;
		zoom = s.factor;

		ViewRect size;
		view->getSize (&size);
		EXPECT_EQ (size.getWidth (), s.width);
		const Picture p = picture ();
		ASSERT_EQ (p.width, s.width);
		EXPECT_EQ (p.at (int (20 * zoom), int (60 * zoom)), kSection) << s.factor;
		// The right edge of the level section moves with the zoom.
		EXPECT_EQ (p.at (int (675 * zoom), int (60 * zoom)), kSection) << s.factor;
		EXPECT_NE (p.at (int (683 * zoom), int (60 * zoom)), kSection) << s.factor;
	}
}

TEST_F (OpenEditor, ReopensAfterClosing)
{
	drag (kGainKnob, -30);
	const int32_t gain = forwardEdits ()[0];
	close ();
	EXPECT_EQ (runLoop->eventHandlerCount (), 0u);
	EXPECT_EQ (runLoop->timerCount (), 0u);

	open ();
	EXPECT_GT (runLoop->eventHandlerCount (), 0u);
	const Picture p = picture ();
	EXPECT_EQ (p.at (20, 60), kSection);
	// The new editor starts from the controller's values: a wheel notch goes on from there.
	click (kGainKnob, 4);
	EXPECT_EQ (forwardEdits ()[0], gain + 2);
	close ();
	open ();
}

} // namespace
