// Stands in for VSTGUI's CViewContainer: a view holding child views.
#pragma once

#include "ccolor.h"
#include "cview.h"
#include <vector>

namespace VSTGUI {

struct GetViewOptions
{
	bool deep {false};
	bool mouseEnabled {false};
	bool includeInvisible {false};
};

class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	/** Copies the container and a copy of every child. */
	CViewContainer (const CViewContainer& other);
	~CViewContainer () noexcept override;

	virtual bool addView (CView* pView);
	virtual bool addView (CView* pView, CView* pBefore);
	virtual bool removeView (CView* pView, bool withForget = true);
	virtual bool removeAll (bool withForget = true);
	virtual bool isChild (CView* pView, bool deep = false) const;
	virtual uint32_t getNbViews () const { return static_cast<uint32_t> (children.size ()); }
	virtual CView* getView (uint32_t index) const;
	/** The topmost view at where, given in the coordinates of this container's size. */
	virtual CView* getViewAt (const CPoint& where, const GetViewOptions& options = GetViewOptions ()) const;

	template <class T>
	uint32_t getChildViewsOfType (std::vector<T*>& result, bool deep = false) const
	{
		for (auto* child : children)
		{
			if (auto* t = dynamic_cast<T*> (child))
				result.push_back (t);
			if (deep)
				if (auto* c = child->asViewContainer ())
					c->getChildViewsOfType<T> (result, deep);
		}
		return static_cast<uint32_t> (result.size ());
	}

	virtual void setBackgroundColor (const CColor& color);
	CColor getBackgroundColor () const { return backgroundColor; }
	virtual void setBackgroundOffset (const CPoint& p) { backgroundOffset = p; }
	const CPoint& getBackgroundOffset () const { return backgroundOffset; }
	virtual void drawBackgroundRect (CDrawContext* pContext, const CRect& updateRect);

	/** Asks for a redraw of rect, given in this container's own (children's) coordinates. */
	virtual void invalidChildRect (const CRect& rect);

	void draw (CDrawContext* pContext) override;
	void drawRect (CDrawContext* pContext, const CRect& updateRect) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	void onMouseWheelEvent (MouseWheelEvent& event) override;
	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	CPoint& frameToLocal (CPoint& point) const override;
	CPoint& localToFrame (CPoint& point) const override;
	CViewContainer* asViewContainer () override { return this; }
	const CViewContainer* asViewContainer () const override { return this; }
	CBaseObject* newCopy () const override { return new CViewContainer (*this); }

	/** The child that received the last mouse down and gets the moves and the up. */
	CView* getMouseDownView () const { return mouseDownView; }

protected:
	/** The transform from children's coordinates to this container's parent's coordinates. */
	virtual CPoint childOffset () const { return size.getTopLeft (); }
	void drawChildren (CDrawContext* pContext, const CRect& updateRect);
	// The same, with the point in this container's own (children's) coordinates.
	CMouseEventResult childrenMouseDown (CPoint& local, const CButtonState& buttons);
	CMouseEventResult childrenMouseUp (CPoint& local, const CButtonState& buttons);
	CMouseEventResult childrenMouseMoved (CPoint& local, const CButtonState& buttons);
	void childrenMouseWheel (MouseWheelEvent& event);

	std::vector<CView*> children;
	CColor backgroundColor {kTransparentCColor};
	CPoint backgroundOffset;
	CView* mouseDownView {nullptr};
};

} // namespace VSTGUI
