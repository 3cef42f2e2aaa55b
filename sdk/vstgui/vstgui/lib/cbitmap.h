// Stands in for VSTGUI's CBitmap: an image loaded from a PNG of the module's resources.
#pragma once

#include "cpoint.h"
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

} // namespace VSTGUI
