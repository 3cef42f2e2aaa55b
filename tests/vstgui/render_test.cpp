// The offscreen renderer: a UI description drawn to a PNG, compared by pixels where it matters.
#include "testsupport.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cfont.h"
#include "vstgui/lib/coffscreencontext.h"
#include "vstgui/lib/offscreenpng.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using VstguiTest::argb;
using VstguiTest::pngPixel;
using VstguiTest::ResourceFolder;

namespace {

// The expected pixel colours: kBack matches the template's "back" colour #202020ff and kPanel the
// inner container's #00c040ff, so argb() of these can be compared with the PNG's words.
const CColor kBack (0x20, 0x20, 0x20, 0xff);
const CColor kPanel (0x00, 0xc0, 0x40, 0xff);
// One colour per film-strip frame; SetUp stacks them as three 10x10 frames in one column, top to
// bottom.
const CColor kFrames[] = {CColor (0xff, 0, 0, 0xff), CColor (0, 0xff, 0, 0xff), CColor (0, 0, 0xff, 0xff)};

// Layout in pixels: the 40x30 root is filled with "back". The green panel covers 5..14 on both
// axes. Its white child starts at (4,4) inside the panel, so at (9,9), and is 20 wide but visible
// only up to 14. The knob covers x 20..29 and y 5..14, and height-of-one-image="10" cuts the
// 30-high strip into three frames.
const char* kDescription = R"(<vstgui-ui-description version="1">
  <bitmaps><bitmap name="strip" path="strip.png"/></bitmaps>
  <colors><color name="back" rgba="#202020ff"/></colors>
  <template name="view" class="CViewContainer" size="40, 30" background-color="back">
    <view class="CViewContainer" origin="5, 5" size="10, 10" background-color="#00c040ff">
      <view class="CViewContainer" origin="4, 4" size="20, 20" background-color="#ffffffff"/>
    </view>
    <view class="CAnimKnob" origin="20, 5" size="10, 10" bitmap="strip" height-of-one-image="10"/>
  </template>
</vstgui-ui-description>)";

struct RenderTest : ::testing::Test
{
	ResourceFolder folder;
	SharedPointer<UIDescription> desc;
	// Raw pointer: TearDown closes it. It stays null when SetUp stops before the frame is made.
	CFrame* frame {nullptr};
	// Points into the frame's view tree and is not owned here.
	CAnimKnob* knob {nullptr};

	void SetUp () override
	{
		// Both files go into the folder that ResourceFolder made the resource path, so the bare
		// names "strip.png" and "r.uidesc" resolve there.
		folder.writeStrip ("strip.png", 10, 10, {kFrames[0], kFrames[1], kFrames[2]});
		folder.write ("r.uidesc", kDescription);
		desc = owned (new UIDescription (CResourceDescription ("r.uidesc")));
		ASSERT_TRUE (desc->parse ());
		CView* view = desc->createView ("view", nullptr);
		ASSERT_NE (view, nullptr);
		// The frame takes the root view's size, which is why the PNG comes out 40x30.
		frame = new CFrame (view->getViewSize (), nullptr);
		frame->addView (view);
		std::vector<CAnimKnob*> knobs;
		// Recursive search (true), since the knob sits under the root container rather than
		// directly in the frame.
		frame->getChildViewsOfType<CAnimKnob> (knobs, true);
		ASSERT_EQ (knobs.size (), 1u);
		knob = knobs[0];
	}
	void TearDown () override
	{
		// Guards against a SetUp that failed before the frame existed.
		if (frame)
			frame->close ();
	}
	// Decodes out.png afresh on each call, so it always reflects the latest render.
	uint32_t at (int x, int y) const { return pngPixel (folder.file ("out.png"), x, y); }
};

TEST_F (RenderTest, FilledRectanglesAndTheFilmStripFrameOfTheValue)
{
	// The test expects 0.5 to select the middle frame of the three (index 1).
	knob->setValue (0.5f);
	ASSERT_TRUE (renderViewToPNG (frame, folder.file ("out.png")));
	int w = 0, h = 0;
	ASSERT_TRUE (VstguiTest::pngSize (folder.file ("out.png"), w, h));
	EXPECT_EQ (w, 40);
	EXPECT_EQ (h, 30);
	EXPECT_EQ (at (0, 0), argb (kBack));
	EXPECT_EQ (at (39, 29), argb (kBack));
	EXPECT_EQ (at (5, 5), argb (kPanel));
	EXPECT_EQ (at (8, 8), argb (kPanel));
	// the nested white container is clipped to its parent
	EXPECT_EQ (at (9, 9), argb (kWhiteCColor));
	EXPECT_EQ (at (14, 14), argb (kWhiteCColor));
	// (15,15) lies outside the panel, so the clipped white does not reach it.
	EXPECT_EQ (at (15, 15), argb (kBack));
	// (16,9) would be inside the white child's unclipped area, yet shows the background.
	EXPECT_EQ (at (16, 9), argb (kBack));
	// the middle frame of three, only inside the knob
	EXPECT_EQ (at (20, 5), argb (kFrames[1]));
	EXPECT_EQ (at (29, 14), argb (kFrames[1]));
	// One row below the knob's last row (14).
	EXPECT_EQ (at (25, 15), argb (kBack));

	for (int i = 0; i < 3; ++i)
	{
		// i/2 gives the values 0, 0.5 and 1, which the test expects to show frames 0, 1 and 2.
		knob->setValue (static_cast<float> (i) / 2.f);
		ASSERT_TRUE (renderViewToPNG (frame, folder.file ("out.png")));
		EXPECT_EQ (at (25, 10), argb (kFrames[i])) << i;
	}
	// Inverted, value 0 is expected to show the last frame instead of the first.
	knob->setInverseBitmap (true);
	knob->setValue (0.f);
	ASSERT_TRUE (renderViewToPNG (frame, folder.file ("out.png")));
	EXPECT_EQ (at (25, 10), argb (kFrames[2]));
}

TEST_F (RenderTest, ZoomScalesTheWholePicture)
{
	knob->setValue (1.f);
	// At zoom 2 every coordinate doubles. The panel covers 10..19 and the knob covers x 40..59, y
	// 10..29. Value 1 shows the last frame, and (61,31) falls outside the knob.
	ASSERT_TRUE (frame->setZoom (2.));
	ASSERT_TRUE (renderViewToPNG (frame, folder.file ("out.png")));
	int w = 0, h = 0;
	ASSERT_TRUE (VstguiTest::pngSize (folder.file ("out.png"), w, h));
	EXPECT_EQ (w, 80);
	EXPECT_EQ (h, 60);
	EXPECT_EQ (at (10, 10), argb (kPanel));
	EXPECT_EQ (at (17, 17), argb (kPanel));
	EXPECT_EQ (at (9, 9), argb (kBack));
	EXPECT_EQ (at (41, 11), argb (kFrames[2]));
	EXPECT_EQ (at (59, 29), argb (kFrames[2]));
	EXPECT_EQ (at (61, 31), argb (kBack));
}

TEST_F (RenderTest, AViewAloneRendersInItsOwnCoordinates)
{
	knob->setValue (0.f);
	// Rendering the knob alone gives a PNG of the knob's own 10x10 size, with (0,0) at its
	// top-left corner rather than at (20,5).
	ASSERT_TRUE (renderViewToPNG (knob, folder.file ("out.png")));
	int w = 0, h = 0;
	ASSERT_TRUE (VstguiTest::pngSize (folder.file ("out.png"), w, h));
	EXPECT_EQ (w, 10);
	EXPECT_EQ (h, 10);
	EXPECT_EQ (at (0, 0), argb (kFrames[0]));
	EXPECT_EQ (at (9, 9), argb (kFrames[0]));
}

// Text is laid out with kerning: a pair that the font kerns is narrower than its two
// letters side by side (at the sizes of the editor's labels and title, where the kerning
// does not round away to whole pixels), also at twice the size.
TEST (TextTest, KernedPairsAreNarrowerThanTheirLetters)
{
	// Scale 2 renders at twice the pixel density, so widths are measured at a finer resolution.
	for (double scale : {1., 2.})
	{
		auto context = COffscreenContext::create (CPoint (100, 40), scale);
		ASSERT_NE (context.get (), nullptr);
		for (CCoord size : {10., 18.})
			for (int32_t style : {kNormalFace, kBoldFace})
			{
				auto font = makeOwned<CFontDesc> ("DejaVu Sans", size, style);
				context->setFont (font);
				for (const char* pair : {"AV", "Fr", "Te"})
				{
					// Two-character buffers holding each letter alone with its terminator.
					const char first[] = {pair[0], 0};
					const char second[] = {pair[1], 0};
					// Strictly less than: equal widths mean no kerning was applied.
					EXPECT_LT (context->getStringWidth (pair),
					           context->getStringWidth (first) + context->getStringWidth (second))
					    << pair << " at " << size << (style ? " bold" : "") << " scale " << scale;
				}
			}
	}
}

} // namespace
