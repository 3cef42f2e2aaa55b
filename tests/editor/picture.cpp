/*
 * Counts pixels of one colour in a clipped rectangle, saves a picture as a PNG through a cairo
 * RGB24 surface, and reads an X window's pixels into a picture over a connection of its own. If
 * the connection, geometry or image reply fails, or the depth is not 24 or 32, capture returns an
 * empty picture of size 0 x 0.
 */
#include "picture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace EditorTest {

int Picture::count (uint32_t rgb, int x0, int y0, int x1, int y1) const
{
	int n = 0;
	// The bounds are clipped to the picture, so only pixels inside it count; an empty or inverted
	// rectangle gives 0.
	for (int y = std::max (y0, 0); y < std::min (y1, height); ++y)
		for (int x = std::max (x0, 0); x < std::min (x1, width); ++x)
			n += at (x, y) == rgb;
	return n;
}

bool Picture::writePNG (const std::string& path) const
{
	cairo_surface_t* image = cairo_image_surface_create (CAIRO_FORMAT_RGB24, width, height);
	cairo_surface_flush (image);
	unsigned char* data = cairo_image_surface_get_data (image);
	const int stride = cairo_image_surface_get_stride (image);
	// Rows are copied one at a time because cairo's stride may be wider than width * 4 bytes.
	for (int y = 0; y < height; ++y)
		std::memcpy (data + y * stride, pixels.data () + static_cast<size_t> (y * width), static_cast<size_t> (width) * 4);
	cairo_surface_mark_dirty (image);
	const bool ok = cairo_surface_write_to_png (image, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (image);
	return ok;
}

Picture capture (xcb_window_t window)
{
	Picture picture;
	xcb_connection_t* c = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (c))
	{
		xcb_disconnect (c);
		return picture;
	}
	if (auto* g = xcb_get_geometry_reply (c, xcb_get_geometry (c, window), nullptr))
	{
		const uint16_t w = g->width, h = g->height;
		const bool rgb32 = g->depth == 24 || g->depth == 32;
		free (g);
		auto* image = rgb32 ? xcb_get_image_reply (c,
		                                          xcb_get_image (c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
		                                                         0, w, h, ~0u),
		                                          nullptr)
		                    : nullptr;
		// A reply shorter than four bytes per pixel is dropped; 688 x 270 needs 743040 bytes.
		if (image && xcb_get_image_data_length (image) >= w * h * 4)
		{
			const uint8_t* data = xcb_get_image_data (image);
			picture.width = w;
			picture.height = h;
			picture.pixels.resize (static_cast<size_t> (w) * h);
			for (size_t i = 0; i < picture.pixels.size (); ++i)
			{
				uint32_t p;
				std::memcpy (&p, data + 4 * i, 4);
				// The top byte is masked off so pixels compare equal to 0xRRGGBB colours.
				picture.pixels[i] = p & 0xffffffu;
			}
		}
		free (image);
	}
	xcb_disconnect (c);
	return picture;
}

} // namespace EditorTest
