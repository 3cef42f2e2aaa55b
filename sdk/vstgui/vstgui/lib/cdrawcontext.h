// Stands in for VSTGUI's CDrawContext, drawing on a cairo context.
#pragma once

#include "ccolor.h"
#include "cfont.h"
#include "cgraphicstransform.h"
#include "crect.h"
#include "vstguifwd.h"
#include <vector>

// Declares cairo's opaque context and surface types by their cairo names, so this header needs
// only pointers to them and does not include cairo.h.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CDrawContext : public CBaseObject
{
public:
	/** Draws into the cairo context (which it references); coordinates are scaled by scaleFactor. */
	CDrawContext (cairo_t* cr, const CRect& surfaceRect, double scaleFactor = 1.);
	// COffscreenContext::create destroys its own cairo_t right after constructing a context on it,
	// so the context has to hold a reference of its own until it is destroyed.
	~CDrawContext () noexcept override;

	void setLineWidth (CCoord width);
	CCoord getLineWidth () const { return state.lineWidth; }
	virtual void setFillColor (const CColor& color);
	CColor getFillColor () const { return state.fillColor; }
	void setFrameColor (const CColor& color);
	CColor getFrameColor () const { return state.frameColor; }
	void setFontColor (const CColor& color);
	CColor getFontColor () const { return state.fontColor; }
	void setFont (const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
	CFontRef getFont () const { return state.font; }
	void setGlobalAlpha (float newAlpha);
	float getGlobalAlpha () const { return state.globalAlpha; }

	void drawLine (const CPoint& start, const CPoint& end);
	virtual void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint (0, 0),
	                 float alpha = 1.f);
	void drawString (UTF8StringPtr string, const CRect& drawRect,
	                 const CHoriTxtAlign hAlign = kCenterText, bool antialias = true);
	void drawString (UTF8StringPtr string, const CPoint& drawPoint, bool antialias = true);
	CCoord getStringWidth (UTF8StringPtr string);

	/** Clip rectangle in the current coordinates; it replaces the former clip. */
	void setClipRect (const CRect& clip);
	CRect& getClipRect (CRect& clip) const;
	void resetClipRect ();

	// Calls must come in pairs. CFrame::drawRect nests a second pair inside the first, so saved
	// states form a stack and each restore undoes only the latest save.
	void saveGlobalState ();
	void restoreGlobalState ();

	const CGraphicsTransform& getCurrentTransform () const { return state.transform; }
	double getScaleFactor () const { return scaleFactor; }
	const CRect& getSurfaceRect () const { return surfaceRect; }
	cairo_t* getCairo () const { return cr; }

	/** Applies a transform for the lifetime of the object. */
	struct Transform
	{
		Transform (CDrawContext& context, const CGraphicsTransform& t);
		~Transform () noexcept;

	private:
		CDrawContext& context;
	};

private:
	void applyClip ();
	void applyMatrix ();
	void setSourceColor (const CColor& c);

	// One complete set of drawing settings; saveGlobalState and restoreGlobalState work on whole
	// copies of it kept in stack.
	struct State
	{
		CColor fillColor {kWhiteCColor};
		CColor frameColor {kBlackCColor};
		CColor fontColor {kBlackCColor};
		CFontRef font {nullptr};
		CCoord lineWidth {1.};
		float globalAlpha {1.f};
		CGraphicsTransform transform;
		CRect clip;  // in device coordinates
	};

	cairo_t* cr;
	CRect surfaceRect;
	// For an offscreen context, surfaceRect is already in pixels. A 100 x 50 context at scale 2
	// gets surfaceRect (0, 0, 200, 100) together with scaleFactor 2.
	double scaleFactor;
	State state;
	std::vector<State> stack;
	std::vector<SharedPointer<CFontDesc>> fontVariants;
};

} // namespace VSTGUI
