// Stands in for VSTGUI's IFocusDrawing: a view that draws its own focus indicator.
#pragma once

#include "vstguifwd.h"

namespace VSTGUI {

class IFocusDrawing
{
public:
	virtual ~IFocusDrawing () noexcept = default;
	virtual bool drawFocusOnTop () = 0;
	virtual bool getFocusPath (CGraphicsPath& outPath) = 0;
};

} // namespace VSTGUI
