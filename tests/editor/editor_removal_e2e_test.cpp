// The editor closed by the host from inside the editor's own calls to it, and opened in a
// run loop that turns down what the editor needs: through the built bundle, in a window of
// the test host, with real X input.

#include "editorwindow.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using EditorTest::kGainKnob;
using EditorTest::Point;
using TestHost::ComponentHandler;

enum class During
{
	BeginEdit,
	PerformEdit,
	EndEdit,
	ResizeView, // after a zoom picked in the context menu
};

struct RemovalCase
{
	const char* name;
	During during;
	bool release; // the host also lets go of the view
};

void PrintTo (const RemovalCase& c, std::ostream* os)
{
	*os << c.name;
}

class EditorRemoved : public EditorTest::EditorWindow, public ::testing::WithParamInterface<RemovalCase>
{
protected:
	// The host's answer to the call: removed (), and with release the view let go of.
	void removeView ()
	{
		if (removals++ > 0)
			return;
		editsAtRemoval = instance->handler ().events ().size ();
		EXPECT_EQ (view->removed (), kResultOk);
		if (GetParam ().release)
		{
			view->setFrame (nullptr);
			view->release ();
			view = nullptr;
		}
	}
	// Where a point of the template lies in the window at the editor's present zoom.
	Point zoomed (Point at) const
	{
		ViewRect size;
		view->getSize (&size);
		const double zoom = size.getWidth () / double (EditorTest::kWidth);
		return {int (std::lround (at.x * zoom)), int (std::lround (at.y * zoom))};
	}

	int removals = 0;
	size_t editsAtRemoval = 0;
};

TEST_P (EditorRemoved, CompletesSafelyAndAttachesAgain)
{
	const RemovalCase& c = GetParam ();
	FUnknownPtr<Vst::IEditController2> controller2 (instance->controller ());
	ASSERT_EQ (controller2->setKnobMode (Vst::kLinearMode), kResultTrue);
	open ();

	if (c.during == During::ResizeView)
	{
		frame->onResizeView = [this] (IPlugView*, ViewRect*) {
			removeView ();
			return kResultTrue;
		};
		pickZoom ({300, 16}, 2); // 125 %
	}
	else
	{
		const auto call = c.during == During::BeginEdit     ? ComponentHandler::Call::BeginEdit
		                  : c.during == During::PerformEdit ? ComponentHandler::Call::PerformEdit
		                                                    : ComponentHandler::Call::EndEdit;
		instance->handler ().onEdit = [this, call] (ComponentHandler::Event e) {
			if (e.call == call)
				removeView ();
		};
		std::vector<Point> upwards;
		for (int step = 0; step <= 8; ++step)
			upwards.push_back ({kGainKnob.x, kGainKnob.y - 5 * step});
		drag (upwards);
	}
	pump (200);

	ASSERT_EQ (removals, 1);
	EXPECT_EQ (instance->handler ().events ().size (), editsAtRemoval) << "an edit after removed";
	EXPECT_EQ (runLoop->eventHandlerCount (), 0u);
	EXPECT_EQ (runLoop->timerCount (), 0u);
	EXPECT_EQ (window->childCount (), 0) << "the editor's window is still there";

	// Attached again (a new view when the old one is gone), the editor works: a wheel
	// notch on the gain knob goes to the host as one edit.
	instance->handler ().onEdit = nullptr;
	frame->onResizeView = nullptr;
	if (view)
	{
		ASSERT_EQ (view->attached (window->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
		pump ();
	}
	else
		open ();
	EXPECT_GT (runLoop->eventHandlerCount (), 0u);
	EXPECT_GT (runLoop->timerCount (), 0u);
	instance->handler ().clear ();
	click (zoomed (kGainKnob), 4);
	const auto edits = instance->handler ().events ();
	ASSERT_EQ (edits.size (), 3u);
	EXPECT_EQ (edits[0].call, ComponentHandler::Call::BeginEdit);
	EXPECT_EQ (edits[1].call, ComponentHandler::Call::PerformEdit);
	EXPECT_EQ (edits[1].id, 0u);
	EXPECT_EQ (edits[2].call, ComponentHandler::Call::EndEdit);
}

INSTANTIATE_TEST_SUITE_P (
    Editor, EditorRemoved,
    ::testing::Values (RemovalCase {"InBeginEdit", During::BeginEdit, false},
                       RemovalCase {"InBeginEditAndReleased", During::BeginEdit, true},
                       RemovalCase {"InPerformEdit", During::PerformEdit, false},
                       RemovalCase {"InPerformEditAndReleased", During::PerformEdit, true},
                       RemovalCase {"InEndEdit", During::EndEdit, false},
                       RemovalCase {"InEndEditAndReleased", During::EndEdit, true},
                       RemovalCase {"InResizeView", During::ResizeView, false},
                       RemovalCase {"InResizeViewAndReleased", During::ResizeView, true}),
    [] (const ::testing::TestParamInfo<RemovalCase>& param) { return std::string (param.param.name); });

struct RefusalCase
{
	const char* name;
	bool timers;
	bool eventHandlers;
};

void PrintTo (const RefusalCase& c, std::ostream* os)
{
	*os << c.name;
}

class RunLoopRefuses : public EditorTest::EditorWindow, public ::testing::WithParamInterface<RefusalCase>
{
};

// An editor that could follow neither its parameters nor its meters is no open editor:
// the host hears so, and nothing of it stays behind.
TEST_P (RunLoopRefuses, AttachedFailsAndLeavesNothingRegistered)
{
	const RefusalCase& c = GetParam ();
	runLoop->refuse (c.timers, c.eventHandlers);
	view = instance->controller ()->createView ("editor");
	ASSERT_NE (view, nullptr);
	ASSERT_EQ (view->setFrame (frame), kResultTrue);
	EXPECT_EQ (view->attached (window->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_EQ (runLoop->eventHandlerCount (), 0u);
	EXPECT_EQ (runLoop->timerCount (), 0u);
	EXPECT_EQ (window->childCount (), 0);
	EXPECT_EQ (view->removed (), kResultFalse) << "removed () of an editor that never opened";

	// Given both, the same view opens.
	runLoop->refuse (false, false);
	EXPECT_EQ (view->attached (window->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
	EXPECT_GT (runLoop->eventHandlerCount (), 0u);
	EXPECT_GT (runLoop->timerCount (), 0u);
}

INSTANTIATE_TEST_SUITE_P (Editor, RunLoopRefuses,
                          ::testing::Values (RefusalCase {"Timers", true, false},
                                             RefusalCase {"EventHandlers", false, true},
                                             RefusalCase {"Both", true, true}),
                          [] (const ::testing::TestParamInfo<RefusalCase>& param) {
	                          return std::string (param.param.name);
                          });

} // namespace
