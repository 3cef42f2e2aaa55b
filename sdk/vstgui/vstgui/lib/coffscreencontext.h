// Stands in for VSTGUI's COffscreenContext: a draw context on an image.
#pragma once

#include "cdrawcontext.h"

namespace VSTGUI {

class COffscreenContext : public CDrawContext
{
public:
	/** A context of size (in view coordinates) times scaleFactor pixels, cleared to transparent. */
	static SharedPointer<COffscreenContext> create (const CPoint& size, double scaleFactor = 1.);
	~COffscreenContext () noexcept override;

	/** The image drawn so far, as a new bitmap (one reference for the caller). */
	SharedPointer<CBitmap> getBitmap ();

private:
	COffscreenContext (cairo_surface_t* surface, cairo_t* cr, const CRect& r, double scale);
	cairo_surface_t* surface;
};

} // namespace VSTGUI
