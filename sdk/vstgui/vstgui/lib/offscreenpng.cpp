// Ours, not in VSTGUI: a view drawn offscreen into a PNG file.
#include "offscreenpng.h"
#include "cbitmap.h"
#include "cframe.h"
#include "coffscreencontext.h"
#include <cairo.h>

namespace VSTGUI {

namespace {
bool writePNG (COffscreenContext& context, const std::string& path)
{
	SharedPointer<CBitmap> image = context.getBitmap ();
	// False when there is no bitmap, no cairo surface, or cairo fails to write the file.
	return image && image->getSurface () &&
	       cairo_surface_write_to_png (image->getSurface (), path.c_str ()) == CAIRO_STATUS_SUCCESS;
}
} // namespace

bool renderViewToPNG (CView* view, const std::string& path, double scaleFactor)
{
	if (!view)
		return false;
	if (auto* frame = dynamic_cast<CFrame*> (view))
	{
		// A frame is drawn at its own size with scale 1; scaleFactor applies only to other views.
		auto context = COffscreenContext::create (frame->getViewSize ().getSize (), 1.);
		if (!context)
			return false;
		frame->drawRect (context, frame->getViewSize ());
		return writePNG (*context, path);
	}
	CRect r = view->getViewSize ();
	auto context = COffscreenContext::create (r.getSize (), scaleFactor);
	if (!context)
		return false;
	CGraphicsTransform t;
	// Moves the view's top-left to the bitmap's origin: a view at (40,30) lands at (0,0); the clip
	// is then given in the view's own coordinates.
	t.translate (-r.left, -r.top);
	{
		CDrawContext::Transform transform (*context, t);
		context->setClipRect (r);
		view->drawRect (context, r);
	}
	return writePNG (*context, path);
}

} // namespace VSTGUI
