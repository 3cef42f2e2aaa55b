// Stands in for VST3Editor's own context menu with its "UI Zoom" submenu.
#include "zoommenu.h"
#include "../lib/cdrawcontext.h"
#include "../lib/events.h"
#include "../lib/cfont.h"
#include "../lib/cframe.h"
#include <cmath>

namespace VSTGUI {

namespace {
// The rectangle of this size at where, moved as little as it takes to lie inside bounds.
CRect placed (const CPoint& where, const CPoint& size, const CRect& bounds)
{
	// Right and bottom are pulled in first and left and top after, so a rectangle larger than
	// bounds ends aligned to its top-left corner. Example: where (180, 10), width 90, bounds.right
	// 200 gives an offset of -70 and a left edge of 110.
	CRect r (where, size);
	if (r.right > bounds.right)
		r.offset (bounds.right - r.right, 0);
	if (r.bottom > bounds.bottom)
		r.offset (0, bounds.bottom - r.bottom);
	if (r.left < bounds.left)
		r.offset (bounds.left - r.left, 0);
	if (r.top < bounds.top)
		r.offset (0, bounds.top - r.top);
	return r;
}

void drawPanel (CDrawContext* pContext, const CRect& r)
{
	pContext->setFillColor (CColor (236, 236, 236, 255));
	pContext->drawRect (r, kDrawFilled);
	pContext->setLineWidth (1.);
	pContext->setFrameColor (CColor (90, 90, 90, 255));
	pContext->drawRect (r, kDrawStroked);
}

const CColor kHighlight (200, 212, 230, 255);
} // namespace

ZoomMenuView::ZoomMenuView (const CPoint& where, const CRect& bounds, const std::vector<double>& f,
                            double cur, CloseFunction close)
: CView (bounds), factors (f), current (cur), onClose (std::move (close))
{
	// The menu panel is one row high plus a 2-pixel margin above and below it, hence kItemHeight +
	// 4.
	menuRect = placed (where, CPoint (kWidth, kItemHeight + 4.), bounds);
	// One row per factor plus the same margins: with 5 factors the submenu is 5 * 20 + 4 = 104
	// high.
	const CPoint submenuSize (kWidth, kItemHeight * static_cast<CCoord> (factors.size ()) + 4.);
	// beside the menu, on its left when there is no room on its right
	CPoint at (menuRect.right, menuRect.top);
	// Example: menu right edge 190, submenu width 90, bounds.right 200 puts the submenu's left
	// edge at menuRect.left - 90. placed then still clamps it to bounds.
	if (at.x + submenuSize.x > bounds.right)
		at.x = menuRect.left - submenuSize.x;
	submenuRect = placed (at, submenuSize, bounds);
	// The view spans the whole bounds, so a click outside both panels still reaches onMouseDown
	// and closes the menu.
	setMouseableArea (bounds);
	setWantsFocus (true);
}

std::string ZoomMenuView::itemTitle (double factor)
{
	// Rounded to whole percent: 1.5 gives "150%" and 0.333 gives "33%".
	return std::to_string (static_cast<int> (std::lround (factor * 100.))) + "%";
}

// The tolerance lets a factor that was computed, rather than taken from the list, still match its
// entry.
bool ZoomMenuView::isCurrent (double factor, double cur) { return std::fabs (factor - cur) < 1e-9; }

CRect ZoomMenuView::row (const CRect& panel, size_t index)
{
	// Rows start 2 pixels inside the panel and are spaced kItemHeight apart: index 2 starts at
	// panel.top + 42. The height is set afterwards because the constructor takes a bottom edge.
	CRect r (panel.left + 2., panel.top + 2. + kItemHeight * static_cast<CCoord> (index), panel.right - 2., 0.);
	r.setHeight (kItemHeight);
	return r;
}

CRect ZoomMenuView::getEntryRect () const { return row (menuRect, 0); }

CRect ZoomMenuView::getItemRect (size_t index) const { return row (submenuRect, index); }

void ZoomMenuView::draw (CDrawContext* pContext)
{
	pContext->setFont (kNormalFontSmall);
	pContext->setFontColor (kBlackCColor);
	drawPanel (pContext, menuRect);
	const CRect entry = getEntryRect ();
	if (submenuOpen)
	{
		pContext->setFillColor (kHighlight);
		pContext->drawRect (entry, kDrawFilled);
	}
	CRect text (entry);
	text.left += 8.;
	pContext->drawString (kTitle, text, kLeftText);
	// the arrow that says a submenu follows
	pContext->setFillColor (kBlackCColor);
	// Four 1-pixel columns, each one pixel shorter at the top and at the bottom than the last,
	// form a triangle pointing right.
	for (int i = 0; i < 4; ++i)
		pContext->drawRect (CRect (entry.right - 12. + i, entry.top + 6. + i, entry.right - 11. + i, entry.bottom - 6. - i),
		                    kDrawFilled);

	if (submenuOpen)
	{
		drawPanel (pContext, submenuRect);
		for (size_t i = 0; i < factors.size (); ++i)
		{
			CRect r = getItemRect (i);
			const bool selected = isCurrent (factors[i], current);
			if (selected)
			{
				pContext->setFillColor (kHighlight);
				pContext->drawRect (r, kDrawFilled);
			}
			CRect title (r);
			title.left += 18.;
			pContext->drawString (itemTitle (factors[i]).c_str (), title, kLeftText);
			if (selected)
			{
				pContext->setFillColor (kBlackCColor);
				pContext->drawRect (CRect (r.left + 6., r.top + 7., r.left + 12., r.top + 13.), kDrawFilled);
			}
		}
	}
	// Everything is redrawn on each call, so the view counts as clean once draw returns.
	setDirty (false);
}

void ZoomMenuView::openSubmenu ()
{
	if (submenuOpen)
		return;
	submenuOpen = true;
	invalid ();
}

// onClose is moved out and cleared before it is called, so a second closeWith calls nothing.
// remember keeps the view alive while setModalView lets go of it, and forget releases it last.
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
	// Only the left or right button can choose an item or open the submenu. Any other button falls
	// through and closes the menu.
	if (buttons.getButtonState () & (kLButton | kRButton))
	{
		// the submenu lies above the menu where the two overlap
		if (submenuOpen)
			for (size_t i = 0; i < factors.size (); ++i)
				if (getItemRect (i).pointInside (where))
				{
					closeWith (factors[i]);
					return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
				}
		if (getEntryRect ().pointInside (where))
		{
			openSubmenu ();
			return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
		}
	}
	// A click on neither an item nor the entry closes the menu with 0, meaning nothing was chosen.
	closeWith (0.);
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult ZoomMenuView::onMouseMoved (CPoint& where, const CButtonState& /*buttons*/)
{
	// Where the open submenu covers the entry, the pointer counts as being over the submenu.
	// openSubmenu also returns early once the submenu is open.
	if (getEntryRect ().pointInside (where) && !(submenuOpen && submenuRect.pointInside (where)))
		openSubmenu ();
	return kMouseEventHandled;
}

void ZoomMenuView::onKeyboardEvent (KeyboardEvent& event)
{
	// The Escape key-down is marked consumed so it goes no further, and the menu closes with
	// nothing chosen.
	if (event.type == EventType::KeyDown && event.virt == VirtualKey::Escape)
	{
		event.consumed = true;
		closeWith (0.);
	}
}

} // namespace VSTGUI
