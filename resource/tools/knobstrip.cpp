// Draws the knob film strip: one frame per knob position, stacked top to bottom.
//
//   knobstrip OUT.png FRAMES SIZE
//
// The knob is a black console knob: a soft shadow on the panel, a printed scale of
// 17 ticks, a knurled skirt, a bevelled metal ring and a dark concave cap, with a bright
// pointer line that stays readable when the editor is zoomed down to 75 %. The light
// comes from the upper left and does not turn with the knob; only the pointer and the
// knurling do.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The pointer sweeps 300 degrees, from 7 o'clock to 5 o'clock.
constexpr double kSweep = 300.0 * kPi / 180.0;
constexpr double kStart = 120.0 * kPi / 180.0; // cairo angle of the minimum (y points down)
constexpr int kTicks = 17;

struct Knob
{
	double size;
	double cx, cy;
	double scale;   // lengths below are for a 64 px frame
	double r (double v) const { return v * scale; }
};

void drawScale (cairo_t* cr, const Knob& k)
{
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	for (int i = 0; i < kTicks; ++i)
	{
		const double a = kStart + kSweep * i / (kTicks - 1);
		const bool major = (i == 0 || i == kTicks - 1 || i == (kTicks - 1) / 2);
		const bool quarter = (i % 4 == 0);
		const double inner = k.r (major ? 26.0 : (quarter ? 26.8 : 27.6));
		const double outer = k.r (30.6);
		cairo_set_line_width (cr, k.r (major ? 1.8 : (quarter ? 1.4 : 1.0)));
		const double grey = major ? 0.86 : (quarter ? 0.72 : 0.58);
		cairo_set_source_rgba (cr, grey, grey, grey * 0.97, 1.0);
		cairo_move_to (cr, k.cx + inner * std::cos (a), k.cy + inner * std::sin (a));
		cairo_line_to (cr, k.cx + outer * std::cos (a), k.cy + outer * std::sin (a));
		cairo_stroke (cr);
	}
}

void drawShadow (cairo_t* cr, const Knob& k)
{
	const double ox = k.cx + k.r (1.2), oy = k.cy + k.r (2.6);
	cairo_pattern_t* p = cairo_pattern_create_radial (ox, oy, k.r (18.0), ox, oy, k.r (26.0));
	cairo_pattern_add_color_stop_rgba (p, 0.0, 0, 0, 0, 0.75);
	cairo_pattern_add_color_stop_rgba (p, 0.55, 0, 0, 0, 0.30);
	cairo_pattern_add_color_stop_rgba (p, 1.0, 0, 0, 0, 0.0);
	cairo_set_source (cr, p);
	cairo_arc (cr, ox, oy, k.r (26.0), 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (p);
}

void drawSkirt (cairo_t* cr, const Knob& k, double angle)
{
	const double rs = k.r (22.5);
	// Body: black plastic lit from the upper left.
	cairo_pattern_t* body = cairo_pattern_create_linear (k.cx - rs, k.cy - rs, k.cx + rs, k.cy + rs);
	cairo_pattern_add_color_stop_rgb (body, 0.0, 0.30, 0.30, 0.32);
	cairo_pattern_add_color_stop_rgb (body, 0.5, 0.12, 0.12, 0.13);
	cairo_pattern_add_color_stop_rgb (body, 1.0, 0.04, 0.04, 0.05);
	cairo_set_source (cr, body);
	cairo_arc (cr, k.cx, k.cy, rs, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (body);

	// Knurling: fine ridges that turn with the knob, brighter where the light falls.
	cairo_set_line_width (cr, k.r (0.9));
	const int ridges = 48;
	for (int i = 0; i < ridges; ++i)
	{
		const double a = angle + 2 * kPi * i / ridges;
		const double light = 0.5 + 0.5 * std::cos (a - (-3.0 * kPi / 4.0));
		cairo_set_source_rgba (cr, 0.55, 0.55, 0.58, 0.10 + 0.35 * light);
		cairo_move_to (cr, k.cx + k.r (19.6) * std::cos (a), k.cy + k.r (19.6) * std::sin (a));
		cairo_line_to (cr, k.cx + k.r (22.2) * std::cos (a), k.cy + k.r (22.2) * std::sin (a));
		cairo_stroke (cr);
	}

	// Outer rim edge.
	cairo_set_line_width (cr, k.r (0.8));
	cairo_set_source_rgba (cr, 0, 0, 0, 0.8);
	cairo_arc (cr, k.cx, k.cy, rs - k.r (0.3), 0, 2 * kPi);
	cairo_stroke (cr);
}

void drawCap (cairo_t* cr, const Knob& k)
{
	// Metal ring: a bevel, bright at the upper left, dark at the lower right.
	const double rr = k.r (18.8);
	cairo_pattern_t* ring = cairo_pattern_create_linear (k.cx - rr, k.cy - rr, k.cx + rr, k.cy + rr);
	cairo_pattern_add_color_stop_rgb (ring, 0.0, 0.92, 0.92, 0.94);
	cairo_pattern_add_color_stop_rgb (ring, 0.45, 0.60, 0.60, 0.63);
	cairo_pattern_add_color_stop_rgb (ring, 1.0, 0.22, 0.22, 0.24);
	cairo_set_source (cr, ring);
	cairo_arc (cr, k.cx, k.cy, rr, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (ring);

	// Cap: dark and slightly concave, so its shading runs against the ring's.
	const double rc = k.r (16.6);
	cairo_pattern_t* cap = cairo_pattern_create_linear (k.cx - rc, k.cy - rc, k.cx + rc, k.cy + rc);
	cairo_pattern_add_color_stop_rgb (cap, 0.0, 0.08, 0.08, 0.09);
	cairo_pattern_add_color_stop_rgb (cap, 1.0, 0.24, 0.24, 0.26);
	cairo_set_source (cr, cap);
	cairo_arc (cr, k.cx, k.cy, rc, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (cap);

	// A soft sheen on the cap, fixed to the light.
	cairo_pattern_t* sheen = cairo_pattern_create_radial (k.cx - k.r (5), k.cy - k.r (7), 0,
	                                                      k.cx - k.r (5), k.cy - k.r (7), k.r (13));
	cairo_pattern_add_color_stop_rgba (sheen, 0.0, 1, 1, 1, 0.16);
	cairo_pattern_add_color_stop_rgba (sheen, 1.0, 1, 1, 1, 0.0);
	cairo_set_source (cr, sheen);
	cairo_arc (cr, k.cx, k.cy, rc, 0, 2 * kPi);
	cairo_fill (cr);
	cairo_pattern_destroy (sheen);
}

void drawPointer (cairo_t* cr, const Knob& k, double angle)
{
	const double ca = std::cos (angle), sa = std::sin (angle);
	const double inner = k.r (6.0), outer = k.r (21.8);
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	// A dark outline keeps the line readable over the bright part of the ring.
	cairo_set_line_width (cr, k.r (5.2));
	cairo_set_source_rgba (cr, 0, 0, 0, 0.85);
	cairo_move_to (cr, k.cx + inner * ca, k.cy + inner * sa);
	cairo_line_to (cr, k.cx + outer * ca, k.cy + outer * sa);
	cairo_stroke (cr);
	cairo_set_line_width (cr, k.r (3.2));
	cairo_set_source_rgb (cr, 1.0, 0.97, 0.90);
	cairo_move_to (cr, k.cx + inner * ca, k.cy + inner * sa);
	cairo_line_to (cr, k.cx + outer * ca, k.cy + outer * sa);
	cairo_stroke (cr);
}

} // namespace

int main (int argc, char** argv)
{
	if (argc != 4)
	{
		std::fprintf (stderr, "usage: %s OUT.png FRAMES SIZE\n", argv[0]);
		return 2;
	}
	const std::string out = argv[1];
	const int frames = std::atoi (argv[2]);
	const int size = std::atoi (argv[3]);
	if (frames < 2 || size < 16)
	{
		std::fprintf (stderr, "knobstrip: need at least 2 frames of at least 16 px\n");
		return 2;
	}

	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, size, size * frames);
	cairo_t* cr = cairo_create (surface);
	cairo_set_antialias (cr, CAIRO_ANTIALIAS_BEST);

	for (int f = 0; f < frames; ++f)
	{
		Knob k {double (size), size / 2.0, size * (f + 0.5), size / 64.0};
		const double angle = kStart + kSweep * f / (frames - 1);
		drawShadow (cr, k);
		drawScale (cr, k);
		drawSkirt (cr, k, angle);
		drawCap (cr, k);
		drawPointer (cr, k, angle);
	}

	cairo_destroy (cr);
	const cairo_status_t status = cairo_surface_write_to_png (surface, out.c_str ());
	cairo_surface_destroy (surface);
	cairo_debug_reset_static_data ();
	if (status != CAIRO_STATUS_SUCCESS)
	{
		std::fprintf (stderr, "knobstrip: %s: %s\n", out.c_str (), cairo_status_to_string (status));
		return 1;
	}
	return 0;
}
