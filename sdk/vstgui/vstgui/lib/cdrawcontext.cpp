// Stands in for VSTGUI's CDrawContext implementation (cairo).
#include "cdrawcontext.h"
#include "cbitmap.h"
#include "cfont.h"
#include <cairo.h>
#include <cmath>

namespace VSTGUI {

CDrawContext::CDrawContext (cairo_t* context, const CRect& rect, double scale)
: cr (cairo_reference (context)), surfaceRect (rect), scaleFactor (scale)
{
	state.clip = surfaceRect;
	applyMatrix ();
	applyClip ();
}

CDrawContext::~CDrawContext () noexcept { cairo_destroy (cr); }

void CDrawContext::applyMatrix ()
{
	const auto& t = state.transform;
	cairo_matrix_t m;
	cairo_matrix_init (&m, t.m11 * scaleFactor, 0., 0., t.m22 * scaleFactor, t.dx * scaleFactor,
	                   t.dy * scaleFactor);
	cairo_set_matrix (cr, &m);
}

void CDrawContext::applyClip ()
{
	cairo_reset_clip (cr);
	cairo_identity_matrix (cr);
	CRect c (state.clip);
	c.bound (surfaceRect);
	cairo_rectangle (cr, c.left, c.top, c.getWidth (), c.getHeight ());
	cairo_clip (cr);
	applyMatrix ();
}

void CDrawContext::setSourceColor (const CColor& c)
{
	cairo_set_source_rgba (cr, c.red / 255., c.green / 255., c.blue / 255.,
	                       c.alpha / 255. * static_cast<double> (state.globalAlpha));
}

void CDrawContext::setLineWidth (CCoord width) { state.lineWidth = width; }
void CDrawContext::setFillColor (const CColor& color) { state.fillColor = color; }
void CDrawContext::setFrameColor (const CColor& color) { state.frameColor = color; }
void CDrawContext::setFontColor (const CColor& color) { state.fontColor = color; }
void CDrawContext::setGlobalAlpha (float newAlpha) { state.globalAlpha = newAlpha; }

void CDrawContext::setFont (const CFontRef font, const CCoord& size, const int32_t& style)
{
	if (!font)
		return;
	if (size > 0 || style >= 0)
	{
		// a variant of the font, kept alive by the context
		auto f = makeOwned<CFontDesc> (font->getName (), size > 0 ? size : font->getSize (),
		                               style >= 0 ? style : font->getStyle ());
		for (auto& v : fontVariants)
			if (*v == *f)
			{
				state.font = v;
				return;
			}
		fontVariants.push_back (f);
		state.font = f;
		return;
	}
	state.font = font;
}

void CDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	double off = std::fmod (state.lineWidth, 2.) == 1. ? 0.5 : 0.;
	cairo_new_path (cr);
	cairo_move_to (cr, start.x + off, start.y + off);
	cairo_line_to (cr, end.x + off, end.y + off);
	cairo_set_line_width (cr, state.lineWidth);
	setSourceColor (state.frameColor);
	cairo_stroke (cr);
}

void CDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	cairo_new_path (cr);
	if (drawStyle == kDrawFilled || drawStyle == kDrawFilledAndStroked)
	{
		cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
		setSourceColor (state.fillColor);
		cairo_fill (cr);
	}
	if (drawStyle == kDrawStroked || drawStyle == kDrawFilledAndStroked)
	{
		CRect r (rect);
		r.inset (state.lineWidth / 2., state.lineWidth / 2.);
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		cairo_set_line_width (cr, state.lineWidth);
		setSourceColor (state.frameColor);
		cairo_stroke (cr);
	}
}

void CDrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	CPoint c = rect.getCenter ();
	double rx = rect.getWidth () / 2., ry = rect.getHeight () / 2.;
	if (!(rx > 0.) || !(ry > 0.))
		return;
	auto path = [&] () {
		cairo_new_path (cr);
		cairo_save (cr);
		cairo_translate (cr, c.x, c.y);
		cairo_scale (cr, rx, ry);
		cairo_arc (cr, 0., 0., 1., 0., 2. * M_PI);
		cairo_restore (cr);
	};
	if (drawStyle != kDrawStroked)
	{
		path ();
		setSourceColor (state.fillColor);
		cairo_fill (cr);
	}
	if (drawStyle != kDrawFilled)
	{
		path ();
		cairo_set_line_width (cr, state.lineWidth);
		setSourceColor (state.frameColor);
		cairo_stroke (cr);
	}
}

void CDrawContext::drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
	if (!bitmap || !bitmap->getSurface () || dest.isEmpty ())
		return;
	// only the part of the bitmap that lands in dest is sampled, so a scaled film strip does
	// not bleed its neighbouring frames into the edges
	CRect part (offset.x, offset.y, offset.x + dest.getWidth (), offset.y + dest.getHeight ());
	part.bound (CRect (0, 0, bitmap->getWidth (), bitmap->getHeight ()));
	if (part.isEmpty ())
		return;
	cairo_surface_t* sub = cairo_surface_create_for_rectangle (
	    bitmap->getSurface (), part.left, part.top, part.getWidth (), part.getHeight ());
	cairo_save (cr);
	cairo_new_path (cr);
	CPoint at (dest.left + (part.left - offset.x), dest.top + (part.top - offset.y));
	cairo_rectangle (cr, at.x, at.y, part.getWidth (), part.getHeight ());
	cairo_clip (cr);
	cairo_set_source_surface (cr, sub, at.x, at.y);
	cairo_pattern_set_extend (cairo_get_source (cr), CAIRO_EXTEND_PAD);
	cairo_paint_with_alpha (cr, static_cast<double> (alpha * state.globalAlpha));
	cairo_restore (cr);
	cairo_surface_destroy (sub);
}

static void selectFont (cairo_t* cr, CFontRef font)
{
	if (!font)
		font = kNormalFont;
	const std::string& name = font->getName ();
	cairo_select_font_face (cr, name.empty () ? "sans-serif" : name.c_str (),
	                        (font->getStyle () & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC
	                                                          : CAIRO_FONT_SLANT_NORMAL,
	                        (font->getStyle () & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD
	                                                        : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cr, font->getSize () > 0 ? font->getSize () : 12.);
}

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!string)
		return 0.;
	selectFont (cr, state.font);
	cairo_text_extents_t ext;
	cairo_text_extents (cr, string, &ext);
	return ext.x_advance;
}

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign,
                               bool antialias)
{
	if (!string || !*string)
		return;
	selectFont (cr, state.font);
	cairo_font_extents_t fe;
	cairo_font_extents (cr, &fe);
	cairo_text_extents_t te;
	cairo_text_extents (cr, string, &te);
	double x = rect.left;
	if (hAlign == kCenterText)
		x = rect.left + (rect.getWidth () - te.x_advance) / 2.;
	else if (hAlign == kRightText)
		x = rect.right - te.x_advance;
	double y = rect.top + (rect.getHeight () + fe.ascent - fe.descent) / 2.;
	drawString (string, CPoint (x, y), antialias);
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& point, bool antialias)
{
	if (!string || !*string)
		return;
	selectFont (cr, state.font);
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options,
	                                  antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	cairo_set_font_options (cr, options);
	cairo_font_options_destroy (options);
	cairo_new_path (cr);
	cairo_move_to (cr, point.x, point.y);
	setSourceColor (state.fontColor);
	cairo_show_text (cr, string);
	cairo_new_path (cr);
}

void CDrawContext::setClipRect (const CRect& clip)
{
	CRect device (clip);
	state.transform.transform (device);
	device.left *= scaleFactor;
	device.top *= scaleFactor;
	device.right *= scaleFactor;
	device.bottom *= scaleFactor;
	state.clip = device;
	applyClip ();
}

CRect& CDrawContext::getClipRect (CRect& clip) const
{
	clip = state.clip;
	clip.left /= scaleFactor;
	clip.top /= scaleFactor;
	clip.right /= scaleFactor;
	clip.bottom /= scaleFactor;
	state.transform.inverse ().transform (clip);
	return clip;
}

void CDrawContext::resetClipRect ()
{
	state.clip = surfaceRect;
	applyClip ();
}

void CDrawContext::saveGlobalState () { stack.push_back (state); }

void CDrawContext::restoreGlobalState ()
{
	if (stack.empty ())
		return;
	state = stack.back ();
	stack.pop_back ();
	applyClip ();
}

CDrawContext::Transform::Transform (CDrawContext& c, const CGraphicsTransform& t) : context (c)
{
	context.stack.push_back (context.state);
	context.state.transform = context.state.transform * t;
	context.applyMatrix ();
}

CDrawContext::Transform::~Transform () noexcept
{
	// only the transform is restored: drawing inside may have changed colours on purpose
	if (context.stack.empty ())
		return;
	context.state.transform = context.stack.back ().transform;
	context.stack.pop_back ();
	context.applyMatrix ();
}

} // namespace VSTGUI
