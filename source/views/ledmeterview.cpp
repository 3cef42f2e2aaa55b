/*
 * Draws a row or column of LED segments lit from segment 0 up to a count taken from the control's
 * normalized value, either linearly or on a decibel scale between dbMin and dbMax. Each lit
 * segment first gets translucent glow rectangles around it, then every segment is painted in its
 * zone's lit or off colour.
 */
#include "ledmeterview.h"

#include "vstgui/lib/cdrawcontext.h"

#include <cmath>

namespace Ardel {

using VSTGUI::CColor;
using VSTGUI::CRect;

LEDMeterView::LEDMeterView (const CRect& rect)
: CControl (rect, nullptr, -1, nullptr)
{
	setWantsFocus (false);
}

LEDMeterView::~LEDMeterView () = default;

VSTGUI::CBaseObject* LEDMeterView::newCopy () const
{
	return new LEDMeterView (*this);
}

int32_t LEDMeterView::litCount () const
{
	const int32_t n = numSegments;
	if (n <= 0)
		return 0;
	const float v = getValueNormalized ();
	// Both branches decide in floating point before converting, so a value that is not a
	// number or far out of range never reaches an integer conversion.
	if (dbScale)
	{
		if (!(v > 1e-6f))
			return 0;
		// A single segment has no scale to place the level on (and equal limits would
		// make it 0 / 0): any audible level lights it.
		if (n == 1)
			return 1;
		const double level = 20.0 * std::log10 (static_cast<double> (v));
		// Maps dbMin to segment position 0 and dbMax to n - 1; with the defaults and 12 segments,
		// a value of 1 (0 dB) gives x = 48 * 11 / 66 = 8, so 9 segments are lit.
		const double x = ((level - dbMin) * static_cast<double> (n - 1)) / (dbMax - dbMin);
		const double raw = std::floor (x) + 1.0;
		if (!(raw > 0.0))
			return 0;
		if (raw >= static_cast<double> (n))
			return n;
		return static_cast<int32_t> (raw);
	}
	float y = v * static_cast<float> (n);
	// Rounds to the nearest count: with 12 segments a value of 0.5 gives 6.5 and lights 6, and
	// anything under 1 / 24 lights none.
	y = y + 0.5f;
	if (!(y >= 1.0f))
		return 0;
	if (y >= static_cast<float> (n))
		return n;
	return static_cast<int32_t> (y);
}

CRect LEDMeterView::segmentRect (int32_t index) const
{
	const CRect& r = getViewSize ();
	const double n = static_cast<double> (numSegments);
	const double i = static_cast<double> (index);
	const double g = segmentGap;
	if (horizontal)
	{
		const double w = ((r.right - r.left) - g * (n - 1.0)) / n;
		const double left = r.left + (g + w) * i;
		return CRect (left, r.top, left + w, r.bottom);
	}
	const double h = ((r.bottom - r.top) - g * (n - 1.0)) / n;
	// Vertical meters fill from the bottom: segment 0 ends at r.bottom and each next one sits h +
	// g higher.
	const double top = r.bottom - ((i + 1.0) * h + g * i);
	return CRect (r.left, top, r.right, top + h);
}

LEDMeterView::Zone LEDMeterView::zoneOf (int32_t index) const
{
	const float f = static_cast<float> (index) / static_cast<float> (numSegments - 1);
	// With 12 segments f is index / 11, so segments 0 to 7 are low, 8 and 9 mid, 10 and 11 high.
	if (f >= 0.83f)
		return Zone::High;
	if (f >= 0.67f)
		return Zone::Mid;
	return Zone::Low; // also for a lone segment, where f is 0 / 0
}

CColor LEDMeterView::litColor (Zone zone) const
{
	switch (zone)
	{
		case Zone::High: return litHighColor;
		case Zone::Mid: return litMidColor;
		case Zone::Low: break;
	}
	return litLowColor;
}

CColor LEDMeterView::offColor (Zone zone) const
{
	switch (zone)
	{
		case Zone::High: return offHighColor;
		case Zone::Mid: return offMidColor;
		case Zone::Low: break;
	}
	return offLowColor;
}

void LEDMeterView::draw (VSTGUI::CDrawContext* context)
{
	const int32_t count = litCount ();

	context->setFillColor (backgroundColor);
	context->drawRect (getViewSize (), VSTGUI::kDrawFilled);

	for (int32_t i = 0; i < count; ++i)
	{
		const CRect seg = segmentRect (i);
		const CColor lit = litColor (zoneOf (i));
		for (int32_t d = glowSize; d >= 1; --d)
		{
			// The outermost layer is the faintest: with glowSize 3 and glowAlpha 42, d = 3, 2, 1
			// give alpha 10, 21 and 31, and the smaller layers stack on the larger.
			const int32_t alpha = ((glowSize - d + 1) * glowAlpha) / (glowSize + 1);
			CColor layer = lit;
			layer.alpha = static_cast<uint8_t> (alpha);
			const double grow = static_cast<double> (d);
			context->setFillColor (layer);
			context->drawRect (CRect (seg.left - grow, seg.top - grow, seg.right + grow, seg.bottom + grow),
			                   VSTGUI::kDrawFilled);
		}
	}

	// Painted after all glow, so one segment's glow never covers a neighbouring segment.
	for (int32_t j = 0; j < numSegments; ++j)
	{
		const Zone zone = zoneOf (j);
		context->setFillColor (j < count ? litColor (zone) : offColor (zone));
		context->drawRect (segmentRect (j), VSTGUI::kDrawFilled);
	}

	setDirty (false);
}

} // namespace Ardel
