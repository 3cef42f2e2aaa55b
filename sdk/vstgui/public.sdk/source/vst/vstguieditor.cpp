// Stands in for the VST 3 SDK's Steinberg::Vst::VSTGUIEditor implementation and its module hooks.
#include "public.sdk/source/vst/vstguieditor.h"
#include "public.sdk/source/main/moduleinit.h"
#include "public.sdk/source/main/modulepath.h"
#include "pluginterfaces/base/keycodes.h"
#include "vstgui/lib/events.h"
#include "vstgui/lib/vstguiinit.h"
#include <cstring>

namespace {
// VSTGUI starts with the module's first entry and stops with its last exit.
Steinberg::ModuleInitializer initVSTGUI ([] () { VSTGUI::init (Steinberg::getModuleHandle ()); });
// Paired with initVSTGUI above, so VSTGUI is shut down only when the module's last exit runs.
Steinberg::ModuleTerminator exitVSTGUI ([] () { VSTGUI::exit (); });

using VSTGUI::VirtualKey;

// VSTGUI's virtual keys follow the SDK's key codes one for one from KEY_BACK to KEY_EQUALS.
constexpr bool sameCode (VirtualKey virt, Steinberg::VirtualKeyCodes code)
{
	// Both enums are compared as unsigned values because they are distinct types.
	return static_cast<uint32_t> (virt) == static_cast<uint32_t> (code);
}
// The check covers both ends of the range KEY_BACK to KEY_EQUALS, which virtualKeyOf relies on
// when it casts any code in that range directly.
static_assert (sameCode (VirtualKey::Back, Steinberg::KEY_BACK) && sameCode (VirtualKey::Up, Steinberg::KEY_UP) &&
                   sameCode (VirtualKey::NumPad0, Steinberg::KEY_NUMPAD0) &&
                   sameCode (VirtualKey::F1, Steinberg::KEY_F1) &&
                   sameCode (VirtualKey::ShiftModifier, Steinberg::KEY_SHIFT) &&
                   sameCode (VirtualKey::Equals, Steinberg::KEY_EQUALS),
               "VSTGUI's virtual keys and the SDK's key codes differ");

// Any keyMsg inside the shared range is cast straight to a VirtualKey; a negative value or one
// above KEY_EQUALS becomes VirtualKey::None.
VirtualKey virtualKeyOf (Steinberg::int16 keyMsg)
{
	if (keyMsg >= Steinberg::KEY_BACK && keyMsg <= Steinberg::KEY_EQUALS)
		return static_cast<VirtualKey> (keyMsg);
	return VirtualKey::None;
}

// Each SDK modifier bit is tested separately, so several can be combined: kCommandKey maps to
// Control and kControlKey maps to Super.
VSTGUI::Modifiers modifiersOf (Steinberg::int16 modifiers)
{
	VSTGUI::Modifiers m;
	if (modifiers & Steinberg::kShiftKey)
		m.add (VSTGUI::ModifierKey::Shift);
	if (modifiers & Steinberg::kAlternateKey)
		m.add (VSTGUI::ModifierKey::Alt);
	if (modifiers & Steinberg::kCommandKey)
		m.add (VSTGUI::ModifierKey::Control);
	if (modifiers & Steinberg::kControlKey)
		m.add (VSTGUI::ModifierKey::Super);
	return m;
}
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
	// A null type is rejected before strcmp is reached; only the X11 embed window id is supported.
	return type && std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::attached (void* parent, FIDString type)
{
	// A set systemWindow means the view is already attached, so a second attach is refused. The
	// base attached runs only after open has succeeded.
	if (!parent || isPlatformTypeSupported (type) != kResultTrue || systemWindow)
		return kResultFalse;
	if (!open (parent, VSTGUI::PlatformType::kX11EmbedWindowID))
		return kResultFalse;
	return EditorView::attached (parent, type);
}

tresult PLUGIN_API VSTGUIEditor::removed ()
{
	// Nothing is attached, so there is nothing to close; otherwise the frame is closed before the
	// base class is told.
	if (!systemWindow)
		return kResultFalse;
	close ();
	return EditorView::removed ();
}

tresult PLUGIN_API VSTGUIEditor::onKeyDown (char16 key, int16 keyMsg, int16 modifiers)
{
	return dispatchKey (true, key, keyMsg, modifiers);
}

tresult PLUGIN_API VSTGUIEditor::onKeyUp (char16 key, int16 keyMsg, int16 modifiers)
{
	return dispatchKey (false, key, keyMsg, modifiers);
}

// The host keeps every key that no view takes (space to play, its own shortcuts).
tresult VSTGUIEditor::dispatchKey (bool down, char16 key, int16 keyMsg, int16 modifiers)
{
	// Without a frame the key is declined, which leaves it to the host.
	if (!frame)
		return kResultFalse;
	VSTGUI::KeyboardEvent event (down ? VSTGUI::EventType::KeyDown : VSTGUI::EventType::KeyUp);
	event.virt = virtualKeyOf (keyMsg);
	// A non-zero key character wins. Otherwise a keyMsg from 0 to 255 is checked before the uint8
	// cast and translated through VirtualKeyCodeToChar.
	if (key)
		event.character = static_cast<char32_t> (key);
	else if (keyMsg >= 0 && keyMsg <= 0xff)
		event.character = static_cast<char32_t> (VirtualKeyCodeToChar (static_cast<uint8> (keyMsg)));
	// A key with neither a virtual code nor a character is not delivered.
	if (event.virt == VirtualKey::None && event.character == 0)
		return kResultFalse;
	event.modifiers = modifiersOf (modifiers);
	frame->platformOnKeyboardEvent (event);
	// The result follows whether a view consumed the event.
	return event.consumed ? kResultTrue : kResultFalse;
}

// Wheel input is always declined here.
tresult PLUGIN_API VSTGUIEditor::onWheel (float) { return kResultFalse; }

tresult PLUGIN_API VSTGUIEditor::setFrame (IPlugFrame* pf)
{
	// A null frame is accepted; beforeSizeChange then approves every size without asking.
	plugFrame = pf;
	return kResultTrue;
}

int32_t VSTGUIEditor::getKnobMode () const
{
	// Any host mode other than relative circular or linear falls back to circular.
	switch (EditController::getHostKnobMode ())
	{
		case Vst::kRelativCircularMode: return VSTGUI::kRelativCircularMode;
		case Vst::kLinearMode: return VSTGUI::kLinearMode;
		default: return VSTGUI::kCircularMode;
	}
}

bool VSTGUIEditor::beforeSizeChange (const VSTGUI::CRect& newSize, const VSTGUI::CRect& oldSize)
{
	// Changes are approved without asking the host when there is no host frame, no VSTGUI frame,
	// or no change in size.
	if (!plugFrame || !frame || newSize == oldSize)
		return true;
	// The host receives a rectangle at the origin with the width and height truncated to int32.
	// The change goes ahead only if resizeView answers kResultTrue.
	ViewRect r (0, 0, static_cast<int32> (newSize.getWidth ()), static_cast<int32> (newSize.getHeight ()));
	return plugFrame->resizeView (this, &r) == kResultTrue;
}

} // namespace Vst
} // namespace Steinberg
