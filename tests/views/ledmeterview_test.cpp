/*
 * Checks `LEDMeterView` layout, colours and drawing order by capturing every filled rectangle
 * instead of painting. `RecordingContext` stands on a small cairo surface and records each filled
 * rectangle with its current fill colour. `ProbeMeter` feeds the meter arbitrary values, NaN and
 * infinity included. The tests read the results through `litCount` and the sequence that `drawn`
 * returns. That sequence runs background first, then three glow layers per lit segment, then every
 * segment in order.
 */
#include "ledmeterview.h"

#include "recorder.h"

#include "vstgui/lib/cdrawcontext.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Ardel {
namespace {

using namespace VSTGUI;

// A tiny cairo image for a draw context to stand on, made before the context itself.
struct CairoTarget
{
	// A 4×4 ARGB surface is all the context needs, since the recording `drawRect` keeps filled
	// rectangles off it.
	CairoTarget ()
	: surface (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 4, 4)), target (cairo_create (surface))
	{
	}
	// The cairo context is destroyed before the surface it draws on.
	~CairoTarget ()
	{
		cairo_destroy (target);
		cairo_surface_destroy (surface);
	}
	cairo_surface_t* surface;
	cairo_t* target;
};

// Keeps every filled rectangle with the fill colour it was drawn in.
class RecordingContext : private CairoTarget, public CDrawContext
{
public:
	struct Fill
	{
		CRect rect;
		CColor color;
		bool operator== (const Fill& o) const { return rect == o.rect && color == o.color; }
	};

	// CairoTarget is the first base, so `target` already exists when it is handed to CDrawContext.
	RecordingContext () : CDrawContext (target, CRect (0, 0, 4, 4)) {}

	// Remembers the colour for the next recorded fill and still forwards it to the base context.
	void setFillColor (const CColor& color) override
	{
		fill = color;
		CDrawContext::setFillColor (color);
	}
	// Nothing is passed to the base: filled rectangles are recorded, any other style is only
	// counted so `drawn` can require that there are none.
	void drawRect (const CRect& rect, const CDrawStyle style) override
	{
		if (style == kDrawFilled)
			fills.push_back ({rect, fill});
		else
			++otherDrawings;
	}

	std::vector<Fill> fills;
	int otherDrawings {0};

private:
	CColor fill;
};

// A meter whose drawn value can be anything, also what a control range cannot hold.
class ProbeMeter : public LEDMeterView
{
public:
	using LEDMeterView::LEDMeterView;
	// Returns the probe unclamped, so negative, above-one, NaN and infinite values reach
	// `litCount` and `draw`.
	float getValueNormalized () const override { return probe; }
	float probe {0.f};
};

// Background, then lit and unlit colours for the low, middle and high zones.
constexpr CColor kBlack {0, 0, 0, 255};
constexpr CColor kLitLow {0, 255, 0, 255};
constexpr CColor kOffLow {10, 42, 10, 255};
constexpr CColor kLitMid {255, 255, 0, 255};
constexpr CColor kOffMid {42, 42, 10, 255};
constexpr CColor kLitHigh {255, 0, 0, 255};
constexpr CColor kOffHigh {42, 10, 10, 255};

std::vector<RecordingContext::Fill> drawn (LEDMeterView& meter)
{
	RecordingContext context;
	meter.draw (&context);
	EXPECT_EQ (context.otherDrawings, 0);
	return context.fills;
}

TEST (LEDMeterView, NewMeterIsAHorizontalLinearStripOfTwelve)
{
	auto meter = makeOwned<LEDMeterView> (CRect (0, 0, 20, 200));
	EXPECT_EQ (meter->numSegments, 12);
	EXPECT_EQ (meter->segmentGap, 2.0);
	EXPECT_TRUE (meter->horizontal);
	EXPECT_FALSE (meter->dbScale);
	EXPECT_EQ (meter->dbMin, -48.0);
	EXPECT_EQ (meter->dbMax, 18.0);
	EXPECT_FALSE (meter->wantsFocus ());
	EXPECT_EQ (meter->getTag (), -1);
}

TEST (LEDMeterView, LitCountOnBothScales)
{
	struct Case { float value; int32_t linear; int32_t db; };
	// On the linear scale the count is value × 12 rounded to the nearest whole number and kept
	// within 0 .. 12, e.g. 0.04 → 0.48 → 0, 0.05 → 0.6 → 1, 0.9 → 10.8 → 11; NaN lights nothing
	// and infinity lights all on both scales.
	const Case cases[] = {
	    {0.f, 0, 0},     {0.003f, 0, 0},  {0.004f, 0, 1}, {0.01f, 0, 2}, {0.04f, 0, 4},
	    {0.05f, 1, 4},   {0.1f, 1, 5},    {0.25f, 3, 6},  {0.5f, 6, 7},  {0.9f, 11, 8},
	    {1.f, 12, 9},    {2.f, 12, 10},   {8.f, 12, 12},  {-0.5f, 0, 0},
	    {std::numeric_limits<float>::quiet_NaN (), 0, 0},
	    {std::numeric_limits<float>::infinity (), 12, 12},
	};
	auto linear = makeOwned<ProbeMeter> (CRect (0, 0, 200, 20));
	auto db = makeOwned<ProbeMeter> (CRect (0, 0, 200, 20));
	db->dbScale = true;
	for (const Case& c : cases)
	{
		linear->probe = c.value;
		db->probe = c.value;
		EXPECT_EQ (linear->litCount (), c.linear) << c.value;
		EXPECT_EQ (db->litCount (), c.db) << c.value;
	}
}

TEST (LEDMeterView, LitCountLimits)
{
	auto meter = makeOwned<ProbeMeter> (CRect (0, 0, 200, 20));
	// With a single segment the rounding point is 0.5: 0.49 lights nothing, 0.5 lights it.
	meter->numSegments = 1;
	meter->probe = 0.49f;
	EXPECT_EQ (meter->litCount (), 0);
	meter->probe = 0.5f;
	EXPECT_EQ (meter->litCount (), 1);

	meter->dbScale = true;
	meter->dbMin = 100.0; // whatever the range, one segment lights above 1e-6
	meter->dbMax = 200.0;
	meter->probe = 2e-6f;
	EXPECT_EQ (meter->litCount (), 1);
	meter->probe = 1e-6f;
	EXPECT_EQ (meter->litCount (), 0);
	// An empty dB range still lights one segment for a value above the floor.
	meter->dbMin = meter->dbMax = -20.0;
	meter->probe = 0.5f;
	EXPECT_EQ (meter->litCount (), 1);

	meter->numSegments = 12;
	meter->dbMin = -200.0;
	meter->dbMax = 0.0;
	meter->probe = 1e-6f; // far above -200 dB, but at the floor
	EXPECT_EQ (meter->litCount (), 0);

	// Zero or negative segment counts light nothing, even at full value.
	for (int32_t n : {0, -3})
	{
		meter->numSegments = n;
		meter->probe = 1.f;
		EXPECT_EQ (meter->litCount (), 0);
	}
}

// The zones read left to right (or bottom to top) from the unlit colours of a dark meter.
TEST (LEDMeterView, ZoneBoundaries)
{
	struct Case { int32_t segments; int32_t firstMid; int32_t firstHigh; };
	// The first middle and first high segment per count, e.g. 12 segments give the middle zone 8
	// .. 9 and the high zone 10 .. 11.
	for (const Case& c : {Case {12, 8, 10}, Case {10, 7, 8}, Case {20, 13, 16}, Case {101, 67, 83}})
	{
		auto meter = makeOwned<ProbeMeter> (CRect (0, 0, 400, 10));
		meter->numSegments = c.segments;
		const auto dark = drawn (*meter);
		// A dark meter draws the background plus one rectangle per segment; a full one adds three
		// glow layers per segment ahead of them.
		ASSERT_EQ (dark.size (), static_cast<size_t> (1 + c.segments));
		meter->probe = 1.f;
		const auto full = drawn (*meter);
		ASSERT_EQ (full.size (), static_cast<size_t> (1 + 3 * c.segments + c.segments));
		for (int32_t i = 0; i < c.segments; ++i)
		{
			const bool high = i >= c.firstHigh;
			const bool mid = !high && i >= c.firstMid;
			EXPECT_EQ (dark[1 + i].color, high ? kOffHigh : (mid ? kOffMid : kOffLow))
			    << c.segments << " segments, segment " << i;
			EXPECT_EQ (full[1 + 3 * c.segments + i].color, high ? kLitHigh : (mid ? kLitMid : kLitLow))
			    << c.segments << " segments, segment " << i;
		}
	}
}

TEST (LEDMeterView, VerticalSegmentsFillFromTheBottomUp)
{
	auto meter = makeOwned<LEDMeterView> (CRect (0, 0, 20, 200));
	meter->horizontal = false;
	const auto fills = drawn (*meter);
	ASSERT_EQ (fills.size (), 13u);
	// Eleven gaps of 2 leave 178 of the 200-pixel height for twelve segments, 14.8333 each, with
	// segment 0 at the bottom.
	const double h = 178.0 / 12.0;
	const CRect& s0 = fills[1].rect;
	EXPECT_DOUBLE_EQ (s0.top, 200.0 - h);
	EXPECT_DOUBLE_EQ (s0.bottom, 200.0);
	EXPECT_NEAR (s0.top, 185.1667, 1e-4);
	EXPECT_EQ (s0.left, 0.0);
	EXPECT_EQ (s0.right, 20.0);
	const CRect& s11 = fills[12].rect;
	EXPECT_NEAR (s11.top, 0.0, 1e-12);
	EXPECT_NEAR (s11.bottom, 14.8333, 1e-4);
	for (int i = 1; i < 12; ++i) // a gap of 2 between neighbours, no rounding to pixels
		EXPECT_NEAR (fills[i].rect.top - fills[i + 1].rect.bottom, 2.0, 1e-9) << i;
}

TEST (LEDMeterView, HorizontalSegmentsSpanTheViewInItsOwnCoordinates)
{
	auto meter = makeOwned<LEDMeterView> (CRect (10, 5, 110, 15));
	meter->numSegments = 4;
	meter->segmentGap = 4.0;
	const auto fills = drawn (*meter);
	ASSERT_EQ (fills.size (), 5u);
	EXPECT_EQ (fills[0].rect, CRect (10, 5, 110, 15));
	// Three gaps of 4 leave 88 of the 100-pixel width, so each segment is 22 wide and starts 26
	// further right, offset by the view's own left edge of 10.
	const double w = (100.0 - 12.0) / 4.0;
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_DOUBLE_EQ (fills[1 + i].rect.left, 10.0 + (4.0 + w) * i) << i;
		EXPECT_DOUBLE_EQ (fills[1 + i].rect.right, 10.0 + (4.0 + w) * i + w) << i;
		EXPECT_EQ (fills[1 + i].rect.top, 5.0);
		EXPECT_EQ (fills[1 + i].rect.bottom, 15.0);
	}
	EXPECT_DOUBLE_EQ (fills[4].rect.right, 110.0);
}

TEST (LEDMeterView, DrawsBackgroundThenGlowThenSegments)
{
	auto meter = makeOwned<ProbeMeter> (CRect (0, 0, 130, 10));
	meter->numSegments = 12;
	meter->segmentGap = 2.0;
	meter->probe = 0.75f; // nine lit: eight low and one middle
	EXPECT_EQ (meter->litCount (), 9);
	meter->setDirty (true);
	const auto fills = drawn (*meter);
	// Background, nine lit segments with three glow layers each (27 rectangles), then all twelve
	// segments: 40 fills.
	ASSERT_EQ (fills.size (), 1u + 9u * 3u + 12u);

	EXPECT_EQ (fills[0].rect, CRect (0, 0, 130, 10));
	EXPECT_EQ (fills[0].color, kBlack);

	const uint8_t alphas[] = {10, 21, 31};
	for (int i = 0; i < 9; ++i)
	{
		const CRect& seg = fills[1 + 27 + i].rect;
		const CColor lit = i < 8 ? kLitLow : kLitMid;
		for (int layer = 0; layer < 3; ++layer)
		{
			// Layers run outermost first, grown by 3, 2 then 1 pixels, in the segment's lit colour
			// with alphas 10, 21 and 31.
			const double d = 3 - layer;
			const auto& glow = fills[1 + 3 * i + layer];
			EXPECT_EQ (glow.rect, CRect (seg.left - d, seg.top - d, seg.right + d, seg.bottom + d))
			    << "segment " << i << " layer " << layer;
			EXPECT_EQ (glow.color, CColor (lit.red, lit.green, lit.blue, alphas[layer]))
			    << "segment " << i << " layer " << layer;
		}
	}
	const CColor segments[] = {kLitLow, kLitLow, kLitLow, kLitLow, kLitLow,  kLitLow,
	                           kLitLow, kLitLow, kLitMid, kOffMid, kOffHigh, kOffHigh};
	for (int j = 0; j < 12; ++j)
		EXPECT_EQ (fills[28 + j].color, segments[j]) << j;

	// Drawing clears the dirty flag, and drawing again produces the same fills.
	EXPECT_FALSE (meter->isDirty ());
	EXPECT_TRUE (drawn (*meter) == fills) << "the same picture again";
}

TEST (LEDMeterView, DegenerateLayouts)
{
	auto meter = makeOwned<ProbeMeter> (CRect (0, 0, 50, 10));
	meter->probe = 1.f;
	// Without segments only the black background is drawn.
	for (int32_t n : {0, -2})
	{
		meter->numSegments = n;
		const auto fills = drawn (*meter);
		ASSERT_EQ (fills.size (), 1u) << n;
		EXPECT_EQ (fills[0].color, kBlack);
	}

	// One lit segment: the background, its three glow layers, then the segment spanning the whole
	// view.
	meter->numSegments = 1;
	auto one = drawn (*meter);
	ASSERT_EQ (one.size (), 5u);
	EXPECT_EQ (one[4].rect, CRect (0, 0, 50, 10));
	EXPECT_EQ (one[4].color, kLitLow);

	meter->numSegments = 5; // overlapping segments still reach both ends
	meter->segmentGap = -3.0;
	// Five lit segments put 15 glow rectangles first, so index 16 is the first segment and 17 the
	// second.
	auto overlap = drawn (*meter);
	EXPECT_DOUBLE_EQ (overlap[1 + 15].rect.left, 0.0);
	EXPECT_DOUBLE_EQ (overlap.back ().rect.right, 50.0);
	EXPECT_GT (overlap[1 + 15].rect.right, overlap[1 + 16].rect.left);

	// Eleven gaps of 10 exceed the width of 50, giving each segment a width of (50 − 110) / 12 =
	// −5.
	meter->numSegments = 12; // too narrow for its gaps: handed on as computed
	meter->segmentGap = 10.0;
	auto narrow = drawn (*meter);
	EXPECT_LT (narrow.back ().rect.right, narrow.back ().rect.left);
}

TEST (LEDMeterView, CopyKeepsTheSettings)
{
	auto meter = makeOwned<LEDMeterView> (CRect (0, 0, 12, 187));
	meter->numSegments = 21;
	meter->segmentGap = 1.5;
	meter->horizontal = false;
	meter->dbScale = true;
	meter->dbMin = -40.0;
	meter->dbMax = 0.0;
	// The `false` makes the shared pointer adopt the reference `newCopy` returns instead of adding
	// one.
	SharedPointer<CBaseObject> copy (meter->newCopy (), false);
	auto* m = dynamic_cast<LEDMeterView*> (copy.get ());
	ASSERT_NE (m, nullptr);
	EXPECT_EQ (m->numSegments, 21);
	EXPECT_EQ (m->segmentGap, 1.5);
	EXPECT_FALSE (m->horizontal);
	EXPECT_TRUE (m->dbScale);
	EXPECT_EQ (m->dbMin, -40.0);
	EXPECT_EQ (m->dbMax, 0.0);
	EXPECT_EQ (m->getViewSize (), CRect (0, 0, 12, 187));
}

} // namespace
} // namespace Ardel
