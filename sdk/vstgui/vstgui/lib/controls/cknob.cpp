// Stands in for VSTGUI's CKnobBase and CAnimKnob implementations.
#include "cknob.h"
#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "../events.h"
#include "../cframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr double kTwoPi = 6.28318530717958647692;

// True when the event holds any modifier whose bit is set in the global kZoomModifier; with
// kZoomModifier left at kShift, only Shift counts.
bool hasZoomModifier (const Modifiers& modifiers)
{
	return ((kZoomModifier & kShift) && modifiers.has (ModifierKey::Shift)) ||
	       ((kZoomModifier & kControl) && modifiers.has (ModifierKey::Control)) ||
	       ((kZoomModifier & kAlt) && modifiers.has (ModifierKey::Alt));
}
} // namespace

// The default arc starts at 135° and spans 270°; with y growing downwards the minimum sits at the
// lower left, the maximum at 405° (45°, lower right), and the gap between the ends is at the
// bottom.
CKnobBase::CKnobBase (const CRect& r, IControlListener* l, int32_t t, CBitmap* background)
: CControl (r, l, t, background), startAngle (3.f * kPi / 4.f), rangeAngle (3.f * kPi / 2.f)
{
}

CKnobBase::CKnobBase (const CKnobBase& k)
: CControl (k)
, startAngle (k.startAngle)
, rangeAngle (k.rangeAngle)
, zoomFactor (k.zoomFactor)
, inset (k.inset)
{
}

// The result is relative to the view's top-left, and only the width sets the radius. Example:
// width 40, inset 3 gives radius 17; at the minimum alpha is 135°, so the point is about (7.98,
// 32.02).
void CKnobBase::valueToPoint (CPoint& point) const
{
	float alpha = (getValueNormalized () * rangeAngle) + startAngle;
	CCoord radius = getWidth () / 2. - inset;
	point.x = radius + static_cast<CCoord> (std::cos (alpha)) * radius + inset;
	point.y = radius + static_cast<CCoord> (std::sin (alpha)) * radius + inset;
}

// The angle is taken from the middle of the arc and wrapped into [-π, π]. It is mirrored for a
// negative range, clamped at ±half, then mapped linearly. Example with the defaults: the middle is
// 270°, a point straight right has angle 0 and alpha π/2, and half is 3π/4, so the result is min +
// (0.5 + 1/3) × range, which is 0.833 normalised, i.e. 0°.
float CKnobBase::valueFromPoint (CPoint& point) const
{
	double angle;
	if (!angleOf (point, angle) || rangeAngle == 0.f)
		return value;
	// the angle from the middle of the arc, one way round or the other
	const double start = static_cast<double> (startAngle), range = static_cast<double> (rangeAngle);
	const double half = std::fabs (range) / 2.;
	double alpha = std::remainder (angle - (start + range / 2.), kTwoPi);
	if (rangeAngle < 0.f)
		alpha = -alpha;
	if (alpha >= half)
		return getMax ();
	if (alpha <= -half)
		return getMin ();
	return getMin () + static_cast<float> (0.5 + alpha / (2. * half)) * getRange ();
}

// Offsets are scaled by half the width and half the height separately, so the angle is of the
// normalised offset. A zero, negative or NaN size fails the `> 0` test and returns false.
bool CKnobBase::angleOf (const CPoint& where, double& angle) const
{
	const double cx = getWidth () / 2., cy = getHeight () / 2.;
	if (!(cx > 0.) || !(cy > 0.))
		return false;
	const double dx = (where.x - cx) / cx, dy = (where.y - cy) / cy;
	if (dx == 0. && dy == 0.)
		return false;
	angle = std::atan2 (dy, dx);
	return true;
}

CMouseEventResult CKnobBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// The edit begins before checkDefaultValue, so a default-value reset happens inside an edit,
	// which is then closed at once.
	beginEdit ();
	if (checkDefaultValue (buttons))
	{
		endEdit ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	// Without a frame the knob drags circularly.
	linearDrag = (getFrame () ? getFrame ()->getKnobMode () : kCircularMode) == kLinearMode;
	if (buttons & kAlt)
		linearDrag = !linearDrag;
	firstPoint = where;
	lastPoint = where;
	entryValue = value;
	linearStart = value;
	fineDrag = (buttons & kZoomModifier) != 0;
	perPixel = perPixelAt (fineDrag);
	dragValue = value;
	// Here dragValue holds the value at the pressed angle, so circularDragValue's jump test
	// compares later angles with the pointer rather than with the stored value.
	if (!linearDrag)
	{
		// the end stops are held against the angle pressed, not against the value
		CPoint local (where.x - getViewSize ().left, where.y - getViewSize ().top);
		dragValue = valueFromPoint (local);
	}
	// Since lastPoint was just set to where, this call returns kMouseEventHandled at once and the
	// value does not move.
	return onMouseMoved (where, buttons);
}

// Example: range 1 and zoomFactor 1.5 give 0.005 per pixel normally and about 0.00333 when fine.
float CKnobBase::perPixelAt (bool fine) const
{
	return getRange () / static_cast<float> (fine ? kDragRange * static_cast<CCoord> (zoomFactor) : kDragRange);
}

float CKnobBase::linearDragValue (const CPoint& where, bool fine)
{
	// Distance up plus distance right since the press; a diagonal move up and right counts twice.
	const CCoord diff = (firstPoint.y - where.y) + (where.x - firstPoint.x);
	if (fine != fineDrag)
	{
		// the value stays where this move takes it at the old speed; the speed changes after
		fineDrag = fine;
		const float newPerPixel = perPixelAt (fine);
		// The start is rebased so that start + diff × speed gives the same value at both speeds.
		// Example: diff 100 and a change from 0.005 to 0.00333 add about 0.1667 to linearStart.
		linearStart += static_cast<float> (diff) * (perPixel - newPerPixel);
		perPixel = newPerPixel;
	}
	return linearStart + static_cast<float> (diff) * perPixel;
}

float CKnobBase::circularDragValue (const CPoint& where) const
{
	CPoint local (where.x - getViewSize ().left, where.y - getViewSize ().top);
	const float v = valueFromPoint (local);
	// through the gap between the ends the value stays at the end it came from
	if (dragValue - v > getRange () / 2.f)
		return getMax ();
	if (v - dragValue > getRange () / 2.f)
		return getMin ();
	return v;
}

CMouseEventResult CKnobBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton () || !isEditing ())
		return kMouseEventNotHandled;
	if (where == lastPoint)
		return kMouseEventHandled;
	lastPoint = where;
	// dragValue keeps the unbounced result, so the next move's jump test and speed change work
	// from the drag's own value.
	dragValue = linearDrag ? linearDragValue (where, (buttons & kZoomModifier) != 0) : circularDragValue (where);
	float old = value;
	value = dragValue;
	bounceValue ();
	if (value != old)
		valueChanged ();
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp (CPoint& /*where*/, const CButtonState& /*buttons*/)
{
	// No edit is open after a default-value click, since onMouseDown already ended it.
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseCancel ()
{
	if (isEditing ())
	{
		float old = value;
		// entryValue was saved by onMouseDown, so a cancel puts back the value from before the
		// drag.
		value = entryValue;
		if (value != old)
			valueChanged ();
		if (isDirty ())
			invalid ();
		endEdit ();
	}
	return kMouseEventHandled;
}

void CKnobBase::onMouseWheelEvent (MouseWheelEvent& event)
{
	// A zero deltaY leaves the event unconsumed.
	if (event.deltaY == 0.)
		return;
	float inc = getWheelInc ();
	if (hasZoomModifier (event.modifiers))
		inc *= 0.1f;
	// Each deltaY unit adds one step to the normalised value, a tenth of getWheelInc with the zoom
	// modifier. Example: inc 0.1 with Shift and deltaY 3 adds 0.03.
	float v = getValueNormalized () + inc * static_cast<float> (event.deltaY);
	beginEdit ();
	setValueNormalized (v);
	if (isDirty ())
	{
		invalid ();
		valueChanged ();
	}
	endEdit ();
	event.consumed = true;
}

void CKnobBase::onKeyboardEvent (KeyboardEvent& event)
{
	if (event.type != EventType::KeyDown)
		return;
	float direction = 0.f;
	switch (event.virt)
	{
		case VirtualKey::Up:
		case VirtualKey::Right:
			direction = 1.f;
			break;
		case VirtualKey::Down:
		case VirtualKey::Left:
			direction = -1.f;
			break;
		// Escape is consumed only while a drag is open; other keys are left unconsumed.
		case VirtualKey::Escape:
			if (isEditing ())
			{
				onMouseCancel ();
				event.consumed = true;
			}
			return;
		default:
			return;
	}
	float inc = getWheelInc ();
	if (hasZoomModifier (event.modifiers))
		inc *= 0.1f;
	beginEdit ();
	setValueNormalized (getValueNormalized () + direction * inc);
	if (isDirty ())
	{
		invalid ();
		valueChanged ();
	}
	endEdit ();
	event.consumed = true;
}

//------------------------------------------------------------------------
CAnimKnob::CAnimKnob (const CRect& r, IControlListener* l, int32_t t, CBitmap* background,
                      const CPoint& offset)
: CKnobBase (r, l, t, background)
{
	setBackOffset (offset);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
	if (background)
	{
		// The view's height becomes the frame height and the count is the bitmap height divided by
		// it, truncated. Example: a 3200-pixel strip on a 40-pixel view gives 80 frames.
		heightOfOneImage = r.getHeight ();
		if (heightOfOneImage > 0)
			subPixmaps = static_cast<int32_t> (background->getHeight () / heightOfOneImage);
	}
#endif
}

#if VSTGUI_ENABLE_DEPRECATED_METHODS
CAnimKnob::CAnimKnob (const CRect& r, IControlListener* l, int32_t t, int32_t numSubPixmaps,
                      CCoord imageHeight, CBitmap* background, const CPoint& offset)
: CKnobBase (r, l, t, background)
{
	setBackOffset (offset);
	subPixmaps = numSubPixmaps;
	heightOfOneImage = imageHeight;
}
#endif

CAnimKnob::CAnimKnob (const CAnimKnob& k)
: CKnobBase (k)
#if VSTGUI_ENABLE_DEPRECATED_METHODS
, IMultiBitmapControl (k)
#endif
, bInverseBitmap (k.bInverseBitmap)
{
}

namespace {
// The background when it says itself how it is cut into frames.
CMultiFrameBitmap* framesOf (CBitmap* bitmap)
{
	auto* frames = dynamic_cast<CMultiFrameBitmap*> (bitmap);
	// A multi-frame bitmap that reports no frames is treated like a plain bitmap.
	return frames && frames->getNumFrames () > 0 ? frames : nullptr;
}
} // namespace

// Precedence: the multi-frame bitmap's frame size, then the explicit image height, then the bitmap
// split by the count, then the view's height.
CCoord CAnimKnob::getFrameHeight () const
{
	CBitmap* bg = getDrawBackground ();
	if (auto* frames = framesOf (bg))
		return frames->getFrameSize ().y;
#if VSTGUI_ENABLE_DEPRECATED_METHODS
	if (heightOfOneImage > 0)
		return heightOfOneImage;
	if (bg && subPixmaps > 0)
		return bg->getHeight () / subPixmaps;
#endif
	return getHeight ();
}

int32_t CAnimKnob::getFrameCount () const
{
	CBitmap* bg = getDrawBackground ();
	if (auto* frames = framesOf (bg))
		return frames->getNumFrames ();
#if VSTGUI_ENABLE_DEPRECATED_METHODS
	if (subPixmaps > 0)
		return subPixmaps;
	CCoord h = getFrameHeight ();
	if (!bg || !(h > 0))
		return 0;
	return static_cast<int32_t> (bg->getHeight () / h);
#else
	// a plain bitmap is one picture, whatever the value
	return bg ? 1 : 0;
#endif
}

int32_t CAnimKnob::getFrameIndex () const
{
	int32_t n = getFrameCount ();
	if (n <= 0)
		return 0;
	float v = getValueNormalized ();
	if (bInverseBitmap)
		v = 1.f - v;
	// The index is rounded to nearest and then clamped, so values outside [0, 1] still pick an end
	// frame. Example: 80 frames at 0.5 give 39.5 + 0.5, which is index 40.
	int32_t index = static_cast<int32_t> (v * static_cast<float> (n - 1) + 0.5f);
	if (index < 0)
		index = 0;
	if (index > n - 1)
		index = n - 1;
	return index;
}

void CAnimKnob::draw (CDrawContext* pContext)
{
	if (CBitmap* bg = getDrawBackground ())
	{
		if (auto* frames = framesOf (bg))
			frames->drawFrame (pContext, static_cast<uint16_t> (getFrameIndex ()), getViewSize ().getTopLeft ());
		else if (getFrameCount () > 0)
			bg->draw (pContext, getViewSize (), CPoint (0, getFrameHeight () * getFrameIndex ()));
	}
	setDirty (false);
}

} // namespace VSTGUI
