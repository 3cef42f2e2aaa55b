#include "steppedknob.h"

#include "vstgui/lib/events.h"

#include <cmath>

namespace Ardel {

using namespace VSTGUI;

SteppedKnob::SteppedKnob (const CRect& rect)
: CAnimKnob (rect, nullptr, -1, nullptr)
{
	setWheelInc (0.1f);
	// A film-strip knob does not take the keyboard on a click by itself; the arrow keys need it.
	setWantsFocus (true);
}

SteppedKnob::~SteppedKnob () = default;

CBaseObject* SteppedKnob::newCopy () const
{
	return new SteppedKnob (*this);
}

void SteppedKnob::setStepCount (int32_t count)
{
	stepCount = count >= 2 ? count : 2;
	setWheelInc (1.0f / static_cast<float> (stepCount - 1));
}

void SteppedKnob::setCoarseStep (int32_t step)
{
	coarseStep = step >= 1 ? step : 1;
}

int32_t SteppedKnob::snapIndex (float t, int32_t unit) const
{
	if (!(t >= 0.0f))
		t = 0.0f;
	else if (t > 1.0f)
		t = 1.0f;
	float x = t * static_cast<float> (stepCount - 1);
	x = x / static_cast<float> (unit);
	x = x + 0.5f;
	// x is at most (stepCount - 1) / unit + 0.5, so floor (x) fits; its product with a
	// huge coarse step may not, hence the wide multiplication before the limits.
	const int64_t index = static_cast<int64_t> (std::floor (x)) * unit;
	if (index < 0)
		return 0;
	if (index >= stepCount)
		return stepCount - 1;
	return static_cast<int32_t> (index);
}

float SteppedKnob::quantize (float normalized, bool fine) const
{
	const int32_t index = snapIndex (normalized, fine ? 1 : coarseStep);
	return static_cast<float> (index) / static_cast<float> (stepCount - 1);
}

bool SteppedKnob::snapToGrid (float& val, int32_t unit) const
{
	const float min = getMin ();
	const float max = getMax ();
	const float range = max - min;
	if (!(range > 0.0f))
		return false;
	const float t = (val - min) / range;
	const int32_t index = snapIndex (t, unit);
	val = static_cast<float> (index) * range;
	val = val / static_cast<float> (stepCount - 1);
	val = val + min;
	return true;
}

void SteppedKnob::setValue (float val)
{
	snapToGrid (val, 1);
	CControl::setValue (val);
}

void SteppedKnob::stepBy (int32_t direction, bool fine)
{
	if (direction == 0)
		return;
	const int32_t unit = fine ? 1 : coarseStep;
	const float current = quantize (getValueNormalized (), fine);
	float target = static_cast<float> (unit) * static_cast<float> (direction);
	target = target / static_cast<float> (stepCount - 1);
	target = target + current;
	const float next = quantize (target, fine);

	beginEdit ();
	setValueNormalized (next);
	if (isDirty ())
	{
		invalid ();
		valueChanged ();
	}
	endEdit ();
}

void SteppedKnob::onMouseWheelEvent (MouseWheelEvent& event)
{
	const int32_t direction = event.deltaY > 0.0 ? 1 : (event.deltaY < 0.0 ? -1 : 0);
	if (direction != 0)
		stepBy (direction, event.modifiers.has (ModifierKey::Shift));
	// Consumed even without a step, so a scroll over a knob never scrolls its container.
	event.consumed = true;
}

void SteppedKnob::onKeyboardEvent (KeyboardEvent& event)
{
	if (event.type != EventType::KeyDown)
		return;
	int32_t direction = 0;
	switch (event.virt)
	{
		case VirtualKey::Left:
		case VirtualKey::Down: direction = -1; break;
		case VirtualKey::Up:
		case VirtualKey::Right: direction = 1; break;
		default: return;
	}
	stepBy (direction, event.modifiers.has (ModifierKey::Shift));
	event.consumed = true;
}

CMouseEventResult SteppedKnob::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	const CMouseEventResult result = CAnimKnob::onMouseMoved (where, buttons);
	if (result != kMouseEventHandled)
		return result;
	float snapped = getValue ();
	if (!snapToGrid (snapped, (buttons & kZoomModifier) ? 1 : coarseStep) || snapped == getValue ())
		return result;
	// Already on the grid: the base's setValue, not the snapping override.
	CControl::setValue (snapped);
	if (isDirty ())
	{
		invalid ();
		valueChanged ();
	}
	return result;
}

} // namespace Ardel
