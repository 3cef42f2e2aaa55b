// Stands in for the zoom entries of VST3Editor's context menu.
#include "zoommenu.h"
#include "../lib/cdrawcontext.h"
#include "../lib/events.h"
#include "../lib/cfont.h"
#include "../lib/cframe.h"
#include <cmath>

namespace VSTGUI {

ZoomMenuView::ZoomMenuView (const CPoint& where, const CRect& bounds, const std::vector<double>& f,
                            double cur, CloseFunction close)
: CView (CRect ()), factors (f), current (cur), onClose (std::move (close))
{
	CRect r (where, CPoint (kWidth, kItemHeight * static_cast<CCoord> (factors.size ()) + 4.));
	if (r.right > bounds.right)
		r.offset (bounds.right - r.right, 0);
	if (r.bottom > bounds.bottom)
		r.offset (0, bounds.bottom - r.bottom);
	if (r.left < bounds.left)
		r.offset (bounds.left - r.left, 0);
	if (r.top < bounds.top)
		r.offset (0, bounds.top - r.top);
	setViewSize (r, false);
	setMouseableArea (bounds);
	setWantsFocus (true);
}

std::string ZoomMenuView::itemTitle (double factor)
{
	return std::to_string (static_cast<int> (std::lround (factor * 100.))) + "%";
}

CRect ZoomMenuView::getItemRect (size_t index) const
{
	CRect r (size.left + 2., size.top + 2. + kItemHeight * static_cast<CCoord> (index), size.right - 2.,
	         0.);
	r.setHeight (kItemHeight);
	return r;
}

void ZoomMenuView::draw (CDrawContext* pContext)
{
	pContext->setFillColor (CColor (236, 236, 236, 255));
	pContext->drawRect (size, kDrawFilled);
	pContext->setLineWidth (1.);
	pContext->setFrameColor (CColor (90, 90, 90, 255));
	pContext->drawRect (size, kDrawStroked);
	pContext->setFont (kNormalFontSmall);
	for (size_t i = 0; i < factors.size (); ++i)
	{
		CRect r = getItemRect (i);
		bool selected = std::fabs (factors[i] - current) < 1e-9;
		if (selected)
		{
			pContext->setFillColor (CColor (200, 212, 230, 255));
			pContext->drawRect (r, kDrawFilled);
		}
		pContext->setFontColor (kBlackCColor);
		CRect text (r);
		text.left += 18.;
		pContext->drawString (itemTitle (factors[i]).c_str (), text, kLeftText);
		if (selected)
		{
			pContext->setFillColor (kBlackCColor);
			CRect mark (r.left + 6., r.top + 7., r.left + 12., r.top + 13.);
			pContext->drawRect (mark, kDrawFilled);
		}
	}
	setDirty (false);
}

void ZoomMenuView::closeWith (double factor)
{
	// the frame lets go of the menu first, so the chosen zoom may resize the frame
	auto close = std::move (onClose);
	onClose = nullptr;
	remember ();
	if (auto* frame = getFrame ())
		frame->setModalView (nullptr);
	if (close)
		close (factor);
	forget ();
}

CMouseEventResult ZoomMenuView::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	double chosen = 0.;
	if (buttons.getButtonState () & (kLButton | kRButton))
		for (size_t i = 0; i < factors.size (); ++i)
			if (getItemRect (i).pointInside (where))
				chosen = factors[i];
	closeWith (chosen);
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void ZoomMenuView::onKeyboardEvent (KeyboardEvent& event)
{
	if (event.type == EventType::KeyDown && event.virt == VirtualKey::Escape)
	{
		event.consumed = true;
		closeWith (0.);
	}
}

} // namespace VSTGUI
