// Film strips cut by the bitmap itself (CMultiFrameBitmap), as VSTGUI reads them from a
// <bitmap> element. Built twice: with the deprecated methods, and without them, as VSTGUI
// can be built, where a knob's own "height-of-one-image" and "sub-pixmaps" are not read.
#include "testsupport.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using VstguiTest::argb;
using VstguiTest::ResourceFolder;

namespace {

const CColor kFrames[] = {CColor (0xff, 0, 0, 0xff), CColor (0, 0xff, 0, 0xff), CColor (0, 0, 0xff, 0xff),
                          CColor (0xff, 0xff, 0, 0xff)};

std::string description (const std::string& bitmap, const std::string& knob)
{
	return R"(<vstgui-ui-description version="1"><bitmaps>
	  <bitmap name="strip" )" + bitmap + R"(/></bitmaps>
	  <template name="view" class="CViewContainer" size="40, 30">
	    <view class="CAnimKnob" origin="20, 5" size="10, 10" bitmap="strip" )" + knob + R"(/>
	  </template></vstgui-ui-description>)";
}

struct MultiFrame : ::testing::Test
{
	ResourceFolder folder;

	void SetUp () override
	{
		folder.writeStrip ("column.png", 10, 10, {kFrames[0], kFrames[1], kFrames[2]});
		folder.writeStrip ("grid.png", 10, 10, {kFrames[0], kFrames[1], kFrames[2], kFrames[3]}, 2);
	}
	// The frame a knob of this description shows for each value, by the colour at its centre.
	std::vector<uint32_t> shown (const std::string& bitmap, const std::string& knob,
	                             const std::vector<float>& values)
	{
		folder.write ("m.uidesc", description (bitmap, knob));
		auto desc = owned (new UIDescription (CResourceDescription ("m.uidesc")));
		EXPECT_TRUE (desc->parse ());
		auto view = owned (desc->createView ("view", nullptr));
		std::vector<CAnimKnob*> knobs;
		if (auto* container = view ? view->asViewContainer () : nullptr)
			container->getChildViewsOfType<CAnimKnob> (knobs);
		std::vector<uint32_t> colours;
		if (knobs.size () != 1u)
			return colours;
		for (float v : values)
		{
			knobs[0]->setValue (v);
			colours.push_back (VstguiTest::drawnPixels (*knobs[0], CPoint (40, 30))[10 * 40 + 25]);
		}
		return colours;
	}
};

constexpr const char* kColumn = R"(path="column.png" multiframe-num-frames="3" mulitframe-frames-per-row="1" multiframe-size="10, 10")";

TEST_F (MultiFrame, TheBitmapsOwnFramesAloneGiveTheFrameOfTheValue)
{
	const std::vector<uint32_t> three {argb (kFrames[0]), argb (kFrames[1]), argb (kFrames[2])};
	EXPECT_EQ (shown (kColumn, "", {0.f, 0.5f, 1.f}), three);
	EXPECT_EQ (shown (kColumn, R"(inverse-bitmap="true")", {1.f, 0.5f, 0.f}), three);
	// The knob's own film-strip attributes, where read, do not overrule the bitmap's.
	EXPECT_EQ (shown (kColumn, R"(height-of-one-image="15" sub-pixmaps="2")", {0.f, 0.5f, 1.f}), three);
	// Two frames a row, two rows.
	EXPECT_EQ (shown (R"(path="grid.png" multiframe-num-frames="4" mulitframe-frames-per-row="2" multiframe-size="10, 10")",
	                  "", {0.f, 1.f / 3.f, 2.f / 3.f, 1.f}),
	           (std::vector<uint32_t> {argb (kFrames[0]), argb (kFrames[1]), argb (kFrames[2]), argb (kFrames[3])}));
}

TEST_F (MultiFrame, APlainBitmapIsCutOnlyByTheDeprecatedKnobAttributes)
{
	const auto frames = shown (R"(path="column.png")", R"(height-of-one-image="10" sub-pixmaps="3")", {0.f, 0.5f, 1.f});
#if VSTGUI_ENABLE_DEPRECATED_METHODS
	EXPECT_EQ (frames, (std::vector<uint32_t> {argb (kFrames[0]), argb (kFrames[1]), argb (kFrames[2])}));
#else
	// Stuck at the top of the strip, whatever the value.
	EXPECT_EQ (frames, (std::vector<uint32_t> {argb (kFrames[0]), argb (kFrames[0]), argb (kFrames[0])}));
#endif
}

TEST_F (MultiFrame, TheElementSaysHowTheImageIsCut)
{
	struct Case
	{
		const char* bitmap;
		bool multiFrame;
		uint16_t frames, perRow;
	};
	const Case cases[] = {
	    {kColumn, true, 3, 1},
	    // frames per row left out: one
	    {R"(path="column.png" multiframe-num-frames="2" multiframe-size="10, 10")", true, 2, 1},
	    // only VSTGUI's spelling of the attribute counts
	    {R"(path="column.png" multiframe-num-frames="3" multiframe-frames-per-row="3" multiframe-size="10, 10")", true, 3, 1},
	    {R"(path="grid.png" multiframe-num-frames="3" mulitframe-frames-per-row="2" multiframe-size="10, 10")", true, 3, 2},
	    // no usable count or size, or frames that do not fit the image: a plain bitmap
	    {R"(path="column.png")", false, 0, 0},
	    {R"(path="column.png" multiframe-num-frames="0" multiframe-size="10, 10")", false, 0, 0},
	    {R"(path="column.png" multiframe-num-frames="70000" multiframe-size="10, 10")", false, 0, 0},
	    {R"(path="column.png" multiframe-num-frames="3")", false, 0, 0},
	    {R"(path="column.png" multiframe-num-frames="3" multiframe-size="0, 10")", false, 0, 0},
	    {R"(path="column.png" multiframe-num-frames="4" multiframe-size="10, 10")", false, 0, 0},
	    {R"(path="column.png" multiframe-num-frames="3" multiframe-size="11, 10")", false, 0, 0},
	    {R"(path="grid.png" multiframe-num-frames="3" mulitframe-frames-per-row="3" multiframe-size="10, 10")", false, 0, 0},
	};
	for (const Case& c : cases)
	{
		folder.write ("m.uidesc", description (c.bitmap, ""));
		auto desc = owned (new UIDescription (CResourceDescription ("m.uidesc")));
		ASSERT_TRUE (desc->parse ());
		CBitmap* bitmap = desc->getBitmap ("strip");
		ASSERT_NE (bitmap, nullptr) << c.bitmap;
		auto* frames = dynamic_cast<CMultiFrameBitmap*> (bitmap);
		const uint16_t count = frames ? frames->getNumFrames () : 0;
		EXPECT_EQ (count > 0, c.multiFrame) << c.bitmap;
		if (count > 0)
		{
			EXPECT_EQ (count, c.frames) << c.bitmap;
			EXPECT_EQ (frames->getNumFramesPerRow (), c.perRow) << c.bitmap;
			EXPECT_EQ (frames->getFrameSize (), CPoint (10, 10)) << c.bitmap;
		}
	}
}

TEST (MultiFrameBitmap, FrameRectanglesRunAlongTheRows)
{
	ResourceFolder folder;
	folder.writeStrip ("grid.png", 10, 10, {kFrames[0], kFrames[1], kFrames[2], kFrames[3]}, 2);
	CMultiFrameBitmap grid (CResourceDescription ("grid.png"), {CPoint (10, 10), 3, 2});
	EXPECT_EQ (grid.calcFrameRect (0), CRect (0, 0, 10, 10));
	EXPECT_EQ (grid.calcFrameRect (1), CRect (10, 0, 20, 10));
	EXPECT_EQ (grid.calcFrameRect (2), CRect (0, 10, 10, 20));
	EXPECT_EQ (grid.calcFrameRect (7), CRect (0, 10, 10, 20)) << "beyond the last: the last";
	// A cut that does not fit is refused and the former one stays.
	EXPECT_FALSE (grid.setMultiFrameDesc ({CPoint (10, 10), 5, 2}));
	EXPECT_EQ (grid.getNumFrames (), 3u);
}

} // namespace
