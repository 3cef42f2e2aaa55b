// A segmented LED level meter: a pure display of its control value.
#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <cstdint>

namespace Ardel {

class LEDMeterView : public VSTGUI::CControl
{
public:
	explicit LEDMeterView (const VSTGUI::CRect& size);
	LEDMeterView (const LEDMeterView&) = default;
	~LEDMeterView () override;

	VSTGUI::CBaseObject* newCopy () const override;
	void draw (VSTGUI::CDrawContext* context) override;

	// Written by the view creator right after construction; a write does not redraw.
	int32_t numSegments {12};
	double segmentGap {2.0};
	bool horizontal {true};
	bool dbScale {false};
	double dbMin {-48.0};
	double dbMax {18.0};

	// How many segments, from segment 0, the current value lights.
	int32_t litCount () const;
	VSTGUI::CRect segmentRect (int32_t index) const;

private:
	enum class Zone { Low, Mid, High };
	Zone zoneOf (int32_t index) const;
	VSTGUI::CColor litColor (Zone zone) const;
	VSTGUI::CColor offColor (Zone zone) const;

	VSTGUI::CColor backgroundColor {0, 0, 0, 255};
	int32_t glowSize {3};
	uint8_t glowAlpha {42};
	VSTGUI::CColor litLowColor {0, 255, 0, 255};
	VSTGUI::CColor offLowColor {10, 42, 10, 255};
	VSTGUI::CColor litMidColor {255, 255, 0, 255};
	VSTGUI::CColor offMidColor {42, 42, 10, 255};
	VSTGUI::CColor litHighColor {255, 0, 0, 255};
	VSTGUI::CColor offHighColor {42, 10, 10, 255};
};

} // namespace Ardel
