// Stands in for VSTGUI's CView implementation.
#include "cview.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "events.h"
#include "cframe.h"
#include "cviewcontainer.h"
#include <cstring>

namespace VSTGUI {

// Mutable globals: Shift slows a drag and Control resets to the default value unless code changes
// them.
int32_t kZoomModifier = kShift;
int32_t kDefaultValueModifier = kControl;

// The mouseable area starts as the whole view.
CView::CView (const CRect& r) : size (r), mouseableArea (r) {}

// The parent is not copied, so the copy starts detached and can be attached. The background is
// shared and remembered.
CView::CView (const CView& v)
: CBaseObject (v)
, size (v.size)
, mouseableArea (v.mouseableArea)
, backgroundBitmap (v.backgroundBitmap)
, mouseEnabled (v.mouseEnabled)
, wantsFocusFlag (v.wantsFocusFlag)
, visible (v.visible)
, transparent (v.transparent)
, attributes (v.attributes)
{
	if (backgroundBitmap)
		backgroundBitmap->remember ();
}

CView::~CView () noexcept
{
	if (backgroundBitmap)
		backgroundBitmap->forget ();
}

void CView::draw (CDrawContext* pContext)
{
	if (backgroundBitmap)
		backgroundBitmap->draw (pContext, size);
	// Drawing clears the dirty flag.
	setDirty (false);
}

void CView::drawRect (CDrawContext* pContext, const CRect& /*updateRect*/) { draw (pContext); }

void CView::setDirty (bool val) { dirty = val; }

void CView::invalidRect (const CRect& rect)
{
	// A hidden view asks for no redraw, and only a parent that is a container receives the
	// request.
	if (!visible)
		return;
	if (auto* container = parentView ? parentView->asViewContainer () : nullptr)
		container->invalidChildRect (rect);
}

CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseCancel () { return kMouseEventNotImplemented; }
void CView::onMouseWheelEvent (MouseWheelEvent&) {}
void CView::onKeyboardEvent (KeyboardEvent&) {}

bool CView::hitTest (const CPoint& where, const CButtonState&) { return mouseableArea.pointInside (where); }

void CView::setVisible (bool state)
{
	if (visible == state)
		return;
	// Invalidating before hiding, while still visible, and after showing covers both the old and
	// the new state, since invalidRect ignores hidden views.
	if (!state)
		invalid ();
	visible = state;
	if (state)
		invalid ();
}

void CView::setViewSize (const CRect& rect, bool doInvalid)
{
	if (size == rect)
		return;
	if (doInvalid)
		invalid ();
	CPoint delta (rect.left - size.left, rect.top - size.top);
	// A mouseable area equal to the old size follows the new rect; any other area only moves by
	// the origin's shift. Example: size (0,0,40,40), area (5,5,35,35) and new rect (10,0,50,40)
	// give area (15,5,45,35).
	bool sameArea = mouseableArea == size;
	size = rect;
	if (sameArea)
		mouseableArea = rect;
	else
		mouseableArea.offset (delta);
	if (doInvalid)
		invalid ();
}

void CView::setBackground (CBitmap* bg)
{
	// Remembering before forgetting keeps the bitmap alive when the same one is set again; null
	// clears it.
	if (bg)
		bg->remember ();
	if (backgroundBitmap)
		backgroundBitmap->forget ();
	backgroundBitmap = bg;
	setDirty (true);
}

bool CView::attached (CView* parent)
{
	// Attaching fails when the view already has a parent; removing fails when it has none,
	// whatever parent is passed.
	if (parentView)
		return false;
	parentView = parent;
	return true;
}

bool CView::removed (CView* /*parent*/)
{
	if (!parentView)
		return false;
	parentView = nullptr;
	return true;
}

CFrame* CView::getFrame () const
{
	const CView* v = this;
	while (v->parentView)
		v = v->parentView;
	// Walks to the root; null when the root is not a CFrame.
	return dynamic_cast<CFrame*> (const_cast<CView*> (v));
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	// This base adds no offset of its own and just forwards up to the root, which returns the
	// point unchanged.
	if (parentView)
		return parentView->frameToLocal (point);
	return point;
}

CPoint& CView::localToFrame (CPoint& point) const
{
	if (parentView)
		return parentView->localToFrame (point);
	return point;
}

bool CView::setAttribute (CViewAttributeID id, uint32_t inSize, const void* inData)
{
	// Replaces any stored data; a zero size stores an empty entry, and a nonzero size with null
	// data fails.
	if (inSize > 0 && !inData)
		return false;
	auto& a = attributes[id];
	a.resize (inSize);
	if (inSize)
		std::memcpy (a.data (), inData, inSize);
	return true;
}

bool CView::getAttributeSize (CViewAttributeID id, uint32_t& outSize) const
{
	auto it = attributes.find (id);
	if (it == attributes.end ())
		return false;
	outSize = static_cast<uint32_t> (it->second.size ());
	return true;
}

bool CView::getAttribute (CViewAttributeID id, uint32_t inSize, void* outData, uint32_t& outSize) const
{
	auto it = attributes.find (id);
	// A buffer smaller than the stored data fails and leaves outSize untouched.
	if (it == attributes.end () || inSize < it->second.size ())
		return false;
	outSize = static_cast<uint32_t> (it->second.size ());
	if (outSize)
		std::memcpy (outData, it->second.data (), outSize);
	return true;
}

bool CView::removeAttribute (CViewAttributeID id) { return attributes.erase (id) > 0; }

void CView::setTooltipText (UTF8StringPtr text)
{
	// Stored with its terminating nul; a null or empty text removes the tooltip.
	if (text && *text)
		setAttribute (kCViewTooltipAttribute, static_cast<uint32_t> (std::strlen (text) + 1), text);
	else
		removeAttribute (kCViewTooltipAttribute);
}

} // namespace VSTGUI
