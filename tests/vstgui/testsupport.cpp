// Fixtures of the VSTGUI tests.
#include "testsupport.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/coffscreencontext.h"
#include "vstgui/lib/platform/linux/linuxfactory.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <unistd.h>

namespace VstguiTest {

using namespace Steinberg;
using namespace Steinberg::Vst;

ResourceFolder::ResourceFolder ()
{
	// TMPDIR is used when it is set and non-empty; otherwise /tmp.
	const char* tmp = std::getenv ("TMPDIR");
	std::string pattern = std::string (tmp && *tmp ? tmp : "/tmp") + "/kovra-vstgui-XXXXXX";
	// mkdtemp replaces the XXXXXX in place and creates the directory. On failure folder stays
	// empty, and the resource path below is set to "".
	if (char* made = mkdtemp (&pattern[0]))
		folder = made;
	// The path is process-wide. While two ResourceFolder objects are alive, the one constructed
	// last wins, and whichever is destroyed first clears it.
	VSTGUI::getPlatformFactory ().asLinuxFactory ()->setResourcePath (folder);
}

ResourceFolder::~ResourceFolder ()
{
	// Cleared before the files go, so no later lookup points into a removed directory.
	VSTGUI::getPlatformFactory ().asLinuxFactory ()->setResourcePath ("");
	// FTW_DEPTH visits the contents before their directory, so each remove() meets an empty
	// directory. FTW_PHYS removes a symlink such as link.png itself rather than its target. The
	// walk stops at the first failing remove(), and 16 caps the descriptors nftw keeps open.
	if (!folder.empty ())
		nftw (
		    folder.c_str (),
		    [] (const char* p, const struct stat*, int, struct FTW*) { return ::remove (p); }, 16,
		    FTW_DEPTH | FTW_PHYS);
}

void ResourceFolder::write (const std::string& name, const std::string& text) const
{
	// Binary mode writes the text byte for byte.
	std::ofstream out (file (name), std::ios::binary);
	out << text;
}

void ResourceFolder::writeStrip (const std::string& name, int frameWidth, int frameHeight,
                                 const std::vector<VSTGUI::CColor>& colors, int framesPerRow) const
{
	int n = static_cast<int> (colors.size ());
	// Rows are rounded up. For 4 colours at 2 per row: rows = (4+1)/2 = 2 and width = 10*min(4,2)
	// = 20, giving 20x20. With 3 colours at one per row the image is 10x30.
	int rows = (n + framesPerRow - 1) / framesPerRow;
	cairo_surface_t* s = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, frameWidth * std::min (n, framesPerRow),
	                                                 frameHeight * rows);
	cairo_t* cr = cairo_create (s);
	for (int i = 0; i < n; ++i)
	{
		const auto& c = colors[static_cast<size_t> (i)];
		// CColor components run 0..255; cairo wants 0..1.
		cairo_set_source_rgba (cr, c.red / 255., c.green / 255., c.blue / 255., c.alpha / 255.);
		// Frame i goes to column i%framesPerRow and row i/framesPerRow. For example, i=2 with 2
		// per row lands at (0,10).
		cairo_rectangle (cr, (i % framesPerRow) * frameWidth, (i / framesPerRow) * frameHeight, frameWidth,
		                 frameHeight);
		cairo_fill (cr);
	}
	cairo_destroy (cr);
	cairo_surface_write_to_png (s, file (name).c_str ());
	cairo_surface_destroy (s);
}

std::vector<uint32_t> drawnPixels (VSTGUI::CView& view, const VSTGUI::CPoint& canvas)
{
	std::vector<uint32_t> pixels;
	// An empty vector comes back when no offscreen context can be made.
	auto context = VSTGUI::COffscreenContext::create (canvas);
	if (!context)
		return pixels;
	// The view draws at its own position in its parent's coordinates, so the canvas must cover
	// that position.
	view.draw (context);
	auto bitmap = context->getBitmap ();
	cairo_surface_t* s = bitmap->getSurface ();
	// Flushed so that pending drawing has reached the memory read below.
	cairo_surface_flush (s);
	const int w = cairo_image_surface_get_width (s), h = cairo_image_surface_get_height (s);
	const int stride = cairo_image_surface_get_stride (s);
	const unsigned char* data = cairo_image_surface_get_data (s);
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x)
			pixels.push_back (*reinterpret_cast<const uint32_t*> (data + y * stride + x * 4));
	return pixels;
}

uint32_t pngPixel (const std::string& pngPath, int x, int y)
{
	// On failure cairo returns an error surface rather than null, so the status is checked and the
	// surface is still destroyed.
	cairo_surface_t* s = cairo_image_surface_create_from_png (pngPath.c_str ());
	uint32_t value = 0;
	if (cairo_surface_status (s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
	    x < cairo_image_surface_get_width (s) && y < cairo_image_surface_get_height (s))
	{
		cairo_surface_flush (s);
		const unsigned char* data = cairo_image_surface_get_data (s);
		int stride = cairo_image_surface_get_stride (s);
		value = *reinterpret_cast<const uint32_t*> (data + y * stride + x * 4);
		// In RGB24 the top byte carries no alpha, so it is forced opaque to match argb() of opaque
		// colours.
		if (cairo_image_surface_get_format (s) == CAIRO_FORMAT_RGB24)
			value |= 0xff000000u;
	}
	cairo_surface_destroy (s);
	return value;
}

// width and height are left untouched when the file cannot be read.
bool pngSize (const std::string& pngPath, int& width, int& height)
{
	cairo_surface_t* s = cairo_image_surface_create_from_png (pngPath.c_str ());
	bool ok = cairo_surface_status (s) == CAIRO_STATUS_SUCCESS;
	if (ok)
	{
		width = cairo_image_surface_get_width (s);
		height = cairo_image_surface_get_height (s);
	}
	cairo_surface_destroy (s);
	return ok;
}

namespace {
// A parameter with no units and a default of 0 whose value can be changed without an immediate
// notification.
class QuietParameter : public Parameter
{
public:
	QuietParameter (const TChar* title, ParamID id) : Parameter (title, id, nullptr, 0.) {}
	void setQuietly (ParamValue v)
	{
		// Written straight to the field, bypassing setNormalized, and deferUpdate queues the
		// change for later delivery instead of sending it now.
		valueNormalized = v;
		deferUpdate ();
	}
};
} // namespace

tresult PLUGIN_API TestController::initialize (FUnknown* context)
{
	tresult result = EditController::initialize (context);
	if (result != kResultOk)
		return result;
	// Range 0..4 with default 1 and 4 steps, so five positions with plain values 0 to 4.
	parameters.addParameter (new RangeParameter (STR16 ("Stepped"), kStepped, nullptr, 0., 4., 1., 4));
	// Continuous, automatable, with a normalised default of 0.5.
	parameters.addParameter (STR16 ("Continuous"), nullptr, 0, 0.5, ParameterInfo::kCanAutomate, kContinuous);
	parameters.addParameter (STR16 ("Meter"), nullptr, 0, 0., ParameterInfo::kIsReadOnly, kReadOnly);
	// 10 steps, so eleven positions; the default of 0.5 is the middle one.
	parameters.addParameter (STR16 ("Unit"), nullptr, 10, 0.5, ParameterInfo::kCanAutomate, kSteppedUnit);
	parameters.addParameter (new QuietParameter (STR16 ("Quiet"), kQuiet));
	return kResultOk;
}

void TestController::setQuietly (ParamValue value)
{
	// The static_cast relies on initialize() having registered kQuiet as a QuietParameter, so this
	// must be called after initialize().
	static_cast<QuietParameter*> (getParameterObject (kQuiet))->setQuietly (value);
}

namespace {
std::string number (double v)
{
	char buffer[32];
	// %g keeps the texts short, e.g. 0.5 gives "0.5" and 1 gives "1", with at most six significant
	// digits.
	std::snprintf (buffer, sizeof (buffer), "%g", v);
	return buffer;
}
} // namespace

tresult PLUGIN_API EditRecorder::beginEdit (ParamID id)
{
	// Each call is recorded as text in arrival order, so a test can compare the whole sequence.
	calls.push_back ("begin " + std::to_string (id));
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::performEdit (ParamID id, ParamValue value)
{
	calls.push_back ("perform " + std::to_string (id) + " " + number (value));
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::endEdit (ParamID id)
{
	calls.push_back ("end " + std::to_string (id));
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::queryInterface (const TUID queriedIid, void** obj)
{
	// Only IComponentHandler and FUnknown are answered. addRef and release always return 1 without
	// counting, so the recorder's lifetime stays with whoever holds it.
	if (FUnknownPrivate::iidEqual (queriedIid, IComponentHandler::iid) ||
	    FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid))
	{
		*obj = static_cast<IComponentHandler*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

} // namespace VstguiTest

// Fontconfig (under cairo's text drawing) keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions ()
{
	// LeakSanitizer reads this hook; each line suppresses leak reports whose stack passes through
	// the named library.
	return "leak:libfontconfig.so\n";
}
