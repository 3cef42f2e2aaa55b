// Stands in for VSTGUI's CKnobBase and CAnimKnob implementations.
#include "cknob.h"
#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include <cmath>

namespace VSTGUI {

namespace {
constexpr float kPi = 3.14159265358979323846f;

bool hasZoomModifier (const Modifiers& modifiers)
{
	return ((kZoomModifier & kShift) && modifiers.has (ModifierKey::Shift)) ||
	       ((kZoomModifier & kControl) && modifiers.has (ModifierKey::Control)) ||
	       ((kZoomModifier & kAlt) && modifiers.has (ModifierKey::Alt));
}
} // namespace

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

void CKnobBase::valueToPoint (CPoint& point) const
{
	float alpha = (getValueNormalized () * rangeAngle) + startAngle;
	CCoord radius = getWidth () / 2. - inset;
	point.x = radius + static_cast<CCoord> (std::cos (alpha)) * radius + inset;
	point.y = radius + static_cast<CCoord> (std::sin (alpha)) * radius + inset;
}

CMouseEventResult CKnobBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	beginEdit ();
	firstPoint = where;
	lastPoint = where;
	startValue = value;
	entryValue = value;
	fineDrag = (buttons & kZoomModifier) != 0;
	return onMouseMoved (where, buttons);
}

CMouseEventResult CKnobBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton () || !isEditing ())
		return kMouseEventNotHandled;
	bool fine = (buttons & kZoomModifier) != 0;
	if (fine != fineDrag)
	{
		// the drag goes on from the last point at the new speed
		fineDrag = fine;
		firstPoint = lastPoint;
		startValue = value;
	}
	if (where == lastPoint)
		return kMouseEventHandled;
	lastPoint = where;
	CCoord travel = kDragRange;
	if (fine)
		travel *= static_cast<CCoord> (zoomFactor);
	CCoord diff = (firstPoint.y - where.y) + (where.x - firstPoint.x);
	float old = value;
	value = startValue + static_cast<float> (diff / travel) * getRange ();
	bounceValue ();
	if (value != old)
		valueChanged ();
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp (CPoint& /*where*/, const CButtonState& /*buttons*/)
{
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseCancel ()
{
	if (isEditing ())
	{
		float old = value;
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
	if (event.deltaY == 0.)
		return;
	float inc = getWheelInc ();
	if (hasZoomModifier (event.modifiers))
		inc *= 0.1f;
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
	return frames && frames->getNumFrames () > 0 ? frames : nullptr;
}
} // namespace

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
