// Stands in for VSTGUI's CControl implementation.
#include "ccontrol.h"
#include "../cbitmap.h"

namespace VSTGUI {

#if VSTGUI_ENABLE_DEPRECATED_METHODS
void IMultiBitmapControl::autoComputeHeightOfOneImage ()
{
	// The interface is not itself a view, so this works only through a class that derives from
	// both.
	auto* view = dynamic_cast<CView*> (this);
	if (!view)
		return;
	// A 300-pixel bitmap on a 50-pixel view gives 6 frames, with any fraction cut off. A view
	// height of 0 leaves the frame count unchanged.
	heightOfOneImage = view->getHeight ();
	if (auto* bitmap = view->getBackground (); bitmap && heightOfOneImage > 0)
		subPixmaps = static_cast<int32_t> (bitmap->getHeight () / heightOfOneImage);
}
#endif

CControl::CControl (const CRect& r, IControlListener* l, int32_t t, CBitmap* pBackground)
: CView (r), listener (l), tag (t)
{
	if (pBackground)
		setBackground (pBackground);
}

// Copies everything except the edit nesting, which starts at zero for the copy.
CControl::CControl (const CControl& c)
: CView (c)
, listener (c.listener)
, tag (c.tag)
, oldValue (c.oldValue)
, defaultValue (c.defaultValue)
, value (c.value)
, vmin (c.vmin)
, vmax (c.vmax)
, wheelInc (c.wheelInc)
, backOffset (c.backOffset)
{
}

CControl::~CControl () noexcept = default;

void CControl::setValue (float val)
{
	if (val < getMin ())
		val = getMin ();
	else if (val > getMax ())
		val = getMax ();
	if (val != value)
		value = val;
}

void CControl::setValueNormalized (float val)
{
	if (val > 1.f)
		val = 1.f;
	else if (val < 0.f)
		val = 0.f;
	// With minimum 20 and maximum 80, 0.5 gives 50.
	setValue (getRange () * val + getMin ());
}

float CControl::getValueNormalized () const
{
	float range = getRange ();
	// A range of zero returns 0 so that nothing is divided by zero.
	if (range == 0.f)
		return 0.f;
	return (value - getMin ()) / range;
}

void CControl::bounceValue ()
{
	if (value > getMax ())
		value = getMax ();
	else if (value < getMin ())
		value = getMin ();
}

bool CControl::checkDefaultValue (CButtonState button)
{
	// The modifier state must match exactly. The listener hears valueChanged only if the value
	// moved, but the click counts as handled either way.
	if (!button.isLeftButton () || button.getModifierState () != kDefaultValueModifier)
		return false;
	float old = getValue ();
	beginEdit ();
	setValue (getDefaultValue ());
	if (getValue () != old)
		valueChanged ();
	endEdit ();
	if (isDirty ())
		invalid ();
	return true;
}

void CControl::setTag (int32_t val)
{
	if (val == tag)
		return;
	// The listener is told before and after, and only when the tag really changes.
	if (listener)
		listener->controlTagWillChange (this);
	tag = val;
	if (listener)
		listener->controlTagDidChange (this);
}

void CControl::beginEdit ()
{
	// Edits nest: only the outermost begin and end reach the listener, and an endEdit with no open
	// edit is ignored.
	if (editing++ == 0 && listener)
		listener->controlBeginEdit (this);
}

void CControl::endEdit ()
{
	if (editing == 0)
		return;
	if (--editing == 0 && listener)
		listener->controlEndEdit (this);
}

void CControl::valueChanged ()
{
	if (listener)
		listener->valueChanged (this);
}

bool CControl::isDirty () const { return oldValue != value || CView::isDirty (); }

void CControl::setDirty (bool val)
{
	CView::setDirty (val);
	if (val)
		oldValue = (value != -1.f) ? -1.f : 0.f;
	else
		oldValue = value;
}

} // namespace VSTGUI
