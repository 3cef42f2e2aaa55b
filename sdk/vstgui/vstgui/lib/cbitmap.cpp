// Stands in for VSTGUI's CBitmap and CMultiFrameBitmap implementations (PNG through cairo).
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "platform/resourcepath.h"
#include <algorithm>
#include <cairo.h>

namespace VSTGUI {

// An empty path is refused before cairo is called. On a read error cairo returns an error surface,
// not null, so it is destroyed and null is returned.
static cairo_surface_t* loadPNG (const std::string& path)
{
	if (path.empty ())
		return nullptr;
	cairo_surface_t* s = cairo_image_surface_create_from_png (path.c_str ());
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (s);
		return nullptr;
	}
	return s;
}

CBitmap::CBitmap (const CResourceDescription& desc) : resourceDesc (desc)
{
	// A string resource is looked up by its name, and an integer one by "bmp" plus the id plus
	// ".png" (id 5 gives bmp5.png). Any other type leaves the bitmap unloaded.
	if (desc.type == CResourceDescription::kStringType)
		surface = loadPNG (resolveResourcePath (desc.name));
	else if (desc.type == CResourceDescription::kIntegerType)
		surface = loadPNG (resolveResourcePath ("bmp" + std::to_string (desc.id) + ".png"));
}

CBitmap::CBitmap (CCoord width, CCoord height)
{
	// Sizes are truncated to int, so a width of 0.5 becomes 0 and no surface is created; sides
	// above 16384 are refused as well.
	int w = static_cast<int> (width), h = static_cast<int> (height);
	if (w > 0 && h > 0 && w <= 16384 && h <= 16384)
		surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w, h);
}

// The surface is adopted without an added reference; the destructor destroys it.
CBitmap::CBitmap (cairo_surface_t* adoptedSurface) : surface (adoptedSurface) {}

CBitmap::~CBitmap () noexcept
{
	if (surface)
		cairo_surface_destroy (surface);
}

// Without a surface both sizes are zero, which also makes frame checks against the image fail.
CCoord CBitmap::getWidth () const { return surface ? cairo_image_surface_get_width (surface) : 0; }
CCoord CBitmap::getHeight () const { return surface ? cairo_image_surface_get_height (surface) : 0; }

void CBitmap::draw (CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
	if (context)
		context->drawBitmap (this, rect, offset, alpha);
}

//------------------------------------------------------------------------
CMultiFrameBitmap::CMultiFrameBitmap (const CResourceDescription& desc,
                                      const CMultiFrameBitmapDescription& multiFrameDesc)
: CBitmap (desc)
{
	// The result is ignored; an unfitting description leaves numFrames at 0, so calcFrameRect
	// covers the whole image.
	setMultiFrameDesc (multiFrameDesc);
}

bool CMultiFrameBitmap::setMultiFrameDesc (const CMultiFrameBitmapDescription& desc)
{
	const CPoint& size = desc.frameSize;
	// The negated comparisons also reject NaN frame sizes.
	if (desc.numFrames == 0 || desc.framesPerRow == 0 || !(size.x > 0.) || !(size.y > 0.))
		return false;
	// The width needed is that of one full row. For 10 frames, 4 per row and 32x32 frames, that
	// gives 4 columns and (10+3)/4 = 3 rows, so the image must be at least 128 by 96.
	const uint32_t columns = std::min<uint32_t> (desc.numFrames, desc.framesPerRow);
	const uint32_t rows = (desc.numFrames + desc.framesPerRow - 1u) / desc.framesPerRow;
	if (columns * size.x > getWidth () || rows * size.y > getHeight ())
		return false;
	description = desc;
	return true;
}

CRect CMultiFrameBitmap::calcFrameRect (uint32_t frameIndex) const
{
	if (description.numFrames == 0)
		return CRect (0, 0, getWidth (), getHeight ());
	// An index past the end is clamped to the last frame.
	frameIndex = std::min<uint32_t> (frameIndex, description.numFrames - 1u);
	const CPoint& size = description.frameSize;
	// Frames are counted left to right, row by row: frame 5 with 4 per row lies in column 1 of row
	// 1, at (32, 32) for 32x32 frames.
	const CPoint topLeft ((frameIndex % description.framesPerRow) * size.x,
	                      (frameIndex / description.framesPerRow) * size.y);
	return CRect (topLeft, size);
}

void CMultiFrameBitmap::drawFrame (CDrawContext* context, uint16_t frameIndex, CPoint pos)
{
	if (!context)
		return;
	const CRect frame = calcFrameRect (frameIndex);
	// The frame's top left inside the image is passed as the offset, so only that frame is sampled
	// and placed at pos.
	context->drawBitmap (this, CRect (pos, frame.getSize ()), frame.getTopLeft ());
}

} // namespace VSTGUI
