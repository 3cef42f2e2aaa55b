// A film-strip knob whose value always rests on one of stepCount evenly spaced
// positions; wheel, arrow keys and drags move it by coarse steps, Shift by single ones.
#pragma once

#include "vstgui/lib/controls/cknob.h"

#include <cstdint>

namespace Ardel {

class SteppedKnob : public VSTGUI::CAnimKnob
{
public:
	explicit SteppedKnob (const VSTGUI::CRect& size);
	SteppedKnob (const SteppedKnob&) = default;
	~SteppedKnob () override;

	VSTGUI::CBaseObject* newCopy () const override;
	void onMouseWheelEvent (VSTGUI::MouseWheelEvent& event) override;
	VSTGUI::CMouseEventResult onMouseMoved (VSTGUI::CPoint& where,
	                                        const VSTGUI::CButtonState& buttons) override;
	void onKeyboardEvent (VSTGUI::KeyboardEvent& event) override;
	void setValue (float val) override;

	void setStepCount (int32_t count);
	void setCoarseStep (int32_t step);
	int32_t getStepCount () const { return stepCount; }
	int32_t getCoarseStep () const { return coarseStep; }

private:
	int32_t snapIndex (float t, int32_t unit) const;
	// Moves a value of the control's range to the nearest grid value in steps of unit
	// positions. Without a positive range nothing is snapped (false): the knob then acts
	// as the film-strip knob it is.
	bool snapToGrid (float& val, int32_t unit) const;
	float quantize (float normalized, bool fine) const;
	void stepBy (int32_t direction, bool fine);

	int32_t stepCount {11};
	int32_t coarseStep {1};
};

} // namespace Ardel
