// Reading the UI description: sections, templates, nested views, and what it refuses.
#include "testsupport.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace VSTGUI;
using VstguiTest::ResourceFolder;

namespace {

// Good and bad entries side by side: a bitmap whose file is absent, a too-short colour, a
// non-numeric tag, an unknown view class, an unreadable min-value and a control-tag name that is
// not declared.
const char* kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <bitmaps>
    <bitmap name="strip" path="strip.png"/>
    <bitmap name="missing" path="nothere.png"/>
  </bitmaps>
  <colors>
    <color name="panel" rgba="#102030ff"/>
    <color name="broken" rgba="#12"/>
  </colors>
  <fonts>
    <font name="title" font-name="DejaVu Sans" size="14" bold="true"/>
  </fonts>
  <control-tags>
    <control-tag name="Gain" tag="7"/>
    <control-tag name="Bad" tag="x"/>
  </control-tags>
  <template name="view" class="CViewContainer" size="200, 100" background-color="panel">
    <view class="CAnimKnob" origin="10, 10" size="20, 20" control-tag="Gain" bitmap="strip"
          height-of-one-image="20"/>
    <view class="CAnimKnob" origin="40, 10" size="20, 20" control-tag="12" min-value="oops"/>
    <view class="CAnimKnob" origin="70, 10" size="20, 20" control-tag="NoSuchTag"/>
    <view class="NoSuchClass" origin="0, 0" size="5, 5"/>
    <view class="CViewContainer" origin="100, 0" size="100, 100" background-color="#ff000080">
      <view class="CTextLabel" origin="5, 5" size="90, 20" title="Hello" font="title"
            font-color="panel" text-alignment="left"/>
    </view>
  </template>
  <template name="other" class="CTextLabel" size="50, 10" title="x"/>
</vstgui-ui-description>
)";

struct DescriptionTest : ::testing::Test
{
	ResourceFolder folder;
	void SetUp () override
	{
		// Three 20x20 frames stacked give the 60-high strip that is checked below.
		folder.writeStrip ("strip.png", 20, 20, {kRedCColor, kGreenCColor, kBlueCColor});
		folder.write ("test.uidesc", kDescription);
	}
};

TEST_F (DescriptionTest, ReadsSectionsAndBuildsNestedViews)
{
	auto desc = owned (new UIDescription (CResourceDescription ("test.uidesc")));
	ASSERT_TRUE (desc->parse ());

	CColor c;
	EXPECT_TRUE (desc->getColor ("panel", c));
	EXPECT_EQ (c, CColor (0x10, 0x20, 0x30, 0xff));
	// A literal #RRGGBBAA is read directly, without a named entry.
	EXPECT_TRUE (desc->getColor ("#01020304", c));
	EXPECT_EQ (c, CColor (1, 2, 3, 4));
	// Six digits are accepted, and the alpha becomes 255.
	EXPECT_TRUE (desc->getColor ("#0a0b0c", c));
	EXPECT_EQ (c, CColor (10, 11, 12, 255));
	EXPECT_FALSE (desc->getColor ("broken", c));
	EXPECT_FALSE (desc->getColor ("#zz0000", c));
	EXPECT_EQ (desc->getTagForName ("Gain"), 7);
	// A tag whose value is not a number yields -1, the same as an unknown name.
	EXPECT_EQ (desc->getTagForName ("Bad"), -1);
	ASSERT_NE (desc->getBitmap ("strip"), nullptr);
	EXPECT_EQ (desc->getBitmap ("strip")->getHeight (), 60.);
	// A declared bitmap whose file is absent yields null.
	EXPECT_EQ (desc->getBitmap ("missing"), nullptr);
	ASSERT_NE (desc->getFont ("title"), nullptr);
	EXPECT_EQ (desc->getFont ("title")->getSize (), 14.);
	EXPECT_EQ (desc->getFont ("title")->getStyle (), kBoldFace);

	auto view = owned (desc->createView ("view", nullptr));
	auto* root = dynamic_cast<CViewContainer*> (view.get ());
	ASSERT_NE (root, nullptr);
	EXPECT_EQ (root->getViewSize (), CRect (0, 0, 200, 100));
	EXPECT_EQ (root->getBackgroundColor (), CColor (0x10, 0x20, 0x30, 0xff));
	// the unknown class is left out, the rest keeps its order
	ASSERT_EQ (root->getNbViews (), 4u);

	auto* named = dynamic_cast<CAnimKnob*> (root->getView (0));
	ASSERT_NE (named, nullptr);
	EXPECT_EQ (named->getTag (), 7);
	EXPECT_EQ (named->getViewSize (), CRect (10, 10, 30, 30));
	EXPECT_EQ (named->getBackground (), desc->getBitmap ("strip"));
	// height-of-one-image="20" on the 60-high strip gives three frames.
	EXPECT_EQ (named->getFrameCount (), 3);

	auto* numbered = dynamic_cast<CAnimKnob*> (root->getView (1));
	ASSERT_NE (numbered, nullptr);
	EXPECT_EQ (numbered->getTag (), 12);
	// min-value="oops" is not a number, so the default minimum of 0 stays.
	EXPECT_EQ (numbered->getMin (), 0.f); // unreadable: the default stays

	auto* unknownTag = dynamic_cast<CAnimKnob*> (root->getView (2));
	ASSERT_NE (unknownTag, nullptr);
	// A control-tag that is neither a declared name nor a number yields tag -1.
	EXPECT_EQ (unknownTag->getTag (), -1);

	auto* inner = dynamic_cast<CViewContainer*> (root->getView (3));
	ASSERT_NE (inner, nullptr);
	// The #RRGGBBAA text carries alpha 0x80.
	EXPECT_EQ (inner->getBackgroundColor (), CColor (255, 0, 0, 0x80));
	ASSERT_EQ (inner->getNbViews (), 1u);
	auto* label = dynamic_cast<CTextLabel*> (inner->getView (0));
	ASSERT_NE (label, nullptr);
	EXPECT_EQ (label->getText (), "Hello");
	EXPECT_EQ (label->getFont (), desc->getFont ("title"));
	EXPECT_EQ (label->getFontColor (), CColor (0x10, 0x20, 0x30, 0xff));
	EXPECT_EQ (label->getHoriAlign (), kLeftText);

	auto other = owned (desc->createView ("other", nullptr));
	EXPECT_NE (dynamic_cast<CTextLabel*> (other.get ()), nullptr);
	EXPECT_EQ (desc->createView ("nothere", nullptr), nullptr);
	// An unknown template name and a null name both give no view.
	EXPECT_EQ (desc->createView (nullptr, nullptr), nullptr);
}

TEST_F (DescriptionTest, EveryControlGetsTheControllersListener)
{
	// Overrides nothing, so every method keeps the interface's default; only its address is
	// compared.
	struct Listener : IController
	{
	} listener;
	auto desc = owned (new UIDescription (CResourceDescription ("test.uidesc")));
	ASSERT_TRUE (desc->parse ());
	auto view = owned (desc->createView ("view", &listener));
	std::vector<CControl*> controls;
	view->asViewContainer ()->getChildViewsOfType<CControl> (controls, true);
	// Three knobs plus the nested label. The recursive search (true) is what reaches the label
	// inside the inner container.
	ASSERT_EQ (controls.size (), 4u);
	for (auto* c : controls)
		EXPECT_EQ (c->getListener (), &listener);
}

TEST_F (DescriptionTest, PathsStayInsideTheResourceFolder)
{
	// a file beside the folder, reachable by "..", by an absolute path and by a link
	std::string outside = folder.path () + "-outside.png";
	// Written inside and then renamed out, since the folder can only write within itself. The file
	// then sits beside the folder under its name plus "-outside.png".
	folder.writeStrip ("inside.png", 4, 4, {kRedCColor});
	ASSERT_EQ (::rename (folder.file ("inside.png").c_str (), outside.c_str ()), 0);
	// link.png lives inside the folder but points to the file outside.
	ASSERT_EQ (::symlink (outside.c_str (), folder.file ("link.png").c_str ()), 0);
	// Bare file name, used below to reach the file with "../".
	std::string name = outside.substr (outside.rfind ('/') + 1);

	std::string xml = std::string (R"(<vstgui-ui-description version="1"><bitmaps>)") +
	                  R"(<bitmap name="up" path="../)" + name + R"("/>)" +
	                  R"(<bitmap name="absolute" path=")" + outside + R"("/>)" +
	                  R"(<bitmap name="link" path="link.png"/>)" +
	                  R"(<bitmap name="fine" path="strip.png"/>)" +
	                  R"(<bitmap name="folder" path="."/>)" +
	                  R"(</bitmaps></vstgui-ui-description>)";
	folder.write ("paths.uidesc", xml);
	auto desc = owned (new UIDescription (CResourceDescription ("paths.uidesc")));
	ASSERT_TRUE (desc->parse ());
	EXPECT_EQ (desc->getBitmap ("up"), nullptr);
	EXPECT_EQ (desc->getBitmap ("absolute"), nullptr);
	EXPECT_EQ (desc->getBitmap ("link"), nullptr);
	// "." names the folder itself, not an image, and is refused as well.
	EXPECT_EQ (desc->getBitmap ("folder"), nullptr);
	EXPECT_NE (desc->getBitmap ("fine"), nullptr);
	::remove (outside.c_str ());

	// the description itself is looked up the same way
	EXPECT_FALSE (owned (new UIDescription (CResourceDescription ("../" + name)))->parse ());
	// An absolute path outside the folder is refused for the description too.
	EXPECT_FALSE (owned (new UIDescription (CResourceDescription ("/etc/hostname")))->parse ());
}

TEST_F (DescriptionTest, BrokenDescriptionsGiveNoViews)
{
	struct Case
	{
		const char* name;
		const char* text;
	};
	// Truncated, non-XML, wrong root, empty, and mismatched tags: the test expects each to fail
	// parsing.
	const Case cases[] = {
	    {"truncated.uidesc", R"(<vstgui-ui-description version="1"><template name="view" class="CViewContainer">)"},
	    {"garbage.uidesc", "this is not xml"},
	    {"wrongroot.uidesc", R"(<ui><template name="view" class="CViewContainer" size="10, 10"/></ui>)"},
	    {"empty.uidesc", ""},
	    {"mismatch.uidesc", R"(<vstgui-ui-description><template name="view"></view></vstgui-ui-description>)"},
	};
	for (const auto& c : cases)
	{
		folder.write (c.name, c.text);
		auto desc = owned (new UIDescription (CResourceDescription (c.name)));
		EXPECT_FALSE (desc->parse ()) << c.name;
		// After a failed parse, no template can be built.
		EXPECT_EQ (desc->createView ("view", nullptr), nullptr) << c.name;
	}
	auto missing = owned (new UIDescription (CResourceDescription ("absent.uidesc")));
	EXPECT_FALSE (missing->parse ());
	EXPECT_EQ (missing->createView ("view", nullptr), nullptr);
}

TEST_F (DescriptionTest, TemplateOfAnUnknownClassGivesNoView)
{
	const char* xml = R"(<vstgui-ui-description version="1">
		<template name="view" class="Nothing" size="10, 10"/></vstgui-ui-description>)";
	// Parses from memory, so no file lookup is involved.
	Xml::MemoryContentProvider provider (xml, static_cast<int32_t> (strlen (xml)));
	auto desc = owned (new UIDescription (&provider));
	ASSERT_TRUE (desc->parse ());
	EXPECT_EQ (desc->createView ("view", nullptr), nullptr);
}

TEST_F (DescriptionTest, DeepNestingIsCutOffNotFollowed)
{
	std::string xml = R"(<vstgui-ui-description version="1"><template name="view" class="CViewContainer" size="10, 10">)";
	// 200 nested containers inside the template.
	for (int i = 0; i < 200; ++i)
		xml += R"(<view class="CViewContainer" size="10, 10">)";
	for (int i = 0; i < 200; ++i)
		xml += "</view>";
	xml += "</template></vstgui-ui-description>";
	Xml::MemoryContentProvider provider (xml.data (), static_cast<int32_t> (xml.size ()));
	auto desc = owned (new UIDescription (&provider));
	ASSERT_TRUE (desc->parse ());
	auto view = owned (desc->createView ("view", nullptr));
	ASSERT_NE (view.get (), nullptr);
	int depth = 0;
	// The walk follows the first child down, counting each container that has a child, to measure
	// how deep the built tree goes.
	for (CView* v = view; v && v->asViewContainer () && v->asViewContainer ()->getNbViews ();
	     v = v->asViewContainer ()->getView (0))
		++depth;
	EXPECT_GT (depth, 10);
	// The cutoff must lie somewhere between 10 and 200 levels.
	EXPECT_LT (depth, 200);
}

} // namespace
