// Fixtures of the VSTGUI tests: a resource folder of their own, film-strip images, a small controller.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cview.h"

#include <string>
#include <vector>

namespace VstguiTest {

// A fresh folder under the temporary directory, removed with the object; it becomes the
// layer's resource folder.
class ResourceFolder
{
public:
	ResourceFolder ();
	~ResourceFolder ();
	const std::string& path () const { return folder; }
	std::string file (const std::string& name) const { return folder + "/" + name; }
	void write (const std::string& name, const std::string& text) const;
	// A film strip: one frame of frameWidth x frameHeight per colour, framesPerRow side by
	// side, row after row.
	void writeStrip (const std::string& name, int frameWidth, int frameHeight,
	                 const std::vector<VSTGUI::CColor>& colors, int framesPerRow = 1) const;

private:
	std::string folder;
};

// What a view draws by itself on a transparent canvas of this size (in its parent's
// coordinates), as 0xAARRGGBB premultiplied words, row by row.
std::vector<uint32_t> drawnPixels (VSTGUI::CView& view, const VSTGUI::CPoint& canvas);

// The colour at a pixel of a PNG file as 0xAARRGGBB (0 when unreadable).
uint32_t pngPixel (const std::string& pngPath, int x, int y);
bool pngSize (const std::string& pngPath, int& width, int& height);
constexpr uint32_t argb (const VSTGUI::CColor& c)
{
	return static_cast<uint32_t> (c.alpha) << 24 | static_cast<uint32_t> (c.red) << 16 |
	       static_cast<uint32_t> (c.green) << 8 | c.blue;
}

// Parameters of the test controller.
enum TestParam : Steinberg::Vst::ParamID
{
	kStepped = 0, // 5 positions, plain values 0 to 4
	kContinuous = 1,
	kReadOnly = 2,
	kSteppedUnit = 3, // 11 positions, plain value = normalised value

	kQuiet = 4,       // changed without an immediate update
};

class TestController : public Steinberg::Vst::EditController
{
public:
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
	// Sets kQuiet's value and only defers its update.
	void setQuietly (Steinberg::Vst::ParamValue value);
};

// The host's side of the edits, as texts: "begin 0", "perform 0 0.5", "end 0".
class EditRecorder : public Steinberg::Vst::IComponentHandler
{
public:
	std::vector<std::string> calls;

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue value) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }
};

} // namespace VstguiTest
