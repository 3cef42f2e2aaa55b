// Ours, not in VSTGUI: VST3Editor's own context menu, for a host that offers none, as a
// small popup drawn in the frame (VSTGUI shows it in its COptionMenu, which our layer does
// not have): one entry, "UI Zoom", whose submenu lists the zoom factors.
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
	/** The title of the submenu of the zoom factors, in this menu and in the host's. */
	static constexpr const char* kTitle = "UI Zoom";

	/** Opens at where, inside frameBounds; the view itself covers the bounds. */
	ZoomMenuView (const CPoint& where, const CRect& frameBounds, const std::vector<double>& factors,
	              double current, CloseFunction onClose);

	/** The menu with its one entry, in frame coordinates. */
	const CRect& getMenuRect () const { return menuRect; }
	CRect getEntryRect () const;
	/** The submenu of the factors beside the menu, shown once the entry is hovered or clicked. */
	bool isSubmenuOpen () const { return submenuOpen; }
	const CRect& getSubmenuRect () const { return submenuRect; }
	size_t getNumItems () const { return factors.size (); }
	/** A factor's item in the submenu. */
	CRect getItemRect (size_t index) const;
	static std::string itemTitle (double factor);
	static bool isCurrent (double factor, double current);

	void draw (CDrawContext* pContext) override;
	/** On the entry it opens the submenu, on an item it chooses it, anywhere else it closes. */
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	/** The pointer over the entry opens the submenu. */
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	void onKeyboardEvent (KeyboardEvent& event) override;

	static constexpr CCoord kItemHeight = 20.;
	static constexpr CCoord kWidth = 90.;

private:
	void openSubmenu ();
	void closeWith (double factor);
	static CRect row (const CRect& panel, size_t index);

	std::vector<double> factors;
	double current;
	CloseFunction onClose;
	CRect menuRect;
	CRect submenuRect;
	bool submenuOpen {false};
};

} // namespace VSTGUI
