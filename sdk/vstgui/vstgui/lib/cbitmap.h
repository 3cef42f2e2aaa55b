// Stands in for VSTGUI's CBitmap (an image loaded from a PNG of the module's resources) and
// CMultiFrameBitmap (an image cut into equal frames, a knob's film strip).
#pragma once

#include "cpoint.h"
#include "crect.h"
#include "cresourcedescription.h"
#include "vstguifwd.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CBitmap : public CBaseObject
{
public:
	/** Loads the PNG that the description names, inside the resource folder. */
	explicit CBitmap (const CResourceDescription& desc);
	/** A transparent bitmap of the given size. */
	CBitmap (CCoord width, CCoord height);
	~CBitmap () noexcept override;

	virtual void draw (CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint (0, 0),
	                   float alpha = 1.f);

	CCoord getWidth () const;
	CCoord getHeight () const;
	CPoint getSize () const { return {getWidth (), getHeight ()}; }
	bool isLoaded () const { return surface != nullptr; }
	const CResourceDescription& getResourceDescription () const { return resourceDesc; }

	/** The cairo image surface behind the bitmap (ARGB32), or nullptr. */
	cairo_surface_t* getSurface () const { return surface; }
	/** Takes over an image surface (used by the offscreen context). */
	explicit CBitmap (cairo_surface_t* adoptedSurface);

	CBitmap (const CBitmap&) = delete;
	CBitmap& operator= (const CBitmap&) = delete;

private:
	CResourceDescription resourceDesc;
	cairo_surface_t* surface {nullptr};
};

/** How an image is cut into frames: numFrames of frameSize, framesPerRow side by side,
    row after row from the top left. */
struct CMultiFrameBitmapDescription
{
	CPoint frameSize;
	uint16_t numFrames {0};
	uint16_t framesPerRow {1};
};

class CMultiFrameBitmap : public CBitmap
{
public:
	CMultiFrameBitmap (const CResourceDescription& desc,
	                   const CMultiFrameBitmapDescription& multiFrameDesc = {});

	/** False, and the description stays as it was, when the frames do not fit the image. */
	bool setMultiFrameDesc (const CMultiFrameBitmapDescription& desc);
	CMultiFrameBitmapDescription getMultiFrameDesc () const { return description; }
	CPoint getFrameSize () const { return description.frameSize; }
	uint16_t getNumFrames () const { return description.numFrames; }
	uint16_t getNumFramesPerRow () const { return description.framesPerRow; }

	/** Where the frame lies in the image; the last frame for an index beyond it. */
	CRect calcFrameRect (uint32_t frameIndex) const;
	/** Draws one frame with its top left corner at pos. */
	void drawFrame (CDrawContext* context, uint16_t frameIndex, CPoint pos);

private:
	CMultiFrameBitmapDescription description;
};

} // namespace VSTGUI
