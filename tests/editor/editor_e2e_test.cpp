// The editor as a host meets it: asked from the bundle's controller by name, embedded in
// an X11 window, driven by synthetic mouse, wheel and key input, fed with meter values,
// zoomed through its context menu, closed and opened again.

#include "editorwindow.h"
#include "picture.h"
#include "testsupport.h"

#include "ledmeterview.h"
#include "steppedknob.h"

#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/controls/cparamdisplay.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <sys/socket.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using EditorTest::Picture;
using TestHost::ComponentHandler;

using EditorTest::kGainKnob;
using EditorTest::kHpfKnob;
using EditorTest::kSection;
using EditorTest::kXKDown;
using EditorTest::kXKShift;
using EditorTest::kXKUp;
using EditorTest::kHeight;
using EditorTest::kLfFreqKnob;
using EditorTest::kWidth;
using EditorTest::Point;

// Meter columns in window pixels at 100 %, as the UI description lays them out.
constexpr int kMeterColumns[4] = {576, 591, 641, 656}; // in L, in R, out L, out R; 12 wide
constexpr int kMeterTop = 58;
constexpr int kMeterBottom = 245;

constexpr uint32_t kLitGreen = 0x00ff00;
constexpr uint32_t kLitYellow = 0xffff00;
constexpr uint32_t kLitRed = 0xff0000;
constexpr uint32_t kPanel = 0x1c1c20;

// The segments of a meter from the bottom up, by the colour at each one's centre: 'g'reen,
// 'y'ellow, 'r'ed when lit, '-' when not. 21 segments of 7 pixels with gaps of 2.
std::string segments (const Picture& p, int column)
{
	std::string shown;
	for (int i = 0; i < 21; ++i)
	{
		const uint32_t colour = p.at (kMeterColumns[column] + 6, kMeterBottom - 9 * i - 4);
		shown += colour == kLitGreen ? 'g' : colour == kLitYellow ? 'y' : colour == kLitRed ? 'r' : '-';
	}
	return shown;
}

int lit (const Picture& p, int column)
{
	int n = 0;
	for (uint32_t colour : {kLitGreen, kLitYellow, kLitRed})
		n += p.count (colour, kMeterColumns[column], kMeterTop, kMeterColumns[column] + 12, kMeterBottom);
	return n;
}

// One plug-in instance from the built bundle, as a host loads and starts it.
using EditorHost = EditorTest::BundleInstance;

TEST_F (EditorHost, OnlyTheNameEditorGivesAView)
{
	IPlugView* view = instance->controller ()->createView ("editor");
	ASSERT_NE (view, nullptr);
	ViewRect size;
	EXPECT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), kWidth);
	EXPECT_EQ (size.getHeight (), kHeight);
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);

	// Every request makes an editor of its own.
	IPlugView* second = instance->controller ()->createView ("editor");
	ASSERT_NE (second, nullptr);
	EXPECT_NE (second, view);
	second->release ();
	view->release ();

	for (const char* name : {"Editor", "editor ", "", "editor2", " editor"})
		EXPECT_EQ (instance->controller ()->createView (name), nullptr) << '"' << name << '"';
	EXPECT_EQ (instance->controller ()->createView (nullptr), nullptr);
}

// An editor embedded in a window of the host, with the host's frame and run loop.
class OpenEditor : public EditorTest::EditorWindow
{
protected:
	void SetUp () override
	{
		EditorWindow::SetUp ();
		if (IsSkipped () || HasFatalFailure ())
			return;
		open ();
	}
	void TearDown () override
	{
		if (HasFailure () && window)
		{
			const auto* test = ::testing::UnitTest::GetInstance ()->current_test_info ();
			picture ().writePNG (std::string (test->name ()) + ".png");
		}
		EditorWindow::TearDown ();
	}

	Picture picture () { return EditorTest::capture (window->id ()); }

	// The processor's positions after one block that carries the edits the controller
	// sent to the host since the last call, as a host forwards them.
	std::vector<int32_t> forwardEdits ()
	{
		instance->inputChanges ().clear ();
		for (const auto& e : instance->handler ().eventsOf (ComponentHandler::Call::PerformEdit))
			instance->inputChanges ().add (e.id, 0, e.value);
		instance->handler ().clear ();
		EXPECT_EQ (instance->process (256), kResultOk);
		instance->inputChanges ().clear ();
		const auto state = instance->getProcessorState ();
		std::vector<int32_t> positions;
		for (size_t i = 8; i + 4 <= state.size (); i += 4)
		{
			int32_t p;
			std::memcpy (&p, state.data () + i, 4);
			positions.push_back (p);
		}
		return positions;
	}

	using EditorWindow::drag;
	// Straight down by dy (up for a negative dy), in eight moves.
	void drag (Point from, int dy)
	{
		std::vector<Point> path {from};
		for (int step = 1; step <= 8; ++step)
			path.push_back ({from.x, from.y + dy * step / 8});
		drag (path);
	}
	void tap (uint32_t keysym, bool shift = false)
	{
		if (shift)
			window->key (kXKShift, true);
		window->key (keysym, true);
		window->key (keysym, false);
		if (shift)
			window->key (kXKShift, false);
		pump ();
	}
	void feedSine (float amplitude, int blocks)
	{
		for (int b = 0; b < blocks; ++b)
		{
			for (int c = 0; c < instance->numInputChannels (); ++c)
				for (int i = 0; i < 256; ++i)
					instance->input (c)[i] =
					    amplitude * std::sin (2.0f * 3.14159265f * 1000.0f * float (b * 256 + i) / 48000.0f);
			ASSERT_EQ (instance->process (256), kResultOk);
			// The host hands the processor's meter values to the controller.
			for (Vst::ParamID id = 11; id <= 14; ++id)
			{
				Vst::ParamValue v;
				if (instance->outputChanges ().lastPoint (id, v))
					instance->controller ()->setParamNormalized (id, v);
			}
		}
	}

};

TEST_F (OpenEditor, AttachesIntoTheHostWindowAndDraws)
{
	EXPECT_GT (runLoop->eventHandlerCount (), 0u);
	const Picture p = picture ();
	ASSERT_EQ (p.width, kWidth);
	EXPECT_EQ (p.at (20, 60), kSection); // inside the input section
	for (int c = 0; c < 4; ++c)
		EXPECT_EQ (lit (p, c), 0) << "meter " << c << " lights before any audio";
}

TEST_F (OpenEditor, StaysQuietWhenItsXConnectionDies)
{
	// The server ends the editor's connection, as when it goes away: its descriptor then
	// reads as ready for good.
	std::signal (SIGPIPE, SIG_IGN);
	const auto fds = runLoop->eventDescriptors ();
	ASSERT_FALSE (fds.empty ());
	for (int fd : fds)
		ASSERT_EQ (shutdown (fd, SHUT_RDWR), 0);
	const uint64_t before = runLoop->eventCalls ();
	pump (200);
	EXPECT_LE (runLoop->eventCalls () - before, 2u);
	EXPECT_EQ (runLoop->eventHandlerCount (), 0u);
}

TEST_F (OpenEditor, DraggingAKnobMovesTheProcessorOnTheCoarseGrid)
{
	// a drag straight up from the centre, in the host's linear knob mode
	FUnknownPtr<Vst::IEditController2> controller2 (instance->controller ());
	ASSERT_TRUE (controller2);
	ASSERT_EQ (controller2->setKnobMode (Vst::kLinearMode), kResultTrue);
	drag (kGainKnob, -40);
	const auto& events = instance->handler ().events ();
	ASSERT_GE (events.size (), 3u);
	EXPECT_EQ (events.front ().call, ComponentHandler::Call::BeginEdit);
	EXPECT_EQ (events.front ().id, 0u);
	EXPECT_EQ (events.back ().call, ComponentHandler::Call::EndEdit);
	const auto positions = forwardEdits ();
	ASSERT_EQ (positions.size (), 11u);
	EXPECT_GT (positions[0], 32);
	EXPECT_EQ (positions[0] % 2, 0) << "the gain knob's coarse step is 2 positions";
	EXPECT_EQ (instance->controller ()->getParamNormalized (0), positions[0] / 64.0);

	drag (kGainKnob, 200); // far below: the bottom end
	EXPECT_EQ (forwardEdits ()[0], 0);
}

TEST_F (OpenEditor, WheelAndArrowKeysStepByCoarseAndFineSteps)
{
	click (kHpfKnob, 4);
	EXPECT_EQ (forwardEdits ()[1], 4) << "one notch up from off";

	click (kLfFreqKnob); // focus; already on the grid
	pump (300);
	EXPECT_EQ (forwardEdits ()[10], 32);
	tap (kXKUp);
	EXPECT_EQ (forwardEdits ()[10], 36);
	tap (kXKUp, true);
	EXPECT_EQ (forwardEdits ()[10], 37);
	tap (kXKDown);
	EXPECT_EQ (forwardEdits ()[10], 32) << "back to the coarse grid, then one coarse step";

	click (kHpfKnob, 5);
	EXPECT_EQ (forwardEdits ()[1], 0);
}

// The first and last column that text drawn by pango-cairo from x = 0 inks, in a DejaVu
// Sans of this pixel size: what a window shows of a left-aligned text laid out with Pango's
// kerning and shaping, whatever its vertical place.
std::pair<int, int> pangoInk (const char* text, double size, bool bold)
{
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_A8, 400, 60);
	cairo_t* cr = cairo_create (surface);
	PangoLayout* layout = pango_cairo_create_layout (cr);
	PangoFontDescription* font = pango_font_description_from_string (bold ? "DejaVu Sans Bold" : "DejaVu Sans");
	pango_font_description_set_absolute_size (font, size * PANGO_SCALE);
	pango_layout_set_font_description (layout, font);
	pango_layout_set_text (layout, text, -1);
	cairo_move_to (cr, 0, 10);
	pango_cairo_show_layout (cr, layout);
	cairo_surface_flush (surface);
	int first = -1, last = -1;
	const unsigned char* data = cairo_image_surface_get_data (surface);
	const int stride = cairo_image_surface_get_stride (surface);
	for (int x = 0; x < 400; ++x)
		for (int y = 0; y < 60; ++y)
			if (data[y * stride + x])
			{
				first = first < 0 ? x : first;
				last = x;
			}
	pango_font_description_free (font);
	g_object_unref (layout);
	cairo_destroy (cr);
	cairo_surface_destroy (surface);
	return {first, last};
}

TEST_F (OpenEditor, TextIsLaidOutWithPangosKerning)
{
	struct Title
	{
		const char* text;
		int x, y, width, height; // its label, left-aligned on the panel
		double size;
		bool bold;
	};
	const Picture p = picture ();
	for (const Title& t : {Title {"KOVRA", 12, 6, 90, 24, 18, true}, Title {"STEREO EQUALISER", 104, 12, 200, 14, 10, false}})
	{
		int first = -1, last = -1;
		for (int x = t.x; x < t.x + t.width; ++x)
			for (int y = t.y; y < t.y + t.height; ++y)
				if (p.at (x, y) != kPanel)
				{
					first = first < 0 ? x : first;
					last = x;
				}
		const auto [inkFirst, inkLast] = pangoInk (t.text, t.size, t.bold);
		EXPECT_EQ (first, t.x + inkFirst) << t.text;
		EXPECT_EQ (last, t.x + inkLast) << t.text;
	}
}

TEST_F (OpenEditor, MetersLightWithAudio)
{
	feedSine (0.447f, 8);
	pump (200);
	const Picture p = picture ();
	// -7 dBFS, the middle of a segment's 2 dB (a peak of 0.5 sits on the edge of the next):
	// 17 of the 21 segments of the -40 to 0 dB scale, into the yellow.
	const std::string seventeen = std::string (14, 'g') + std::string (3, 'y') + std::string (4, '-');
	for (int c = 0; c < 4; ++c)
		EXPECT_EQ (segments (p, c), seventeen) << "meter " << c;
	const int full = lit (p, 0);

	feedSine (0.01f, 400); // the peaks decay to -40 dBFS and below
	pump (200);
	const Picture quiet = picture ();
	EXPECT_LT (lit (quiet, 0), full);
	EXPECT_EQ (quiet.count (kLitYellow, kMeterColumns[0], kMeterTop, kMeterColumns[0] + 12, kMeterBottom), 0);
}

TEST_F (OpenEditor, ContextMenuZoomsTheWindow)
{
	struct Step { double factor; int menuItem; int width; int height; };
	const Step steps[] = {{0.75, 0, 516, 203}, {1.25, 2, 860, 338}, {1.0, 1, 688, 270}};
	double zoom = 1.0;
	for (const Step& s : steps)
	{
		pickZoom ({int (300 * zoom), int (16 * zoom)}, s.menuItem, zoom);
		pump (300);
		ASSERT_FALSE (frame->resizeRequests ().empty ()) << s.factor;
		const ViewRect& r = frame->resizeRequests ().back ();
		EXPECT_EQ (r.getWidth (), s.width) << s.factor;
		EXPECT_NEAR (r.getHeight (), s.height, 1) << s.factor;
		zoom = s.factor;

		ViewRect size;
		view->getSize (&size);
		EXPECT_EQ (size.getWidth (), s.width);
		const Picture p = picture ();
		ASSERT_EQ (p.width, s.width);
		EXPECT_EQ (p.at (int (20 * zoom), int (60 * zoom)), kSection) << s.factor;
		// The right edge of the level section moves with the zoom.
		EXPECT_EQ (p.at (int (675 * zoom), int (60 * zoom)), kSection) << s.factor;
		EXPECT_NE (p.at (int (683 * zoom), int (60 * zoom)), kSection) << s.factor;
	}
}

// Each new editor of the same controller opens, draws and goes on from the controller's
// values, however often the host closes and opens it.
TEST_F (OpenEditor, ReopensAfterClosing)
{
	drag (kGainKnob, -30);
	int32_t gain = forwardEdits ()[0];
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE (round);
		close ();
		EXPECT_EQ (runLoop->eventHandlerCount (), 0u);
		EXPECT_EQ (runLoop->timerCount (), 0u);

		open ();
		EXPECT_GT (runLoop->eventHandlerCount (), 0u);
		EXPECT_GT (runLoop->timerCount (), 0u);
		const Picture p = picture ();
		EXPECT_EQ (p.at (20, 60), kSection);
		// A wheel notch goes on from the controller's value by one coarse step.
		click (kGainKnob, 4);
		EXPECT_EQ (forwardEdits ()[0], gain + 2);
		gain += 2;
	}
}

// The editor that the bundle builds from the shipped "kovraeditor.uidesc", read as a host
// has it open. A host sees only the IPlugView; the test reads the view tree behind it with
// our layer's classes, compiled into the test from the same sources as into the bundle.
class ShippedEditor : public OpenEditor
{
protected:
	// A view with its top left corner in frame coordinates.
	struct Placed
	{
		VSTGUI::CView* view;
		VSTGUI::CPoint at;
		VSTGUI::CViewContainer* parent;
	};
	std::vector<Placed> tree ()
	{
		std::vector<Placed> views;
		auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view);
		EXPECT_NE (editor, nullptr);
		if (editor && editor->getFrame ())
			collect (editor->getFrame (), VSTGUI::CPoint (0, 0), views);
		return views;
	}
	template <class T>
	std::vector<std::pair<T*, Placed>> all ()
	{
		std::vector<std::pair<T*, Placed>> found;
		for (const Placed& p : tree ())
			if (auto* t = dynamic_cast<T*> (p.view))
				found.emplace_back (t, p);
		return found;
	}
	// The one of these views whose top left corner is at this point of the frame.
	template <class T>
	static const std::pair<T*, Placed>* at (const std::vector<std::pair<T*, Placed>>& views, int x, int y)
	{
		for (const auto& v : views)
			if (v.second.at == VSTGUI::CPoint (x, y))
				return &v;
		return nullptr;
	}
	std::string hostText (Vst::ParamID id)
	{
		Vst::ParameterInfo info {};
		for (int32 i = 0; i < instance->controller ()->getParameterCount (); ++i)
			if (instance->controller ()->getParameterInfo (i, info) == kResultOk && info.id == id)
				break;
		Vst::String128 text {};
		instance->controller ()->getParamStringByValue (id, info.defaultNormalizedValue, text);
		std::string out;
		for (int i = 0; i < 128 && text[i]; ++i)
			out += static_cast<char> (text[i]);
		return out;
	}
	// Whether the display draws exactly what a display showing only this text draws.
	static bool shows (VSTGUI::CParamDisplay& display, const std::string& text)
	{
		VSTGUI::CParamDisplay reference (display);
		reference.setValueToStringFunction ([text] (float, char utf8String[256], VSTGUI::CParamDisplay*) {
			std::snprintf (utf8String, 256, "%s", text.c_str ());
			return true;
		});
		const VSTGUI::CPoint canvas = display.getViewSize ().getBottomRight ();
		return VstguiTest::drawnPixels (display, canvas) == VstguiTest::drawnPixels (reference, canvas);
	}

private:
	static void collect (VSTGUI::CViewContainer* container, VSTGUI::CPoint origin, std::vector<Placed>& views)
	{
		for (uint32_t i = 0; i < container->getNbViews (); ++i)
		{
			VSTGUI::CView* child = container->getView (i);
			VSTGUI::CPoint at = origin + child->getViewSize ().getTopLeft ();
			views.push_back ({child, at, container});
			if (auto* inner = child->asViewContainer ())
				collect (inner, at, views);
		}
	}
};

// Each knob of the shipped editor by where it sits, with its parameter, its grid and the
// value text under it at the parameter's default, as the host reads that text.
TEST_F (ShippedEditor, KnobsFollowTheirParametersOnTheirGridsAndShowTheirTexts)
{
	struct Knob { const char* name; int x, y; Vst::ParamID tag; int32_t steps, coarse; const char* text; };
	const Knob table[] = {
	    {"Gain", 60, 72, 0, 65, 2, "+0.0 dB"},          {"HPF", 22, 172, 1, 65, 4, "20 Hz"},
	    {"LPF", 98, 172, 2, 65, 8, "20.00 kHz"},        {"LF Gain", 194, 72, 9, 65, 2, "+0.0 dB"},
	    {"LF Freq", 194, 172, 10, 65, 4, "134 Hz"},     {"LMF Gain", 290, 72, 7, 65, 2, "+0.0 dB"},
	    {"LMF Freq", 290, 172, 8, 65, 4, "632 Hz"},     {"HMF Gain", 386, 72, 5, 65, 2, "+0.0 dB"},
	    {"HMF Freq", 386, 172, 6, 65, 4, "2.00 kHz"},   {"HF Gain", 482, 72, 3, 65, 2, "+0.0 dB"},
	    {"HF Freq", 482, 172, 4, 65, 4, "5.74 kHz"},
	};
	const auto knobs = all<Ardel::SteppedKnob> ();
	const auto displays = all<VSTGUI::CParamDisplay> ();
	ASSERT_EQ (knobs.size (), std::size (table));
	for (const Knob& k : table)
	{
		SCOPED_TRACE (k.name);
		const auto* found = at (knobs, k.x, k.y);
		ASSERT_NE (found, nullptr) << "no knob at " << k.x << ", " << k.y;
		Ardel::SteppedKnob* knob = found->first;
		EXPECT_EQ (knob->getTag (), static_cast<int32_t> (k.tag));
		EXPECT_EQ (knob->getStepCount (), k.steps);
		EXPECT_EQ (knob->getCoarseStep (), k.coarse);
		// one film-strip frame per position, cut by the bitmap itself
		auto* strip = dynamic_cast<VSTGUI::CMultiFrameBitmap*> (knob->getDrawBackground ());
		ASSERT_NE (strip, nullptr);
		EXPECT_EQ (strip->getNumFrames (), k.steps);
		EXPECT_EQ (strip->getFrameSize (), knob->getViewSize ().getSize ());

		// The text under the knob: the display just below it, centred on it.
		const VSTGUI::CRect knobRect (found->second.at, knob->getViewSize ().getSize ());
		VSTGUI::CParamDisplay* under = nullptr;
		for (const auto& [display, placed] : displays)
		{
			const VSTGUI::CRect r (placed.at, display->getViewSize ().getSize ());
			if (placed.parent == found->second.parent && r.getCenter ().x == knobRect.getCenter ().x &&
			    r.top >= knobRect.bottom && r.top < knobRect.bottom + 8)
				under = display;
		}
		ASSERT_NE (under, nullptr) << "no value text under the knob";
		EXPECT_EQ (under->getTag (), static_cast<int32_t> (k.tag));
		EXPECT_EQ (hostText (k.tag), k.text);
		EXPECT_TRUE (shows (*under, k.text)) << "the value text does not read " << k.text;
	}
}

// The pass filters' end stops read "20 Hz" and "20.00 kHz" while the filter is off; the
// panel says OFF beside them: at the minimum (lower left) of HPF, the maximum (lower
// right) of LPF.
TEST_F (ShippedEditor, PassFiltersSayOffAtTheirEndStops)
{
	struct EndStop { const char* name; int x, y; bool left; };
	const auto knobs = all<Ardel::SteppedKnob> ();
	const auto labels = all<VSTGUI::CTextLabel> ();
	for (const EndStop& e : {EndStop {"HPF", 22, 172, true}, EndStop {"LPF", 98, 172, false}})
	{
		SCOPED_TRACE (e.name);
		const auto* knob = at (knobs, e.x, e.y);
		ASSERT_NE (knob, nullptr);
		const VSTGUI::CRect k (knob->second.at, knob->first->getViewSize ().getSize ());
		int marks = 0;
		for (const auto& [label, where] : labels)
		{
			const VSTGUI::CRect r (where.at, label->getViewSize ().getSize ());
			marks += label->getText () == "OFF" && where.parent == knob->second.parent &&
			         r.top > k.getCenter ().y && r.top < k.bottom &&
			         (e.left ? r.right <= k.left + 12 : r.left >= k.right - 12);
		}
		EXPECT_EQ (marks, 1);
	}
}

TEST_F (ShippedEditor, MetersShowTheFourLevelsOnTheirDecibelScale)
{
	struct Meter { const char* name; int x, y; int32_t tag; };
	const Meter table[] = {{"In L", 576, 58, 11}, {"In R", 591, 58, 12}, {"Out L", 641, 58, 13}, {"Out R", 656, 58, 14}};
	const auto meters = all<Ardel::LEDMeterView> ();
	ASSERT_EQ (meters.size (), std::size (table));
	for (const Meter& m : table)
	{
		SCOPED_TRACE (m.name);
		const auto* found = at (meters, m.x, m.y);
		ASSERT_NE (found, nullptr) << "no meter at " << m.x << ", " << m.y;
		const Ardel::LEDMeterView& meter = *found->first;
		EXPECT_EQ (meter.getTag (), m.tag);
		EXPECT_FALSE (meter.getMouseEnabled ());
		EXPECT_EQ (meter.numSegments, 21);
		EXPECT_FALSE (meter.horizontal);
		EXPECT_TRUE (meter.dbScale);
		EXPECT_EQ (meter.dbMin, -40.0);
		EXPECT_EQ (meter.dbMax, 0.0);
	}

	// The printed scale between the meters: each level beside the top segment it lights,
	// (level - dbMin) / (dbMax - dbMin) x (segments - 1) from the bottom.
	const auto& [meter, placed] = *at (meters, 576, 58);
	std::vector<std::string> printed;
	for (const auto& [label, where] : all<VSTGUI::CTextLabel> ())
	{
		const std::string title = label->getText ();
		char* end = nullptr;
		const double level = std::strtod (title.c_str (), &end);
		if (where.parent != placed.parent || title.empty () || *end)
			continue;
		printed.push_back (title);
		const double segment = (level - meter->dbMin) / (meter->dbMax - meter->dbMin) * (meter->numSegments - 1);
		ASSERT_EQ (segment, std::floor (segment)) << title;
		const VSTGUI::CRect lit = meter->segmentRect (static_cast<int32_t> (segment));
		EXPECT_EQ (where.at.y + label->getViewSize ().getHeight () / 2.,
		           placed.at.y + lit.getCenter ().y - meter->getViewSize ().top)
		    << title;
	}
	EXPECT_EQ (printed, (std::vector<std::string> {"0", "-6", "-12", "-20", "-30", "-40"}));
}

} // namespace
