// Ours, not in VSTGUI: the zoom entries of VST3Editor's context menu as a small popup drawn
// in the frame (VSTGUI shows them in its COptionMenu, which our layer does not have).
#pragma once

#include "../lib/notinvstgui.h"
#include "../lib/ccolor.h"
#include "../lib/cview.h"
#include <functional>
#include <string>
#include <vector>

namespace VSTGUI {

class ZoomMenuView : public CView
{
public:
	/** Called once when the menu closes: with the chosen factor, or 0 when nothing was chosen. */
	using CloseFunction = std::function<void (double factor)>;

	ZoomMenuView (const CPoint& where, const CRect& frameBounds, const std::vector<double>& factors,
	              double current, CloseFunction onClose);

	size_t getNumItems () const { return factors.size (); }
	/** The item's rectangle, in frame coordinates. */
	CRect getItemRect (size_t index) const;
	static std::string itemTitle (double factor);

	void draw (CDrawContext* pContext) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	void onKeyboardEvent (KeyboardEvent& event) override;

	static constexpr CCoord kItemHeight = 20.;
	static constexpr CCoord kWidth = 90.;

private:
	void closeWith (double factor);

	std::vector<double> factors;
	double current;
	CloseFunction onClose;
};

} // namespace VSTGUI
