// Stands in for VSTGUI's CFrame implementation.
#include "cframe.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "events.h"
#include "platform/linux/x11frame.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

// The position in r is dropped: r (10, 20, 410, 320) gives unzoomedSize and size (0, 0, 400, 300).
// A frame's own rectangle always starts at the origin.
CFrame::CFrame (const CRect& r, VSTGUIEditorInterface* pEditor)
: CViewContainer (r), editor (pEditor), unzoomedSize (r)
{
	unzoomedSize.originize ();
	size = unzoomedSize;
	mouseableArea = size;
	setTransparency (false);
}

CFrame::~CFrame () noexcept { closePlatformFrame (); }

void CFrame::closePlatformFrame ()
{
	// The member is cleared before onFrameClosed runs, so any call back into the frame during it
	// sees no window, and a second close does nothing.
	IPlatformFrame* closing = platformFrame;
	platformFrame = nullptr;
	if (closing)
		closing->onFrameClosed ();
}

void CFrame::beforeDelete ()
{
	setModalView (nullptr);
	setFocusView (nullptr);
	removeAll (true);
}

bool CFrame::open (void* systemWindow, PlatformType systemWindowType, IPlatformFrameConfig* config)
{
	// Opening fails if a window is already open, if the window is null, or if the type is anything
	// but an X11 embed id. The id travels in the pointer and is narrowed to 32 bits, and a config
	// that is not an X11::FrameConfig reaches the platform as null.
	if (platformFrame || !systemWindow || systemWindowType != PlatformType::kX11EmbedWindowID)
		return false;
	CRect pixels (size);
	platformFrame = X11::createPlatformFrame (
	    this, pixels, static_cast<uint32_t> (reinterpret_cast<uintptr_t> (systemWindow)),
	    dynamic_cast<X11::FrameConfig*> (config));
	if (platformFrame)
		invalid ();
	return platformFrame != nullptr;
}

int32_t CFrame::getKnobMode () const
{
	// Only the three known modes pass through. -1 (no editor, or no mode chosen) and any other
	// value give kCircularMode.
	const int32_t mode = editor ? editor->getKnobMode () : -1;
	switch (mode)
	{
		case kCircularMode:
		case kRelativCircularMode:
		case kLinearMode: return mode;
		default: return kCircularMode;
	}
}

void CFrame::close ()
{
	// Queued work is dropped first, so it cannot run against views that are being removed. The
	// closing forget may destroy the frame unless an EventScope still holds it.
	afterEvent.clear ();
	setModalView (nullptr);
	setFocusView (nullptr);
	removeAll (true);
	closePlatformFrame ();
	forget ();
}

bool CFrame::setZoom (double zoomFactor)
{
	// The first test also rejects NaN; the second rejects infinity.
	if (!(zoomFactor > 0.) || !std::isfinite (zoomFactor))
		return false;
	if (zoomFactor == zoom)
		return true;
	CRect newSize (unzoomedSize);
	// The size is always derived from the unzoomed size and rounded. For 400 x 300 at 1.25 the
	// result is 500 x 375. If the editor refuses, nothing changes.
	newSize.setWidth (std::round (unzoomedSize.getWidth () * zoomFactor));
	newSize.setHeight (std::round (unzoomedSize.getHeight () * zoomFactor));
	if (editor && !editor->beforeSizeChange (newSize, size))
		return false;
	zoom = zoomFactor;
	size = newSize;
	mouseableArea = newSize;
	if (platformFrame)
		platformFrame->setSize (newSize);
	invalid ();
	return true;
}

CRect& CFrame::toPixels (CRect& r) const
{
	// Edges are multiplied without rounding; invalidChildRect widens the result to whole pixels.
	r.left *= zoom;
	r.top *= zoom;
	r.right *= zoom;
	r.bottom *= zoom;
	return r;
}

void CFrame::setFocusView (CView* pView)
{
	if (pView == focusView)
		return;
	// The new view is retained and stored before the old one loses focus and is released, so
	// looseFocus already sees the new focus view.
	CView* old = focusView;
	focusView = pView;
	if (focusView)
		focusView->remember ();
	if (old)
	{
		old->looseFocus ();
		old->forget ();
	}
	if (focusView)
		focusView->takeFocus ();
}

bool CFrame::setModalView (CView* pView)
{
	// A modal view cannot be replaced directly; it must be cleared with null first. The old view
	// is invalidated while still attached, so its area is redrawn, and the member is cleared
	// before removed() runs.
	if (pView && modalView)
		return false;
	if (modalView)
	{
		modalView->invalid ();
		CView* old = modalView;
		modalView = nullptr;
		modalMouseDown = false;
		old->removed (this);
		old->forget ();
	}
	if (pView)
	{
		pView->remember ();
		modalView = pView;
		pView->attached (this);
		pView->invalid ();
	}
	return true;
}

void CFrame::registerMouseObserver (IMouseObserver* observer)
{
	// Null observers and duplicates are ignored, so each observer appears at most once.
	if (observer && std::find (mouseObservers.begin (), mouseObservers.end (), observer) ==
	                    mouseObservers.end ())
		mouseObservers.push_back (observer);
}

void CFrame::unregisterMouseObserver (IMouseObserver* observer)
{
	mouseObservers.erase (std::remove (mouseObservers.begin (), mouseObservers.end (), observer),
	                      mouseObservers.end ());
}

void CFrame::idle ()
{
	if (platformFrame)
		platformFrame->redraw ();
}

void CFrame::drawRect (CDrawContext* pContext, const CRect& updateRect)
{
	// updateRect is in pixels; everything inside the frame is drawn in unzoomed coordinates
	CRect local (updateRect);
	// At zoom 2, an update rect (0, 0, 100, 50) becomes (0, 0, 50, 25). The clip is set after the
	// scale transform, so it is given in unzoomed units.
	local.left /= zoom;
	local.top /= zoom;
	local.right /= zoom;
	local.bottom /= zoom;
	local.bound (unzoomedSize);
	if (local.isEmpty ())
		return;
	pContext->saveGlobalState ();
	{
		CGraphicsTransform t;
		t.scale (zoom, zoom);
		CDrawContext::Transform transform (*pContext, t);
		pContext->setClipRect (local);
		if (getBackground ())
			getBackground ()->draw (pContext, unzoomedSize, getBackgroundOffset ());
		else if (getBackgroundColor ().alpha != 0)
		{
			pContext->setFillColor (getBackgroundColor ());
			pContext->drawRect (unzoomedSize, kDrawFilled);
		}
		drawChildren (pContext, local);
		// The modal view is drawn after the children so it lies on top, clipped to its own
		// rectangle within the update area.
		if (modalView && modalView->isVisible ())
		{
			CRect clip (modalView->getViewSize ());
			clip.bound (local);
			if (!clip.isEmpty ())
			{
				pContext->saveGlobalState ();
				pContext->setClipRect (clip);
				modalView->drawRect (pContext, clip);
				pContext->restoreGlobalState ();
			}
		}
	}
	pContext->restoreGlobalState ();
	setDirty (false);
}

void CFrame::platformDrawRect (CDrawContext* context, const CRect& rect) { drawRect (context, rect); }

void CFrame::invalidChildRect (const CRect& rect)
{
	CRect r (rect);
	r.bound (unzoomedSize);
	if (r.isEmpty () || !platformFrame)
		return;
	toPixels (r);
	// The rect is widened to whole pixels plus a one-pixel margin. (10.3, 10.3, 20.6, 20.6) at
	// zoom 1.5 becomes (15.45 … 30.9), which becomes (14, 14, 32, 32).
	r.left = std::floor (r.left) - 1;
	r.top = std::floor (r.top) - 1;
	r.right = std::ceil (r.right) + 1;
	r.bottom = std::ceil (r.bottom) + 1;
	platformFrame->invalidRect (r);
}

void CFrame::invalid ()
{
	setDirty (false);
	invalidChildRect (unzoomedSize);
}

bool CFrame::removeView (CView* pView, bool withForget)
{
	// Focus is also dropped when the removed view is a container holding the focus view at any
	// depth, so focusView never points into a removed subtree.
	if (focusView && (focusView == pView || (pView->asViewContainer () &&
	                                         pView->asViewContainer ()->isChild (focusView, true))))
		setFocusView (nullptr);
	return CViewContainer::removeView (pView, withForget);
}

bool CFrame::removeAll (bool withForget)
{
	setFocusView (nullptr);
	return CViewContainer::removeAll (withForget);
}

// Holds the frame through a platform event and runs, after it, what was put off till then.
struct CFrame::EventScope
{
	explicit EventScope (CFrame& f) : frame (f)
	{
		// The extra reference keeps the frame alive if a handler calls close(). The depth counts
		// nested platform events.
		frame.remember ();
		++frame.eventDepth;
	}
	~EventScope ()
	{
		// Only the outermost scope runs deferred work. Work queued by that work runs in the next
		// pass of the loop. The moved-from vector is cleared because its contents after a move are
		// unspecified.
		if (--frame.eventDepth == 0)
		{
			while (!frame.afterEvent.empty ())
			{
				auto work = std::move (frame.afterEvent);
				frame.afterEvent.clear ();
				for (auto& func : work)
					func ();
			}
		}
		// This release comes last, because it may destroy the frame.
		frame.forget ();
	}
	CFrame& frame;
};

void CFrame::doAfterEventProcessing (std::function<void ()>&& func)
{
	if (!func)
		return;
	if (eventDepth > 0)
		afterEvent.push_back (std::move (func));
	else
		func ();
}

// zoom is never zero, because setZoom accepts only finite values above zero.
static CPoint unzoom (const CPoint& p, double zoom) { return CPoint (p.x / zoom, p.y / zoom); }

CMouseEventResult CFrame::platformOnMouseDown (CPoint& where, const CButtonState& buttons)
{
	EventScope scope (*this);
	CPoint local = unzoom (where, zoom);
	CMouseEventResult result = kMouseEventNotHandled;
	if (modalView)
	{
		// The modal view is held across the call in case its handler removes it. It counts as
		// pressed only if it handled the press and is still the modal view afterwards. Any click
		// returns handled, so no other view receives it while a modal view is set.
		CView* m = modalView;
		m->remember ();
		CPoint p (local);
		result = m->onMouseDown (p, buttons);
		modalMouseDown = (result == kMouseEventHandled) && modalView == m;
		m->forget ();
		return kMouseEventHandled;
	}
	if (mouseDownView)
	{
		// another button during a drag belongs to the drag
		return kMouseEventHandled;
	}
	// Observers are called on a copy of the list, so one may unregister itself during the call.
	// The first observer that handles the press ends dispatch.
	for (auto* observer : std::vector<IMouseObserver*> (mouseObservers))
	{
		result = observer->onMouseDown (this, local, buttons);
		if (result == kMouseEventHandled || result == kMouseDownEventHandledButDontNeedMovedOrUpEvents)
			return result;
	}
	GetViewOptions options;
	options.deep = true;
	options.mouseEnabled = true;
	// Only a view that asks for the keyboard takes it; any other click leaves it where it is.
	CView* target = getViewAt (local, options);
	if (target && target->wantsFocus ())
		setFocusView (target);
	return childrenMouseDown (local, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved (CPoint& where, const CButtonState& buttons)
{
	EventScope scope (*this);
	CPoint local = unzoom (where, zoom);
	if (modalView)
	{
		// a modal view follows the bare pointer, and a drag only when it took the press
		if (!modalMouseDown && buttons.getButtonState () != 0)
			return kMouseEventNotHandled;
		CPoint p (local);
		return modalView->onMouseMoved (p, buttons);
	}
	return childrenMouseMoved (local, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp (CPoint& where, const CButtonState& buttons)
{
	EventScope scope (*this);
	CPoint local = unzoom (where, zoom);
	if (modalView)
	{
		// The release belongs to the modal view only when that view took the press.
		if (!modalMouseDown)
			return kMouseEventNotHandled;
		modalMouseDown = false;
		CView* m = modalView;
		m->remember ();
		CPoint p (local);
		CMouseEventResult result = m->onMouseUp (p, buttons);
		m->forget ();
		return result;
	}
	return childrenMouseUp (local, buttons);
}

void CFrame::platformOnMouseCancel ()
{
	EventScope scope (*this);
	onMouseCancel ();
}

void CFrame::platformOnMouseWheel (MouseWheelEvent& event)
{
	EventScope scope (*this);
	const CPoint where = event.mousePosition;
	event.mousePosition = unzoom (where, zoom);
	if (modalView)
		event.consumed = true;
	else
		childrenMouseWheel (event);
	// The caller gets its pixel position back, even though the children saw the unzoomed one.
	event.mousePosition = where;
}

void CFrame::platformOnKeyboardEvent (KeyboardEvent& event)
{
	EventScope scope (*this);
	if (modalView)
	{
		// With a modal view set, every key is marked consumed, whether or not the modal view used
		// it.
		modalView->onKeyboardEvent (event);
		event.consumed = true;
	}
	else if (CView* v = focusView)
	{
		// keys go to the focus view alone, not to the views that contain it; the view is
		// held for the call, which may end in its removal (see childrenMouseDown)
		SharedPointer<CView> hold (v);
		v->onKeyboardEvent (event);
	}
}

} // namespace VSTGUI
