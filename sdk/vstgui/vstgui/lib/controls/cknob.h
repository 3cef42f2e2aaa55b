// Stands in for VSTGUI's CKnobBase (the knob's continuous drag) and CAnimKnob (the film-strip knob).
#pragma once

#include "ccontrol.h"

namespace VSTGUI {

class CKnobBase : public CControl
{
public:
	CKnobBase (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
	CKnobBase (const CKnobBase& knob);

	virtual void setStartAngle (float val) { startAngle = val; }
	virtual float getStartAngle () const { return startAngle; }
	virtual void setRangeAngle (float val) { rangeAngle = val; }
	virtual float getRangeAngle () const { return rangeAngle; }
	virtual void setInsetValue (CCoord val) { inset = val; }
	virtual CCoord getInsetValue () const { return inset; }
	/** Slows a linear drag down by this factor while the zoom modifier is held. */
	virtual void setZoomFactor (float val) { zoomFactor = val; }
	virtual float getZoomFactor () const { return zoomFactor; }
	/** The point on the knob's circle that stands for the current value. */
	virtual void valueToPoint (CPoint& point) const;
	/** The value whose angle over angle-start and angle-range is the angle of the point
	    (in the view's own coordinates) around the knob's centre; the nearer end for a
	    point in the gap between the ends. */
	virtual float valueFromPoint (CPoint& point) const;

	/** With the default-value modifier, one edit to the default value and nothing more.
	    Else begins the edit and follows the mouse from the first move on: only the frame's
	    kLinearMode drags linearly, by the distance dragged up or to the right; every other
	    mode drags circularly, the value at the pointer's angle. Alt swaps the two for the
	    gesture. The press itself does not move the value. */
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	/** Follows the mouse while the left button alone is down and the control is editing. */
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	/** Ends the drag and puts back the value from before it. */
	CMouseEventResult onMouseCancel () override;
	void onMouseWheelEvent (MouseWheelEvent& event) override;
	void onKeyboardEvent (KeyboardEvent& event) override;

	/** Pixels of mouse travel for the whole range. */
	static constexpr CCoord kDragRange = 200.;

protected:
	float startAngle;
	float rangeAngle;
	float zoomFactor {1.5f};
	CCoord inset {3.};

private:
	/** The pointer's angle around the centre; false at the centre itself, which has none. */
	bool angleOf (const CPoint& where, double& angle) const;
	/** A linear drag's change of value per pixel, at the fine speed or the normal one. */
	float perPixelAt (bool fine) const;
	float linearDragValue (const CPoint& where, bool fine);
	float circularDragValue (const CPoint& where) const;

	bool linearDrag {false};
	CPoint firstPoint;
	CPoint lastPoint;
	// the value the drag started from, for a cancel
	float entryValue {0.f};
	// a linear drag: the value it would have at firstPoint, and its change per pixel
	float linearStart {0.f};
	float perPixel {0.f};
	bool fineDrag {false};
	// the drag's own value, before any snapping of a subclass
	float dragValue {0.f};
};

/** Draws the frame of its value from a CMultiFrameBitmap; with deprecated methods, also
    from a plain bitmap that the knob's own image height and count cut into frames. */
class CAnimKnob : public CKnobBase
#if VSTGUI_ENABLE_DEPRECATED_METHODS
, public IMultiBitmapControl
#endif
{
public:
	CAnimKnob (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
	           const CPoint& offset = CPoint (0, 0));
#if VSTGUI_ENABLE_DEPRECATED_METHODS
	CAnimKnob (const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
	           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint (0, 0));
#endif
	CAnimKnob (const CAnimKnob& knob);

	/** Shows the last frame for the minimum and the first for the maximum. */
	virtual void setInverseBitmap (bool val) { bInverseBitmap = val; }
	bool getInverseBitmap () const { return bInverseBitmap; }

	/** The film-strip frame that stands for the current value. */
	int32_t getFrameIndex () const;
	/** Frames in the film strip (0 without a bitmap to cut) and the height of one. */
	int32_t getFrameCount () const;
	CCoord getFrameHeight () const;

	void draw (CDrawContext* pContext) override;
	CBaseObject* newCopy () const override { return new CAnimKnob (*this); }

private:
	bool bInverseBitmap {false};
};

} // namespace VSTGUI
