// What an embedded editor shows, read back from the X server as one picture.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace EditorTest {

struct Picture
{
	int width = 0;
	int height = 0;
	std::vector<uint32_t> pixels; // 0xRRGGBB, row by row

	uint32_t at (int x, int y) const { return pixels[static_cast<size_t> (y * width + x)]; }
	// Pixels of exactly this colour inside [x0, x1) × [y0, y1).
	int count (uint32_t rgb, int x0, int y0, int x1, int y1) const;
	// For a look at a failure.
	bool writePNG (const std::string& path) const;
};

// The window's contents with its child windows, through a connection of its own.
Picture capture (xcb_window_t window);

} // namespace EditorTest
