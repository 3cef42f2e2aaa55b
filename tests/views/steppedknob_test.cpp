/*
 * Exercises SteppedKnob, a knob whose value is held on a grid of positions and moved by coarse or
 * fine steps, through its setters and its keyboard, wheel and mouse handlers. The Knob fixture
 * owns a knob on 0..1 with a ListenerLog; place puts it on a grid position and clears the log, so
 * each test sees only the listener calls its own input causes. key and wheel build one event,
 * settle the knob, dispatch the event and return whether it was consumed. Drag adds a frame with a
 * knob mode and a mouse point for the click and drag tests.
 */
#include "steppedknob.h"

#include "knobmodeframe.h"
#include "recorder.h"

#include "kovraparams.h"
#include "vstgui/lib/events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Ardel {
namespace {

using namespace VSTGUI;
using test::ListenerLog;

// A knob on 0..1 with a listener, placed at a position of its own grid.
struct Knob
{
	Knob (int32_t steps = 11, int32_t coarse = 1)
	{
		knob->setListener (&log);
		knob->setStepCount (steps);
		knob->setCoarseStep (coarse);
	}
	// Position p of n positions is the value p / (n - 1): position 5 of 11 is 0.5. The log is
	// cleared after setting, so expectations count only what the test's own input triggers.
	void place (int32_t position)
	{
		knob->setValueNormalized (static_cast<float> (position) /
		                          static_cast<float> (knob->getStepCount () - 1));
		settle ();
		log.events.clear ();
		log.changes.clear ();
	}
	// As if the editor had drawn the knob: what it shows is its value.
	void settle () { knob->setDirty (false); }
	// Rounds back to the nearest position, so a value slightly off the grid still reads as its
	// position: 0.6 times 10 gives 6.
	int32_t position () const
	{
		return static_cast<int32_t> (
		    std::lround (knob->getValueNormalized () * static_cast<float> (knob->getStepCount () - 1)));
	}
	// The event counts as consumed only if the knob handled it; tests assert on this to tell
	// handled keys from ignored ones.
	bool key (VirtualKey virt, Modifiers mods = {}, EventType type = EventType::KeyDown)
	{
		KeyboardEvent event (type);
		event.virt = virt;
		event.modifiers = mods;
		settle ();
		knob->onKeyboardEvent (event);
		return event.consumed;
	}
	// A positive deltaY scrolls up; deltaX is a sideways scroll, which the wheel test expects to
	// change nothing.
	bool wheel (double deltaY, Modifiers mods = {}, double deltaX = 0.)
	{
		MouseWheelEvent event;
		event.deltaY = deltaY;
		event.deltaX = deltaX;
		event.modifiers = mods;
		settle ();
		knob->onMouseWheelEvent (event);
		return event.consumed;
	}

	// A 60 by 60 knob at the origin, so (30, 30) is its centre for the mouse tests.
	SharedPointer<SteppedKnob> knob {makeOwned<SteppedKnob> (CRect (0, 0, 60, 60))};
	ListenerLog log;
};

Modifiers shift ()
{
	return Modifiers (ModifierKey::Shift);
}

// The wheel increment is one grid position: 1 / (11 - 1) = 0.1.
TEST (SteppedKnob, NewKnobHasElevenPositionsAndSingleCoarseSteps)
{
	auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
	EXPECT_EQ (knob->getStepCount (), 11);
	EXPECT_EQ (knob->getCoarseStep (), 1);
	EXPECT_EQ (knob->getWheelInc (), 0.1f);
	EXPECT_EQ (knob->getTag (), -1);
	EXPECT_EQ (knob->getViewSize (), CRect (0, 0, 60, 60));
}

// Counts below 2 become 2, and the wheel increment follows as 1 / (count - 1): 2 positions give
// 1.0, 65 give 1 / 64 = 0.015625. Coarse steps below 1 become 1.
TEST (SteppedKnob, StepCountAndCoarseStepHaveLowerLimits)
{
	struct Case { int32_t count; int32_t expected; float wheelInc; };
	for (const Case& c : {Case {1, 2, 1.0f}, Case {0, 2, 1.0f}, Case {-7, 2, 1.0f},
	                      Case {2, 2, 1.0f}, Case {65, 65, 0.015625f}, Case {11, 11, 0.1f}})
	{
		auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
		knob->setStepCount (c.count);
		EXPECT_EQ (knob->getStepCount (), c.expected) << c.count;
		EXPECT_EQ (knob->getWheelInc (), c.wheelInc) << c.count;
	}
	auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
	knob->setCoarseStep (0);
	EXPECT_EQ (knob->getCoarseStep (), 1);
	knob->setCoarseStep (-4);
	EXPECT_EQ (knob->getCoarseStep (), 1);
	knob->setCoarseStep (4);
	EXPECT_EQ (knob->getCoarseStep (), 4);
}

// Traced with 11 positions: 0.33 is 3.3 positions and goes to 0.3; 0.35 is half way, 3.5, and goes
// up to 0.4; values outside 0..1 are clamped and NaN ends at 0.
TEST (SteppedKnob, SetValueSnapsToTheNearestPositionHalfWayUp)
{
	struct Case { float in; float out; };
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	for (const Case& c : {Case {0.33f, 0.3f}, Case {0.35f, 0.4f}, Case {0.05f, 0.1f},
	                      Case {1.7f, 1.0f}, Case {-0.2f, 0.0f}, Case {0.96f, 1.0f},
	                      Case {nan, 0.0f}, Case {0.5f, 0.5f}})
	{
		Knob k;
		k.knob->setValue (c.in);
		EXPECT_EQ (k.knob->getValue (), c.out) << c.in;
		// Snapping alone tells nobody: the binding calls setValue for host changes.
		EXPECT_TRUE (k.log.events.empty ());
	}
}

// With 5 positions over -2..2 the spacing is 1, so snapping works within the control's own range,
// not on 0..1.
TEST (SteppedKnob, SetValueSnapsWithinTheControlRange)
{
	Knob k (5);
	k.knob->setMin (-2.0f);
	k.knob->setMax (2.0f);
	k.knob->setValue (0.6f); // nearest of -2, -1, 0, 1, 2
	EXPECT_EQ (k.knob->getValue (), 1.0f);
	k.knob->setValue (-1.4f);
	EXPECT_EQ (k.knob->getValue (), -1.0f);
}

// Each value a third of a position off the grid must snap to p / 64 exactly: v * 64 + 0.5 in
// double precision, truncated, yields p again.
TEST (SteppedKnob, SixtyFivePositionsLandExactlyOnTheParameterGrid)
{
	Knob k (65);
	for (int32_t p = 0; p <= 64; ++p)
	{
		k.knob->setValue ((static_cast<float> (p) + 0.3f) / 64.0f);
		const float v = k.knob->getValue ();
		EXPECT_EQ (static_cast<int32_t> (static_cast<double> (v) * 64.0 + 0.5), p);
	}
}

// One coarse or fine step from a start position, by arrow key or wheel.
TEST (SteppedKnob, CoarseStepGrid)
{
	// As the cases trace, a coarse step rounds the position to a coarse index, half way up, then
	// moves one index. With coarse 2, position 5 is index 2.5, rounded to 3 (position 6), so Up
	// gives 8 and Down 4. The top index is the last position over the coarse step, rounded alike,
	// its position capped at 10: coarse 3 tops out at 9, coarse 4 and 20 at 10, coarse 21 at 0.
	// Shift steps one position; Right and Left act as Up and Down.
	enum Input { Up, Down, Right, Left, WheelUp, WheelDown };
	struct Case { int32_t coarse; int32_t from; Input input; bool fine; int32_t to; };
	const Case cases[] = {
	    {1, 10, Up, false, 10},   {1, 0, Down, false, 0},    {1, 4, Right, false, 5},
	    {1, 4, Left, false, 3},   {2, 5, Up, false, 8},      {2, 5, Down, false, 4},
	    {2, 6, Up, false, 8},     {2, 5, Up, true, 6},       {2, 5, WheelDown, true, 4},
	    {3, 6, Up, false, 9},     {3, 9, Up, false, 9},      {3, 10, Up, false, 9},
	    {3, 10, Down, false, 6},  {3, 9, Up, true, 10},      {21, 5, Up, false, 0},
	    {21, 5, Down, false, 0},  {21, 10, WheelUp, false, 0}, {20, 3, Up, false, 10},
	    {20, 9, WheelUp, false, 10}, {20, 10, Up, false, 10}, {20, 10, Down, false, 0},
	    {4, 0, WheelUp, false, 4}, {4, 10, WheelDown, false, 8}, {4, 9, WheelUp, false, 10},
	    {7, 5, WheelUp, true, 6},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (testing::Message () << "coarse " << c.coarse << " from " << c.from
		                                  << " input " << c.input << (c.fine ? " fine" : ""));
		Knob k (11, c.coarse);
		k.place (c.from);
		const Modifiers mods = c.fine ? shift () : Modifiers ();
		switch (c.input)
		{
			case Up: EXPECT_TRUE (k.key (VirtualKey::Up, mods)); break;
			case Down: EXPECT_TRUE (k.key (VirtualKey::Down, mods)); break;
			case Right: EXPECT_TRUE (k.key (VirtualKey::Right, mods)); break;
			case Left: EXPECT_TRUE (k.key (VirtualKey::Left, mods)); break;
			case WheelUp: EXPECT_TRUE (k.wheel (1.0, mods)); break;
			case WheelDown: EXPECT_TRUE (k.wheel (-1.0, mods)); break;
		}
		EXPECT_EQ (k.position (), c.to);
		// Exactly on the grid value, which the one change reports.
		const float value = static_cast<float> (c.to) / 10.0f;
		EXPECT_EQ (k.knob->getValue (), value);
		// Every step is one edit of its own, also when it goes nowhere.
		ASSERT_GE (k.log.events.size (), 2u);
		EXPECT_EQ (k.log.events.front (), "begin");
		EXPECT_EQ (k.log.events.back (), "end");
		// A step that cannot move, such as Up at 10 with coarse 1, still opens and closes an edit
		// but reports no change.
		EXPECT_EQ (k.log.changes.size (), c.from == c.to ? 0u : 1u);
		if (c.from != c.to)
		{
			EXPECT_EQ (k.log.events,
			           (std::vector<std::string> {"begin", "change " + std::to_string (value), "end"}));
		}
	}
}

// Shift wins over Control and Alt: with coarse 3 the wheel and Down move one position. Control
// alone is not fine, so Up from 3 takes a full coarse step to 6.
TEST (SteppedKnob, ShiftWithOtherModifiersStillStepsFine)
{
	Modifiers mods;
	mods.add (ModifierKey::Shift);
	mods.add (ModifierKey::Control);
	mods.add (ModifierKey::Alt);
	Knob k (11, 3);
	k.place (3);
	k.wheel (1.0, mods);
	EXPECT_EQ (k.position (), 4);
	k.key (VirtualKey::Down, mods);
	EXPECT_EQ (k.position (), 3);
	Modifiers ctrl (ModifierKey::Control);
	k.key (VirtualKey::Up, ctrl);
	EXPECT_EQ (k.position (), 6);
}

// The wheel's size is ignored: 3.0 and -0.01 each move one position. A purely sideways event is
// consumed but opens no edit. Listener texts come from std::to_string, hence six decimals.
TEST (SteppedKnob, WheelTakesOneStepPerEventAndAlwaysConsumes)
{
	Knob k (11, 1);
	k.place (5);
	EXPECT_TRUE (k.wheel (0.0, {}, 2.0));
	EXPECT_EQ (k.position (), 5);
	EXPECT_TRUE (k.log.events.empty ()); // no edit at all for a sideways scroll
	EXPECT_TRUE (k.wheel (3.0));
	EXPECT_EQ (k.position (), 6);
	EXPECT_TRUE (k.wheel (-0.01));
	EXPECT_EQ (k.position (), 5);
	EXPECT_EQ (k.log.events, (std::vector<std::string> {"begin", "change 0.600000", "end", "begin",
	                                                    "change 0.500000", "end"}));
}

// Key up events, keys other than the arrows and plain characters are not consumed, leave the value
// and tell the listener nothing.
TEST (SteppedKnob, OtherKeysAreLeftAlone)
{
	Knob k (11, 1);
	k.place (5);
	EXPECT_FALSE (k.key (VirtualKey::Up, {}, EventType::KeyUp));
	EXPECT_FALSE (k.key (VirtualKey::Escape));
	EXPECT_FALSE (k.key (VirtualKey::PageUp));
	EXPECT_FALSE (k.key (VirtualKey::Home));
	KeyboardEvent plus;
	plus.character = U'+';
	k.knob->onKeyboardEvent (plus);
	EXPECT_FALSE (plus.consumed);
	EXPECT_EQ (k.position (), 5);
	EXPECT_TRUE (k.log.events.empty ());
}

// The knob's mouse fixture: a knob in editing state at rest under the mouse, in a frame
// whose host asked for linear drags.
struct Drag : Knob
{
	using Knob::Knob;
	// Uses knob from the Knob base, which is built before this member.
	VstguiTest::KnobModeFrame frame {knob, kLinearMode};
	CMouseEventResult down (CButtonState buttons = kLButton)
	{
		return knob->onMouseDown (where, buttons);
	}
	// A negative dy moves the point up, which raises the value in linear mode.
	CMouseEventResult move (CCoord dy, CButtonState buttons = kLButton)
	{
		where.y += dy;
		return knob->onMouseMoved (where, buttons);
	}
	CPoint where {30, 30};
};

// The press alone snaps: with coarse 2, position 5 is index 2.5, rounded to 3, so the knob jumps
// to 6 and reports begin and the change; end comes only with mouse up. With kZoomModifier the fine
// grid is used and 5 stays 5.
TEST (SteppedKnob, ClickSnapsToTheDragGridAtOnce)
{
	Drag d (11, 2);
	d.place (5);
	EXPECT_EQ (d.down (), kMouseEventHandled);
	EXPECT_EQ (d.position (), 6);
	EXPECT_TRUE (d.knob->isEditing ());
	EXPECT_EQ (d.log.events, (std::vector<std::string> {"begin", "change 0.600000"}));
	d.knob->onMouseUp (d.where, kLButton);
	EXPECT_FALSE (d.knob->isEditing ());

	Drag fine (11, 2);
	fine.place (5);
	fine.down (kLButton | kZoomModifier);
	EXPECT_EQ (fine.position (), 5);
}

TEST (SteppedKnob, DragSnapsTheContinuousValue)
{
	struct Case { bool zoom; float snapped; };
	for (const Case& c : {Case {false, 0.4f}, Case {true, 0.5f}})
	{
		Drag d (11, 2);
		d.place (4);
		const CButtonState buttons = c.zoom ? CButtonState (kLButton | kZoomModifier) : CButtonState (kLButton);
		d.down (buttons);
		// As if the base's drag had left a continuous value between positions.
		d.knob->CControl::setValue (0.47f);
		// A zero move still snaps: 0.47 is 4.7 positions; coarse 2 makes that index 2.35, rounded
		// to 2, so 0.4; the fine grid rounds 4.7 to 5, so 0.5.
		EXPECT_EQ (d.move (0, buttons), kMouseEventHandled);
		EXPECT_EQ (d.knob->getValue (), c.snapped) << c.zoom;
	}
}

TEST (SteppedKnob, DraggingEndsOnTheCoarseGrid)
{
	// 65 positions, coarse 4, from 32: each 7 pixel upward move must leave the knob on a multiple
	// of 4, valued exactly p / 64.
	Drag d (65, 4);
	d.place (32);
	d.down ();
	for (int i = 0; i < 12; ++i)
	{
		d.move (-7.0);
		const int32_t p = d.position ();
		EXPECT_EQ (p % 4, 0) << p;
		EXPECT_EQ (d.knob->getValue () * 64.0f, static_cast<float> (p));
	}
	EXPECT_GT (d.position (), 32);
	d.knob->onMouseUp (d.where, kLButton);
	EXPECT_EQ (d.log.events.back (), "end");
	// The listener's last word is a grid value.
	EXPECT_EQ (std::fmod (d.log.changes.back () * 64.0f, 4.0f), 0.0f);
}

TEST (SteppedKnob, SnapsOnTopOfEachKnobMode)
{
	// 11 positions, coarse steps of 2, from position 4; the arc runs clockwise from 135
	// degrees over 270, around the centre (30, 30)
	const auto onArc = [] (double degrees) {
		const double a = degrees * 3.14159265358979323846 / 180.0;
		return CPoint (30.0 + 30.0 * std::cos (a), 30.0 + 30.0 * std::sin (a));
	};
	// pressed at 0.47 of the arc, moved on to 0.53
	const std::vector<CPoint> turn {onArc (135.0 + 270.0 * 0.47), onArc (135.0 + 270.0 * 0.53)};
	struct Case
	{
		int32_t mode;
		std::vector<CPoint> path; // pressed at the first point, dragged through the others
		int32_t position;
	};
	// Each mode ends at 0.5 or 0.53 from position 4; coarse 2 makes these index 2.5 or 2.65, both
	// rounded to 3, position 6.
	const Case cases[] = {
	    {kLinearMode, {{30, 30}, {30, 10}}, 6}, // 0.4 + 20 / 200 = 0.5, up to 0.6
	    {kCircularMode, turn, 6},               // 0.53, up to 0.6
	    {kRelativCircularMode, turn, 6},        // dragged as circular
	};
	for (const Case& c : cases)
	{
		Drag d (11, 2);
		d.frame.setKnobMode (c.mode);
		d.place (4);
		d.where = c.path.front ();
		d.down ();
		// The press point is visited again as the first move, so every path has at least one move
		// that snaps.
		for (const CPoint& p : c.path)
		{
			d.where = p;
			d.move (0.0);
		}
		EXPECT_EQ (d.position (), c.position) << c.mode;
		EXPECT_EQ (d.log.changes.back () * 10.0f, static_cast<float> (c.position)) << c.mode;
		d.knob->onMouseUp (d.where, kLButton);
	}
}

// A move with no press, or with the right button during a drag, is not handled and changes
// nothing; at most the click's begin and change are logged.
TEST (SteppedKnob, MovesWithoutAnEditOrWithOtherButtonsAreNotHandled)
{
	Drag d (11, 2);
	d.place (5);
	EXPECT_EQ (d.move (-20.0), kMouseEventNotHandled);
	EXPECT_EQ (d.position (), 5);
	d.down ();
	EXPECT_EQ (d.move (-20.0, kRButton), kMouseEventNotHandled);
	EXPECT_TRUE (d.log.events.size () <= 2u);
}

// Escape is left unconsumed and the drag goes on; Up then steps from 5 to 6 within it.
TEST (SteppedKnob, EscapeDuringADragIsNotTakenAndArrowsStillStep)
{
	Drag d (11, 1);
	d.place (5);
	d.down ();
	EXPECT_FALSE (d.key (VirtualKey::Escape));
	EXPECT_TRUE (d.knob->isEditing ());
	EXPECT_TRUE (d.key (VirtualKey::Up));
	EXPECT_EQ (d.position (), 6);
	EXPECT_TRUE (d.knob->isEditing ()); // the drag's own edit stays open
}

// Without a positive range the knob behaves as the film-strip knob it is built on: the
// same values and the same listener calls for a set value, a click and a drag.
TEST (SteppedKnob, NotPositiveRangeTurnsSnappingOff)
{
	constexpr float nan = std::numeric_limits<float>::quiet_NaN ();
	struct Range { float min, max; };
	for (const Range& r : {Range {0.5f, 0.5f}, Range {1.f, 0.f}, Range {0.f, nan}, Range {nan, 1.f}})
	{
		SCOPED_TRACE (testing::Message () << "min " << r.min << " max " << r.max);
		Drag stepped (11, 2);
		ListenerLog plainLog;
		// A plain film-strip knob with its own log and a frame in the same linear mode, fed the
		// same inputs alongside.
		auto plain = makeOwned<CAnimKnob> (CRect (0, 0, 60, 60), &plainLog, -1, nullptr);
		VstguiTest::KnobModeFrame plainFrame (plain, kLinearMode);
		CPoint plainWhere = stepped.where;
		// NaN never equals itself, so two NaN values count as the same here.
		auto same = [] (float a, float b) { return a == b || (std::isnan (a) && std::isnan (b)); };

		for (CControl* c : {static_cast<CControl*> (stepped.knob.get ()), static_cast<CControl*> (plain.get ())})
		{
			c->setMin (r.min);
			c->setMax (r.max);
			c->setValue (0.33f);
		}
		EXPECT_PRED2 (same, stepped.knob->getValue (), plain->getValue ()) << "set";

		EXPECT_EQ (stepped.down (), plain->onMouseDown (plainWhere, kLButton));
		EXPECT_PRED2 (same, stepped.knob->getValue (), plain->getValue ()) << "click";
		for (int i = 0; i < 3; ++i)
		{
			plainWhere.y -= 7.0;
			EXPECT_EQ (stepped.move (-7.0), plain->onMouseMoved (plainWhere, kLButton));
			EXPECT_PRED2 (same, stepped.knob->getValue (), plain->getValue ()) << "move " << i;
		}
		EXPECT_EQ (stepped.log.events, plainLog.events);
	}
}

TEST (SteppedKnob, CopyKeepsItsGrid)
{
	auto knob = makeOwned<SteppedKnob> (CRect (0, 0, 60, 60));
	knob->setStepCount (65);
	knob->setCoarseStep (4);
	// newCopy's result is adopted without taking a reference, so the copy is released with the
	// pointer.
	SharedPointer<CBaseObject> copy (knob->newCopy (), false);
	auto* copied = dynamic_cast<SteppedKnob*> (copy.get ());
	ASSERT_NE (copied, nullptr);
	EXPECT_EQ (copied->getStepCount (), 65);
	EXPECT_EQ (copied->getCoarseStep (), 4);
	EXPECT_EQ (copied->getWheelInc (), 0.015625f);
}

// The values the knob sends, turned into positions by the grid's own rounding.
TEST (SteppedKnob, ElevenPositionsSelectTheseParameterPositions)
{
	// From position 0, ten Up presses send ten changes, one per tenth of the range;
	// normalizedToStep turns each into a parameter position, so 0.2 becomes 13.
	Knob k;
	k.place (0);
	std::vector<int32_t> positions {normalizedToStep (kNumSteps, k.knob->getValueNormalized ())};
	for (int i = 0; i < 10; ++i)
		k.key (VirtualKey::Up);
	for (float v : k.log.changes)
		positions.push_back (normalizedToStep (kNumSteps, v));
	EXPECT_EQ (positions, (std::vector<int32_t> {0, 6, 13, 19, 26, 32, 38, 45, 51, 58, 64}));
}

} // namespace
} // namespace Ardel
