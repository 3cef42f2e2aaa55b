// Stands in for the VST 3 SDK's Steinberg::Vst::VSTGUIEditor implementation and its module hooks.
#include "public.sdk/source/vst/vstguieditor.h"
#include "public.sdk/source/main/moduleinit.h"
#include "public.sdk/source/main/modulepath.h"
#include "vstgui/lib/vstguiinit.h"
#include <cstring>

namespace {
// VSTGUI starts with the module's first entry and stops with its last exit.
Steinberg::ModuleInitializer initVSTGUI ([] () { VSTGUI::init (Steinberg::getModuleHandle ()); });
Steinberg::ModuleTerminator exitVSTGUI ([] () { VSTGUI::exit (); });
} // namespace

namespace Steinberg {
namespace Vst {

VSTGUIEditor::VSTGUIEditor (void* editController, ViewRect* size)
: EditorView (static_cast<EditController*> (editController), size)
{
}

VSTGUIEditor::~VSTGUIEditor () = default;

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported (FIDString type)
{
	return type && std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::attached (void* parent, FIDString type)
{
	if (!parent || isPlatformTypeSupported (type) != kResultTrue || systemWindow)
		return kResultFalse;
	if (!open (parent, VSTGUI::PlatformType::kX11EmbedWindowID))
		return kResultFalse;
	return EditorView::attached (parent, type);
}

tresult PLUGIN_API VSTGUIEditor::removed ()
{
	if (!systemWindow)
		return kResultFalse;
	close ();
	return EditorView::removed ();
}

tresult PLUGIN_API VSTGUIEditor::onKeyDown (char16, int16, int16) { return kResultFalse; }
tresult PLUGIN_API VSTGUIEditor::onKeyUp (char16, int16, int16) { return kResultFalse; }
tresult PLUGIN_API VSTGUIEditor::onWheel (float) { return kResultFalse; }

tresult PLUGIN_API VSTGUIEditor::setFrame (IPlugFrame* pf)
{
	plugFrame = pf;
	return kResultTrue;
}

bool VSTGUIEditor::beforeSizeChange (const VSTGUI::CRect& newSize, const VSTGUI::CRect& oldSize)
{
	if (!plugFrame || !frame || newSize == oldSize)
		return true;
	ViewRect r (0, 0, static_cast<int32> (newSize.getWidth ()), static_cast<int32> (newSize.getHeight ()));
	return plugFrame->resizeView (this, &r) == kResultTrue;
}

} // namespace Vst
} // namespace Steinberg
