// Stands in for VSTGUI's CControl and IMultiBitmapControl.
#pragma once

#include "../cview.h"
#include "../ifocusdrawing.h"
#include "icontrollistener.h"

namespace VSTGUI {

#if VSTGUI_ENABLE_DEPRECATED_METHODS
/** A control drawn from one of several images stacked in one bitmap (deprecated: the
    bitmap itself says how it is cut, as a CMultiFrameBitmap). */
class IMultiBitmapControl
{
public:
	virtual ~IMultiBitmapControl () noexcept = default;
	virtual void setHeightOfOneImage (const CCoord& height) { heightOfOneImage = height; }
	virtual CCoord getHeightOfOneImage () const { return heightOfOneImage; }
	virtual void setNumSubPixmaps (int32_t numSubPixmaps) { subPixmaps = numSubPixmaps; }
	virtual int32_t getNumSubPixmaps () const { return subPixmaps; }
	/** Takes the image height from the view's height and the frame count from the bitmap. */
	virtual void autoComputeHeightOfOneImage ();

protected:
	IMultiBitmapControl () = default;
	CCoord heightOfOneImage {0.};
	int32_t subPixmaps {0};
};
#endif

class CControl : public CView, public IFocusDrawing
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
	          CBitmap* pBackground = nullptr);
	CControl (const CControl& c);
	~CControl () noexcept override;

	//-- value
	/** Holds the value within minimum and maximum. */
	virtual void setValue (float val);
	virtual float getValue () const { return value; }
	/** Sets minimum + val * range, with val limited to 0..1. */
	virtual void setValueNormalized (float val);
	virtual float getValueNormalized () const;
	virtual void setMin (float val) { vmin = val; }
	virtual float getMin () const { return vmin; }
	virtual void setMax (float val) { vmax = val; }
	virtual float getMax () const { return vmax; }
	float getRange () const { return getMax () - getMin (); }
	virtual void setOldValue (float val) { oldValue = val; }
	virtual float getOldValue () const { return oldValue; }
	virtual void setDefaultValue (float val) { defaultValue = val; }
	virtual float getDefaultValue () const { return defaultValue; }
	/** Brings the value back within minimum and maximum. */
	virtual void bounceValue ();
	/** With the default-value modifier and the left button: an edit to the default value. */
	virtual bool checkDefaultValue (CButtonState button);

	//-- tag, listener, edit framing
	virtual void setTag (int32_t val);
	virtual int32_t getTag () const { return tag; }
	virtual void setListener (IControlListener* l) { listener = l; }
	IControlListener* getListener () const { return listener; }
	virtual void beginEdit ();
	virtual void endEdit ();
	bool isEditing () const { return editing > 0; }
	/** Tells the listener about the new value. */
	virtual void valueChanged ();

	virtual void setWheelInc (float val) { wheelInc = val; }
	virtual float getWheelInc () const { return wheelInc; }
	virtual void setBackOffset (const CPoint& offset) { backOffset = offset; }
	const CPoint& getBackOffset () const { return backOffset; }

	/** Dirty while the value differs from the one last drawn, or when marked. */
	bool isDirty () const override;
	void setDirty (bool val = true) override;

	bool drawFocusOnTop () override { return false; }
	bool getFocusPath (CGraphicsPath& /*outPath*/) override { return false; }

protected:
	IControlListener* listener;
	int32_t tag;
	float oldValue {1.f};
	float defaultValue {0.5f};
	float value {0.f};
	float vmin {0.f};
	float vmax {1.f};
	float wheelInc {0.1f};
	CPoint backOffset;

private:
	int32_t editing {0};
};

} // namespace VSTGUI
