// Stands in for VSTGUI's CViewContainer implementation.
#include "cviewcontainer.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "events.h"
#include <algorithm>

namespace VSTGUI {

// Containers start transparent, so a container whose children all decline a mouse-down does not
// stop it reaching views below (see childrenMouseDown).
CViewContainer::CViewContainer (const CRect& r) : CView (r) { setTransparency (true); }

CViewContainer::CViewContainer (const CViewContainer& other)
: CView (other), backgroundColor (other.backgroundColor), backgroundOffset (other.backgroundOffset)
{
	// Only children whose newCopy yields a CView are copied; each copy goes through addView, so it
	// is attached to the new container, not the original.
	for (auto* child : other.children)
		if (auto* copy = dynamic_cast<CView*> (child->newCopy ()))
			addView (copy);
}

// The qualified call runs this class's removeAll; every remaining child is detached and forgotten.
CViewContainer::~CViewContainer () noexcept { CViewContainer::removeAll (true); }

bool CViewContainer::addView (CView* pView) { return addView (pView, nullptr); }

bool CViewContainer::addView (CView* pView, CView* pBefore)
{
	// A view that is already attached is refused, so it cannot be added again while it still has a
	// parent.
	if (!pView || pView->isAttached ())
		return false;
	auto it = std::find (children.begin (), children.end (), pBefore);
	// With pBefore null, or not found (find returns end), the view is appended and so drawn last
	// and hit first; e.g. children [A,B] with addView(C,B) become [A,C,B].
	children.insert (pBefore ? it : children.end (), pView);
	pView->attached (this);
	pView->invalid ();
	return true;
}

bool CViewContainer::removeView (CView* pView, bool withForget)
{
	// Only direct children are searched, so a view inside a nested container returns false.
	auto it = std::find (children.begin (), children.end (), pView);
	if (it == children.end ())
		return false;
	pView->invalid ();
	// Dropping the capture keeps later moves and the up from going to a view that is no longer a
	// child.
	if (mouseDownView == pView)
		mouseDownView = nullptr;
	children.erase (it);
	pView->removed (this);
	if (withForget)
		pView->forget ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	mouseDownView = nullptr;
	while (!children.empty ())
	{
		// Children go from the back, the reverse of drawing order; unlike removeView, nothing is
		// invalidated.
		CView* v = children.back ();
		children.pop_back ();
		v->removed (this);
		if (withForget)
			v->forget ();
	}
	return true;
}

bool CViewContainer::isChild (CView* pView, bool deep) const
{
	for (auto* child : children)
	{
		if (child == pView)
			return true;
		// A deep search recurses depth-first into each child container in turn.
		if (deep)
			if (auto* c = child->asViewContainer ())
				if (c->isChild (pView, true))
					return true;
	}
	return false;
}

CView* CViewContainer::getView (uint32_t index) const
{
	// An index past the end gives null; index 0 is the first-drawn, bottom child.
	return index < children.size () ? children[index] : nullptr;
}

CView* CViewContainer::getViewAt (const CPoint& where, const GetViewOptions& options) const
{
	// Walks from last to first, so the topmost child under the point wins.
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* v = *it;
		if (!options.includeInvisible && !v->isVisible ())
			continue;
		if (options.mouseEnabled && !v->getMouseEnabled ())
			continue;
		if (!v->getViewSize ().pointInside (where))
			continue;
		if (options.deep)
		{
			if (auto* c = v->asViewContainer ())
			{
				// Shifts the point into the nested container's coordinates: where (50,40) in a
				// child at (30,20) becomes (20,20); if nothing inside matches, the container
				// itself is returned.
				CPoint p = where - c->getViewSize ().getTopLeft ();
				if (auto* inner = c->getViewAt (p, options))
					return inner;
			}
		}
		return v;
	}
	return nullptr;
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	backgroundColor = color;
	setDirty (true);
}

void CViewContainer::drawBackgroundRect (CDrawContext* pContext, const CRect& /*updateRect*/)
{
	// A background bitmap takes precedence; the color fills only when there is no bitmap and its
	// alpha is non-zero.
	if (getBackground ())
	{
		getBackground ()->draw (pContext, size, backgroundOffset);
	}
	else if (backgroundColor.alpha != 0)
	{
		pContext->setFillColor (backgroundColor);
		pContext->drawRect (size, kDrawFilled);
	}
}

void CViewContainer::invalidChildRect (const CRect& rect)
{
	if (!isVisible ())
		return;
	CRect r (rect);
	// Moves the rect from children's coordinates into the parent's, then clips it to this
	// container: at (100,50), child rect (10,10,20,20) becomes (110,60,120,70).
	r.offset (childOffset ());
	r.bound (size);
	if (r.isEmpty ())
		return;
	CView::invalidRect (r);
}

void CViewContainer::draw (CDrawContext* pContext) { drawRect (pContext, size); }

void CViewContainer::drawRect (CDrawContext* pContext, const CRect& updateRect)
{
	CRect oldClip;
	pContext->getClipRect (oldClip);
	// The clip is the overlap of own size, the current clip and the update rect, all in the
	// parent's coordinates; nothing is drawn when it is empty.
	CRect clip (size);
	clip.bound (oldClip);
	clip.bound (updateRect);
	if (clip.isEmpty ())
		return;
	pContext->setClipRect (clip);
	drawBackgroundRect (pContext, clip);

	CRect local (clip);
	// The clip in children's coordinates, so checkUpdate and child sizes are compared in the same
	// space.
	local.offsetInverse (childOffset ());
	{
		CGraphicsTransform t;
		t.translate (childOffset ());
		// The transform stays pushed only within this block, so it is gone before the old clip is
		// put back.
		CDrawContext::Transform transform (*pContext, t);
		drawChildren (pContext, local);
	}
	pContext->setClipRect (oldClip);
	setDirty (false);
}

void CViewContainer::drawChildren (CDrawContext* pContext, const CRect& updateRect)
{
	CRect oldClip;
	pContext->getClipRect (oldClip);
	for (auto* child : children)
	{
		// Children are drawn in vector order, so later children paint over earlier ones.
		if (!child->isVisible () || !child->checkUpdate (updateRect))
			continue;
		CRect clip (child->getViewSize ());
		clip.bound (oldClip);
		if (clip.isEmpty ())
			continue;
		// Each child's draw is wrapped in save and restore, so state it changes does not carry
		// over to the next sibling.
		pContext->saveGlobalState ();
		pContext->setClipRect (clip);
		CRect childUpdate (updateRect);
		childUpdate.bound (child->getViewSize ());
		child->drawRect (pContext, childUpdate);
		pContext->restoreGlobalState ();
	}
	pContext->setClipRect (oldClip);
}

// A view's event handlers may end in its removal, or in the closing of the whole frame
// (the host closing the editor from an edit it is sent): the view is held for the call,
// and one that is no longer a child after it gets nothing more.
CMouseEventResult CViewContainer::childrenMouseDown (CPoint& local, const CButtonState& buttons)
{
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		// The SharedPointer keeps the child alive if its handler removes it.
		SharedPointer<CView> v (*it);
		if (!v->isVisible () || !v->getMouseEnabled () || !v->hitTest (local, buttons))
			continue;
		CPoint p (local);
		CMouseEventResult result = v->onMouseDown (p, buttons);
		// A child its handler detached gets no capture; its result is returned as is.
		if (v->getParentView () != this)
			return result;
		if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
		{
			// a container without a taker underneath still covers what lies below it
			if (v->asViewContainer () && !v->getTransparency ())
				return kMouseEventNotHandled;
			continue;
		}
		// Only plain Handled captures the view; other handled results return without it getting
		// the moves and the up.
		if (result == kMouseEventHandled)
			mouseDownView = v;
		return result;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::childrenMouseUp (CPoint& local, const CButtonState& buttons)
{
	// The up goes to the captured view wherever the pointer is; with no capture it is not handled.
	if (!mouseDownView)
		return kMouseEventNotHandled;
	CView* v = mouseDownView;
	v->remember ();
	CPoint p (local);
	CMouseEventResult result = v->onMouseUp (p, buttons);
	// The capture is cleared after the call, and remember and forget keep the view alive across
	// it.
	mouseDownView = nullptr;
	v->forget ();
	return result;
}

CMouseEventResult CViewContainer::childrenMouseMoved (CPoint& local, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> v (mouseDownView);
	CPoint p (local);
	CMouseEventResult result = v->onMouseMoved (p, buttons);
	// Capture ends only if the view asks and is still the captured one after its handler.
	if (result == kMouseMoveEventHandledButDontNeedMoreEvents && mouseDownView == v)
	{
		mouseDownView = nullptr;
	}
	return result;
}

void CViewContainer::childrenMouseWheel (MouseWheelEvent& event)
{
	// Each child is tested against this point, and the event gets it back at the end.
	const CPoint local = event.mousePosition;
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		SharedPointer<CView> v (*it);
		if (!v->isVisible () || !v->getMouseEnabled () || !v->hitTest (local))
			continue;
		v->onMouseWheelEvent (event);
		// Stops at the first child that consumes the event or that its handler detached.
		if (event.consumed || v->getParentView () != this)
			break;
	}
	event.mousePosition = local;
}

CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// where is in the parent's coordinates: a container at (100,50) turns (130,70) into (30,20)
	// for its children.
	CPoint local = where - childOffset ();
	return childrenMouseDown (local, buttons);
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	CPoint local = where - childOffset ();
	return childrenMouseUp (local, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	CPoint local = where - childOffset ();
	return childrenMouseMoved (local, buttons);
}

CMouseEventResult CViewContainer::onMouseCancel ()
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> v (mouseDownView);
	// Cleared before the call, so the capture is gone even if the cancel handler causes further
	// events.
	mouseDownView = nullptr;
	return v->onMouseCancel ();
}

void CViewContainer::onMouseWheelEvent (MouseWheelEvent& event)
{
	const CPoint where = event.mousePosition;
	event.mousePosition = where - childOffset ();
	childrenMouseWheel (event);
	event.mousePosition = where;
}

bool CViewContainer::attached (CView* parent) { return CView::attached (parent); }

bool CViewContainer::removed (CView* parent)
{
	// A container taken out of its parent drops any capture.
	mouseDownView = nullptr;
	return CView::removed (parent);
}

CPoint& CViewContainer::frameToLocal (CPoint& point) const
{
	CView::frameToLocal (point);
	// The reverse of localToFrame: the base conversion first, then the child offset removed.
	return point.offsetInverse (childOffset ());
}

CPoint& CViewContainer::localToFrame (CPoint& point) const
{
	point.offset (childOffset ());
	return CView::localToFrame (point);
}

} // namespace VSTGUI
