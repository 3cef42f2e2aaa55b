// Stands in for VSTGUI's COffscreenContext implementation (a cairo image surface).
#include "coffscreencontext.h"
#include "cbitmap.h"
#include <cairo.h>
#include <cmath>

namespace VSTGUI {

// Takes over the surface reference passed in, which the destructor releases.
COffscreenContext::COffscreenContext (cairo_surface_t* s, cairo_t* context, const CRect& r, double scale)
: CDrawContext (context, r, scale), surface (s)
{
}

COffscreenContext::~COffscreenContext () noexcept { cairo_surface_destroy (surface); }

SharedPointer<COffscreenContext> COffscreenContext::create (const CPoint& size, double scaleFactor)
{
	// This comparison also rejects NaN. The pixel size is rounded up: 100.2 x 50 at scale 2 gives
	// 201 x 100. Each side must lie between 1 and 16384.
	if (!(scaleFactor > 0.))
		return nullptr;
	double w = std::ceil (size.x * scaleFactor), h = std::ceil (size.y * scaleFactor);
	if (!(w >= 1. && h >= 1. && w <= 16384. && h <= 16384.))
		return nullptr;
	cairo_surface_t* s =
	    cairo_image_surface_create (CAIRO_FORMAT_ARGB32, static_cast<int> (w), static_cast<int> (h));
	// cairo reports a failure through an error surface rather than null, so the status is checked
	// and the surface released.
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (s);
		return nullptr;
	}
	cairo_t* c = cairo_create (s);
	auto* context = new COffscreenContext (s, c, CRect (0, 0, w, h), scaleFactor);
	// Drops the local reference; the context keeps its own.
	cairo_destroy (c);
	return owned (context);
}

SharedPointer<CBitmap> COffscreenContext::getBitmap ()
{
	// Flushing makes pending drawing reach the pixels. The SOURCE operator copies them, alpha
	// included, instead of blending them, so the bitmap does not change with later drawing.
	cairo_surface_flush (surface);
	int w = cairo_image_surface_get_width (surface), h = cairo_image_surface_get_height (surface);
	cairo_surface_t* copy = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w, h);
	cairo_t* c = cairo_create (copy);
	cairo_set_source_surface (c, surface, 0, 0);
	cairo_set_operator (c, CAIRO_OPERATOR_SOURCE);
	cairo_paint (c);
	cairo_destroy (c);
	return owned (new CBitmap (copy));
}

} // namespace VSTGUI
