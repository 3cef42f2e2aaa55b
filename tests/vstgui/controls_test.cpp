// The knob's drag, wheel and key paths and the control's value, range and edit framing.
#include "knobmodeframe.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/events.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// Records the listener calls of a control, with the value each call saw.
struct Recorder : IControlListener
{
	std::vector<std::string> calls;
	std::vector<float> values;
	void valueChanged (CControl* c) override
	{
		calls.push_back ("changed");
		values.push_back (c->getValue ());
	}
	void controlBeginEdit (CControl*) override { calls.push_back ("begin"); }
	void controlEndEdit (CControl*) override { calls.push_back ("end"); }
};

using Calls = std::vector<std::string>;

// A 40 x 40 knob at 0.5 in a frame whose host asked for a knob mode (linear unless a test
// says otherwise): 200 pixels of travel cover the range.
struct KnobTest : ::testing::Test
{
	Recorder recorder;
	SharedPointer<CKnobBase> knob = owned (new CKnobBase (CRect (0, 0, 40, 40), &recorder, 1, nullptr));
	VstguiTest::KnobModeFrame frame {knob, kLinearMode};

	void SetUp () override { knob->setValue (0.5f); }
	CMouseEventResult down (CCoord x, CCoord y, int32_t buttons = kLButton)
	{
		CPoint p (x, y);
		return knob->onMouseDown (p, CButtonState (buttons));
	}
	CMouseEventResult move (CCoord x, CCoord y, int32_t buttons = kLButton)
	{
		CPoint p (x, y);
		return knob->onMouseMoved (p, CButtonState (buttons));
	}
	CMouseEventResult up (CCoord x, CCoord y)
	{
		CPoint p (x, y);
		return knob->onMouseUp (p, CButtonState (kLButton));
	}
};

TEST_F (KnobTest, DragBeginsOnDownFollowsTheMouseAndEndsOnUp)
{
	EXPECT_EQ (down (20, 20), kMouseEventHandled);
	EXPECT_TRUE (knob->isEditing ());
	// a click without movement changes nothing
	EXPECT_EQ (recorder.calls, Calls ({"begin"}));

	// 200 pixels of travel cover the whole range: up and right both raise the value
	EXPECT_EQ (move (20, 0), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.6f);
	EXPECT_EQ (move (40, 0), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.7f);
	// the same point again: no new value
	EXPECT_EQ (move (40, 0), kMouseEventHandled);
	EXPECT_EQ (up (40, 0), kMouseEventHandled);
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (recorder.calls, Calls ({"begin", "changed", "changed", "end"}));
}

TEST_F (KnobTest, DragStopsAtTheEndsOfTheRangeAndReportsOnlyChanges)
{
	down (0, 300);
	move (0, 0);
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	move (10, -50); // further up: still at the maximum
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	up (10, -50);
	EXPECT_EQ (recorder.calls, Calls ({"begin", "changed", "end"}));
}

TEST_F (KnobTest, ZoomModifierSlowsTheDragByTheZoomFactorWithoutAJump)
{
	EXPECT_FLOAT_EQ (knob->getZoomFactor (), 1.5f);
	down (0, 100);
	move (0, 80);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.6f);
	// Shift pressed without a move changes nothing; the move that brings it still goes at
	// the old speed, every later one at 300 pixels for the range
	move (0, 80, kLButton | kShift);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.6f);
	move (0, 60, kLButton | kShift);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.7f);
	move (0, 30, kLButton | kShift);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.8f);
	// and released, the same the other way
	move (0, 0);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.9f);
	move (0, -20);
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	up (0, -20);
}

TEST_F (KnobTest, ControlClickIsOneEditToTheDefaultValue)
{
	knob->setDefaultValue (0.25f);
	EXPECT_EQ (down (20, 20, kLButton | kControl), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.25f);
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (recorder.calls, Calls ({"begin", "changed", "end"}));

	// with another modifier as well it is a drag like any other
	recorder.calls.clear ();
	EXPECT_EQ (down (20, 20, kLButton | kControl | kShift), kMouseEventHandled);
	EXPECT_TRUE (knob->isEditing ());
	up (20, 20);
	EXPECT_EQ (recorder.calls, Calls ({"begin", "end"}));
}

TEST_F (KnobTest, MovesWithoutTheLeftButtonAloneOrOutsideAnEditAreIgnored)
{
	EXPECT_EQ (move (0, 0), kMouseEventNotHandled);
	EXPECT_EQ (down (0, 100, kRButton), kMouseEventNotHandled);
	EXPECT_FALSE (knob->isEditing ());
	down (0, 100);
	EXPECT_EQ (move (0, 0, kLButton | kRButton), kMouseEventNotHandled);
	EXPECT_EQ (move (0, 0, 0), kMouseEventNotHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	up (0, 0);
	EXPECT_EQ (recorder.calls, Calls ({"begin", "end"}));
}

TEST_F (KnobTest, CancelPutsTheValueBackAndEndsTheEdit)
{
	down (0, 100);
	move (0, 40);
	EXPECT_EQ (knob->onMouseCancel (), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (recorder.calls, Calls ({"begin", "changed", "changed", "end"}));
	EXPECT_FLOAT_EQ (recorder.values.back (), 0.5f);
}

TEST_F (KnobTest, EscapeCancelsADragAndOtherKeysOfAKnobStepByTheWheelIncrement)
{
	down (0, 100);
	move (0, 60);
	KeyboardEvent escape;
	escape.virt = VirtualKey::Escape;
	knob->onKeyboardEvent (escape);
	EXPECT_TRUE (escape.consumed);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	recorder.calls.clear ();

	struct Case
	{
		VirtualKey key;
		EventType type;
		bool shift;
		float expected;
		bool consumed;
	};
	const Case cases[] = {
	    {VirtualKey::Up, EventType::KeyDown, false, 0.6f, true},
	    {VirtualKey::Right, EventType::KeyDown, false, 0.6f, true},
	    {VirtualKey::Down, EventType::KeyDown, false, 0.4f, true},
	    {VirtualKey::Left, EventType::KeyDown, true, 0.49f, true},
	    {VirtualKey::Up, EventType::KeyUp, false, 0.5f, false},
	    {VirtualKey::Home, EventType::KeyDown, false, 0.5f, false},
	    {VirtualKey::Escape, EventType::KeyDown, false, 0.5f, false},
	};
	for (const auto& c : cases)
	{
		knob->setValue (0.5f);
		knob->setDirty (false); // drawn
		recorder.calls.clear ();
		KeyboardEvent event (c.type);
		event.virt = c.key;
		if (c.shift)
			event.modifiers.add (ModifierKey::Shift);
		knob->onKeyboardEvent (event);
		EXPECT_FLOAT_EQ (knob->getValue (), c.expected) << static_cast<int> (c.key);
		EXPECT_EQ (event.consumed, c.consumed) << static_cast<int> (c.key);
		EXPECT_EQ (recorder.calls, c.consumed ? Calls ({"begin", "changed", "end"}) : Calls ())
		    << static_cast<int> (c.key);
	}
}

// The arc runs clockwise from 135 degrees (down left) over 270 degrees.
struct CircularCase
{
	const char* what;
	float start;
	CPoint press;
	std::vector<CPoint> moves;
	float expected;
};

const CircularCase kCircularCases[] = {
    {"a press moves nothing", 0.5f, {40, 20}, {}, 0.5f},
    {"top", 0.5f, {40, 20}, {{20, 0}}, 0.5f},
    {"right", 0.5f, {20, 0}, {{40, 20}}, 5.f / 6.f},
    {"left", 0.5f, {20, 0}, {{0, 20}}, 1.f / 6.f},
    {"in the gap, right of the bottom", 0.5f, {40, 20}, {{25, 40}}, 1.f},
    {"in the gap, left of the bottom", 0.5f, {0, 20}, {{15, 40}}, 0.f},
    {"the centre has no angle", 0.5f, {20, 0}, {{20, 20}}, 0.5f},
    {"left, then round to the top", 0.5f, {0, 20}, {{0, 0}, {20, 0}}, 0.5f},
    // from near the top end through the gap: the value stays at the top end
    {"right, then through the gap", 0.5f, {40, 20}, {{35, 38}, {5, 38}, {0, 20}}, 1.f},
    // the end stops hold against the angle pressed, not against the value
    {"pressed far from the value", 0.1f, {40, 20}, {{40, 21}}, 0.84393f},
};

TEST_F (KnobTest, CircularModePutsTheValueAtThePointersAngleFromTheFirstMove)
{
	frame.setKnobMode (kCircularMode);
	for (const CircularCase& c : kCircularCases)
	{
		knob->setValue (c.start);
		knob->setDirty (false);
		recorder.calls.clear ();
		down (c.press.x, c.press.y);
		EXPECT_FLOAT_EQ (knob->getValue (), c.start) << c.what;
		for (const CPoint& p : c.moves)
			move (p.x, p.y);
		EXPECT_NEAR (knob->getValue (), c.expected, 1e-4f) << c.what;
		up (c.moves.empty () ? c.press.x : c.moves.back ().x, c.moves.empty () ? c.press.y : c.moves.back ().y);
	}
}

// Only the linear mode is linear: relative circular and unknown modes drag as circular,
// and Alt swaps circular and linear for one gesture.
TEST_F (KnobTest, EveryModeButLinearIsCircularAndAltSwapsThem)
{
	struct Case
	{
		int32_t mode;
		bool alt;
		bool circular;
	};
	for (const Case& c : {Case {kRelativCircularMode, false, true}, Case {7, false, true},
	                      Case {kCircularMode, true, false}, Case {kRelativCircularMode, true, false},
	                      Case {kLinearMode, true, true}, Case {kLinearMode, false, false}})
	{
		frame.setKnobMode (c.mode);
		knob->setValue (0.5f);
		// pressed at the right, moved 20 pixels up to the top right (2 / 3 of the arc)
		down (40, 20, c.alt ? kLButton | kAlt : kLButton);
		move (40, 0, c.alt ? kLButton | kAlt : kLButton);
		const float expected = c.circular ? 2.f / 3.f : 0.6f;
		EXPECT_NEAR (knob->getValue (), expected, 1e-5f) << c.mode << (c.alt ? " with Alt" : "");
		up (40, 0);
	}
	// Alt counts for its gesture only
	frame.setKnobMode (kCircularMode);
	knob->setValue (0.5f);
	down (40, 20);
	move (40, 0);
	EXPECT_NEAR (knob->getValue (), 2.f / 3.f, 1e-5f);
	up (40, 0);
}

TEST (KnobModeTest, TheFrameAsksItsEditorAndFallsBackToCircular)
{
	struct Case
	{
		int32_t editorMode;
		int32_t frameMode;
	};
	for (const Case& c : {Case {-1, kCircularMode}, Case {kCircularMode, kCircularMode},
	                      Case {kRelativCircularMode, kRelativCircularMode},
	                      Case {kLinearMode, kLinearMode}, Case {7, kCircularMode}})
	{
		auto view = owned (new CView (CRect (0, 0, 10, 10)));
		VstguiTest::KnobModeFrame frame (view, c.editorMode);
		EXPECT_EQ (frame.get ()->getKnobMode (), c.frameMode) << c.editorMode;
	}
	auto* lone = new CFrame (CRect (0, 0, 10, 10), nullptr);
	EXPECT_EQ (lone->getKnobMode (), kCircularMode);
	lone->forget ();
}

TEST_F (KnobTest, WheelIsOneFramedEditAndReportsOnlyAChange)
{
	MouseWheelEvent up;
	up.deltaY = 1.;
	knob->onMouseWheelEvent (up);
	EXPECT_TRUE (up.consumed);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.6f);
	EXPECT_EQ (recorder.calls, Calls ({"begin", "changed", "end"}));

	MouseWheelEvent fine;
	fine.deltaY = -1.;
	fine.modifiers.add (ModifierKey::Shift);
	knob->onMouseWheelEvent (fine);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.59f);

	// at the maximum the edit is still framed, but nothing changed
	knob->setValue (1.f);
	knob->setDirty (false);
	recorder.calls.clear ();
	MouseWheelEvent more;
	more.deltaY = 1.;
	knob->onMouseWheelEvent (more);
	EXPECT_EQ (recorder.calls, Calls ({"begin", "end"}));

	// a horizontal scroll is left to the views around the knob
	MouseWheelEvent sideways;
	sideways.deltaX = 1.;
	knob->onMouseWheelEvent (sideways);
	EXPECT_FALSE (sideways.consumed);
}

TEST (ControlTest, ValueIsHeldInTheRangeAndNormalisedAgainstIt)
{
	CControl control (CRect (0, 0, 10, 10));
	control.setMin (-10.f);
	control.setMax (30.f);
	struct Case
	{
		float set;
		float value;
		float normalized;
	};
	for (const Case& c : {Case {10.f, 10.f, 0.5f}, Case {-50.f, -10.f, 0.f}, Case {99.f, 30.f, 1.f}})
	{
		control.setValue (c.set);
		EXPECT_FLOAT_EQ (control.getValue (), c.value) << c.set;
		EXPECT_FLOAT_EQ (control.getValueNormalized (), c.normalized) << c.set;
	}
	control.setValueNormalized (0.25f);
	EXPECT_FLOAT_EQ (control.getValue (), 0.f);
	control.setValueNormalized (7.f);
	EXPECT_FLOAT_EQ (control.getValue (), 30.f);
	control.setValueNormalized (-1.f);
	EXPECT_FLOAT_EQ (control.getValue (), -10.f);

	control.setMax (-10.f); // no range: normalised 0, not a division by zero
	EXPECT_FLOAT_EQ (control.getValueNormalized (), 0.f);
}

TEST (ControlTest, DirtyWhileTheValueDiffersFromTheOneDrawn)
{
	CControl control (CRect (0, 0, 10, 10));
	control.setValue (0.3f);
	EXPECT_TRUE (control.isDirty ());
	control.setDirty (false);
	EXPECT_FALSE (control.isDirty ());
	control.setValue (0.3f);
	EXPECT_FALSE (control.isDirty ());
	control.setValue (0.4f);
	EXPECT_TRUE (control.isDirty ());
	control.setDirty (false);
	control.setDirty (true);
	EXPECT_TRUE (control.isDirty ());
	// a redraw is on its way: the value counts as drawn, so a later change back to the
	// drawn value is no change
	control.setValue (0.6f);
	control.invalid ();
	EXPECT_FALSE (control.isDirty ());
	control.setValue (0.5f);
	EXPECT_TRUE (control.isDirty ());
	control.setValue (0.6f);
	EXPECT_FALSE (control.isDirty ());
}

TEST (ControlTest, NestedEditsReachTheListenerOnce)
{
	Recorder recorder;
	CControl control (CRect (0, 0, 10, 10), &recorder);
	control.beginEdit ();
	control.beginEdit ();
	control.endEdit ();
	EXPECT_TRUE (control.isEditing ());
	control.endEdit ();
	control.endEdit (); // one too many: ignored
	EXPECT_FALSE (control.isEditing ());
	EXPECT_EQ (recorder.calls, Calls ({"begin", "end"}));
}

TEST (AnimKnobTest, FrameFollowsTheValueAndInverseBitmapTurnsItAround)
{
	CAnimKnob knob (CRect (0, 0, 20, 20), nullptr, -1, 11, 20., nullptr);
	struct Case
	{
		float value;
		bool inverse;
		int32_t frame;
	};
	const Case cases[] = {
	    {0.f, false, 0},    {1.f, false, 10},  {0.5f, false, 5}, {0.04f, false, 0},
	    {0.05f, false, 1},  {0.96f, false, 10}, {0.f, true, 10},  {1.f, true, 0},
	    {0.3f, true, 7},
	};
	for (const auto& c : cases)
	{
		knob.setInverseBitmap (c.inverse);
		knob.setValue (c.value);
		EXPECT_EQ (knob.getFrameIndex (), c.frame) << c.value << (c.inverse ? " inverse" : "");
	}
}

TEST (AnimKnobTest, CopyKeepsTheFilmStripSettings)
{
	CAnimKnob knob (CRect (0, 0, 20, 20), nullptr, 7, 31, 20., nullptr);
	knob.setInverseBitmap (true);
	knob.setValue (0.25f);
	auto copy = owned (dynamic_cast<CAnimKnob*> (knob.newCopy ()));
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getTag (), 7);
	EXPECT_EQ (copy->getNumSubPixmaps (), 31);
	EXPECT_TRUE (copy->getInverseBitmap ());
	EXPECT_EQ (copy->getFrameIndex (), knob.getFrameIndex ());
}

} // namespace
