// Stands in for VSTGUI's CDrawContext implementation (cairo).
#include "cdrawcontext.h"
#include "cbitmap.h"
#include "cfont.h"
#include <cairo.h>
#include <dlfcn.h>
#include <pango/pangocairo.h>
#include <cmath>

namespace VSTGUI {

// The context takes its own reference on the cairo context, which the destructor releases. The
// clip starts as the whole surface, and the matrix and clip are applied before any drawing.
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
	// Only m11, m22, dx and dy are used, each multiplied by the scale factor; dx 10 at scale 2
	// moves drawing 20 device pixels.
	cairo_matrix_init (&m, t.m11 * scaleFactor, 0., 0., t.m22 * scaleFactor, t.dx * scaleFactor,
	                   t.dy * scaleFactor);
	cairo_set_matrix (cr, &m);
}

// The clip is kept in device pixels, so the matrix is reset to identity before the rectangle is
// added and reapplied afterwards. The clip is bounded to the surface.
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
	// Colour alpha is multiplied by the global alpha: alpha 255 with a global alpha of 0.5 paints
	// at half opacity.
	cairo_set_source_rgba (cr, c.red / 255., c.green / 255., c.blue / 255.,
	                       c.alpha / 255. * static_cast<double> (state.globalAlpha));
}

// These setters only store values in the state; they take effect at the next drawing call.
void CDrawContext::setLineWidth (CCoord width) { state.lineWidth = width; }
void CDrawContext::setFillColor (const CColor& color) { state.fillColor = color; }
void CDrawContext::setFrameColor (const CColor& color) { state.frameColor = color; }
void CDrawContext::setFontColor (const CColor& color) { state.fontColor = color; }
void CDrawContext::setGlobalAlpha (float newAlpha) { state.globalAlpha = newAlpha; }

void CDrawContext::setFont (const CFontRef font, const CCoord& size, const int32_t& style)
{
	if (!font)
		return;
	// A size above zero or a style of zero or more asks for a variant. An equal variant already
	// held is reused, so repeated calls do not grow fontVariants. With size 0 and style -1, the
	// font itself is used.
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
	// Odd whole widths (1, 3, 5...) leave a remainder of 1, so the line is shifted half a pixel
	// onto pixel centres and stays crisp.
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
		// The stroke is centred on the path, so insetting by half the line width keeps the whole
		// frame inside rect.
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
	// A zero-size or NaN rectangle draws nothing, which also avoids a singular scale.
	if (!(rx > 0.) || !(ry > 0.))
		return;
	auto path = [&] () {
		cairo_new_path (cr);
		cairo_save (cr);
		cairo_translate (cr, c.x, c.y);
		cairo_scale (cr, rx, ry);
		cairo_arc (cr, 0., 0., 1., 0., 2. * M_PI);
		// The path is built on a scaled unit circle, and the matrix is restored before stroking so
		// the line width is not stretched with it.
		cairo_restore (cr);
	};
	// Every style except kDrawStroked fills, and every style except kDrawFilled strokes.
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
	// When bounding cut off the part's top left, the destination moves by the same amount: an
	// offset.x of -5 gives a part.left of 0 and an at.x of dest.left + 5.
	CPoint at (dest.left + (part.left - offset.x), dest.top + (part.top - offset.y));
	cairo_rectangle (cr, at.x, at.y, part.getWidth (), part.getHeight ());
	cairo_clip (cr);
	cairo_set_source_surface (cr, sub, at.x, at.y);
	// Padding makes scaled edges repeat the sub-image's own border pixels instead of fading to
	// transparent.
	cairo_pattern_set_extend (cairo_get_source (cr), CAIRO_EXTEND_PAD);
	cairo_paint_with_alpha (cr, static_cast<double> (alpha * state.globalAlpha));
	cairo_restore (cr);
	// The sub-surface is released only after restore has dropped the source pattern that used it.
	cairo_surface_destroy (sub);
}

namespace {

// Pango registers its types with GObject, which stays loaded for good; were Pango unloaded
// with the module, the next module loaded would find those types pointing nowhere.
void keepPangoLoaded ()
{
	// RTLD_NOLOAD only touches libraries that are already loaded, and RTLD_NODELETE pins them. The
	// static initializer makes this run once per module.
	static const bool kept = [] () {
		for (const char* library : {"libpango-1.0.so.0", "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0"})
			dlopen (library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
		return true;
	}();
	(void)kept;
}

// One line of text laid out by Pango (kerning and shaping) in the font, for the cairo
// context's present transform, which the hinting follows.
class TextLayout
{
public:
	TextLayout (cairo_t* cr, UTF8StringPtr text, CFontRef font, bool antialias)
	{
		keepPangoLoaded ();
		// A null font falls back to kNormalFont; below, an empty name becomes sans-serif and a
		// size of zero or less becomes 12.
		if (!font)
			font = kNormalFont;
		layout = pango_cairo_create_layout (cr);
		cairo_font_options_t* options = cairo_font_options_create ();
		cairo_font_options_set_antialias (options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
		pango_cairo_context_set_font_options (pango_layout_get_context (layout), options);
		cairo_font_options_destroy (options);
		// The layout must be told that its context changed, or it keeps the old font options.
		pango_layout_context_changed (layout);

		PangoFontDescription* description = pango_font_description_new ();
		const std::string& name = font->getName ();
		pango_font_description_set_family (description, name.empty () ? "sans-serif" : name.c_str ());
		pango_font_description_set_weight (description,
		                                   (font->getStyle () & kBoldFace) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
		pango_font_description_set_style (description,
		                                  (font->getStyle () & kItalicFace) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
		// the font's size is in pixels of the view, not in points
		const double size = font->getSize () > 0 ? font->getSize () : 12.;
		pango_font_description_set_absolute_size (description, size * PANGO_SCALE);
		pango_layout_set_font_description (layout, description);
		pango_font_description_free (description);

		pango_layout_set_text (layout, text, -1);
		// The logical extents and baseline are measured once, in Pango units, for the accessors
		// below.
		pango_layout_get_extents (layout, nullptr, &logical);
		baseline = pango_layout_get_baseline (layout);
	}
	~TextLayout () { g_object_unref (layout); }
	TextLayout (const TextLayout&) = delete;
	TextLayout& operator= (const TextLayout&) = delete;

	// Pango units are divided by PANGO_SCALE to give view units.
	double width () const { return logical.width / static_cast<double> (PANGO_SCALE); }
	double ascent () const { return baseline / static_cast<double> (PANGO_SCALE); }
	double descent () const { return (logical.height - baseline) / static_cast<double> (PANGO_SCALE); }

	/** Draws the text with its baseline starting at the point. */
	void show (cairo_t* cr, const CPoint& point) const
	{
		cairo_new_path (cr);
		// Pango draws from the layout's top left, so the ascent is subtracted to put the baseline
		// on the point.
		cairo_move_to (cr, point.x, point.y - ascent ());
		pango_cairo_show_layout (cr, layout);
		cairo_new_path (cr);
	}

private:
	PangoLayout* layout;
	PangoRectangle logical {};
	int baseline {0};
};

} // namespace

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!string)
		return 0.;
	// The width is always measured with antialiasing; a null string measures 0.
	return TextLayout (cr, string, state.font, true).width ();
}

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign,
                               bool antialias)
{
	if (!string || !*string)
		return;
	TextLayout text (cr, string, state.font, antialias);
	double x = rect.left;
	if (hAlign == kCenterText)
		x = rect.left + (rect.getWidth () - text.width ()) / 2.;
	else if (hAlign == kRightText)
		x = rect.right - text.width ();
	// The line is centred vertically around its baseline: a height of 20, ascent 10 and descent 4
	// put the baseline at top + 13.
	double y = rect.top + (rect.getHeight () + text.ascent () - text.descent ()) / 2.;
	setSourceColor (state.fontColor);
	text.show (cr, CPoint (x, y));
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& point, bool antialias)
{
	if (!string || !*string)
		return;
	TextLayout text (cr, string, state.font, antialias);
	setSourceColor (state.fontColor);
	text.show (cr, point);
}

// The clip is moved into device pixels, first by the current transform and then by the scale
// factor, matching how applyClip uses it.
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
	// This reverses setClipRect's steps in the opposite order: first it divides by the scale, then
	// it applies the inverse transform.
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

// The whole state is saved. Restore reapplies the clip, which also reapplies the matrix; a restore
// with an empty stack is ignored.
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
	// The state is pushed so the destructor can recover the transform, and the new transform is
	// composed after the current one.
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
