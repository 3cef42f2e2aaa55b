// Stands in for VSTGUI's CView, the base of every view.
#pragma once

#include "cbuttonstate.h"
#include "crect.h"
#include "vstguifwd.h"
#include <map>
#include <string>
#include <vector>

namespace VSTGUI {

using CViewAttributeID = size_t;

/** View attribute under which the view factory records the creator's view name. */
constexpr CViewAttributeID kCViewClassNameAttribute = 0x63766372; // 'cvcr'
constexpr CViewAttributeID kCViewTooltipAttribute = 0x63767474;   // 'cvtt'

class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	CView (const CView& view);
	~CView () noexcept override;

	//-- drawing
	/** Draws the view; getViewSize() is in the coordinates that the context expects. */
	virtual void draw (CDrawContext* pContext);
	virtual void drawRect (CDrawContext* pContext, const CRect& updateRect);
	virtual bool checkUpdate (const CRect& updateRect) const { return updateRect.rectOverlap (size); }
	virtual void setDirty (bool val = true);
	virtual bool isDirty () const { return dirty; }
	/** Asks for a redraw of the whole view; the view counts as drawn (not dirty) from here. */
	virtual void invalid ()
	{
		setDirty (false);
		invalidRect (size);
	}
	/** Asks for a redraw of rect, in the coordinates of the view's size. */
	virtual void invalidRect (const CRect& rect);

	//-- mouse, wheel and keyboard
	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseCancel ();
	virtual void onMouseWheelEvent (MouseWheelEvent& event);
	virtual void onKeyboardEvent (KeyboardEvent& event);
	virtual bool hitTest (const CPoint& where, const CButtonState& buttons = -1);

	virtual void setMouseEnabled (bool bEnable = true) { mouseEnabled = bEnable; }
	bool getMouseEnabled () const { return mouseEnabled; }
	virtual void setWantsFocus (bool state) { wantsFocusFlag = state; }
	bool wantsFocus () const { return wantsFocusFlag; }
	virtual void takeFocus () {}
	virtual void looseFocus () {}
	virtual void setVisible (bool state);
	bool isVisible () const { return visible; }
	virtual void setTransparency (bool val) { transparent = val; }
	bool getTransparency () const { return transparent; }

	//-- size
	virtual void setViewSize (const CRect& rect, bool invalid = true);
	const CRect& getViewSize () const { return size; }
	CCoord getWidth () const { return size.getWidth (); }
	CCoord getHeight () const { return size.getHeight (); }
	virtual void setMouseableArea (const CRect& rect) { mouseableArea = rect; }
	const CRect& getMouseableArea () const { return mouseableArea; }

	//-- background
	virtual void setBackground (CBitmap* bitmap);
	CBitmap* getBackground () const { return backgroundBitmap; }
	virtual CBitmap* getDrawBackground () const { return backgroundBitmap; }

	//-- hierarchy
	virtual bool attached (CView* parent);
	virtual bool removed (CView* parent);
	bool isAttached () const { return parentView != nullptr; }
	CView* getParentView () const { return parentView; }
	CFrame* getFrame () const;
	/** Frame coordinates to the coordinates of the view's size, and back. */
	virtual CPoint& frameToLocal (CPoint& point) const;
	virtual CPoint& localToFrame (CPoint& point) const;
	virtual CViewContainer* asViewContainer () { return nullptr; }
	virtual const CViewContainer* asViewContainer () const { return nullptr; }

	//-- attributes
	bool setAttribute (CViewAttributeID id, uint32_t inSize, const void* inData);
	bool getAttributeSize (CViewAttributeID id, uint32_t& outSize) const;
	bool getAttribute (CViewAttributeID id, uint32_t inSize, void* outData, uint32_t& outSize) const;
	bool removeAttribute (CViewAttributeID id);
	void setTooltipText (UTF8StringPtr text);

	CBaseObject* newCopy () const override { return new CView (*this); }

protected:
	CRect size;
	CRect mouseableArea;

private:
	CView* parentView {nullptr};
	CBitmap* backgroundBitmap {nullptr};
	bool mouseEnabled {true};
	bool wantsFocusFlag {false};
	bool visible {true};
	bool transparent {false};
	bool dirty {false};
	std::map<CViewAttributeID, std::vector<uint8_t>> attributes;
};

} // namespace VSTGUI
