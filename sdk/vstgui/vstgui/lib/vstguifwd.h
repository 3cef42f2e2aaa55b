// Stands in for VSTGUI's vstguifwd.h: forward declarations and small shared enums.
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

class CView;
class CViewContainer;
class CFrame;
class CControl;
class CDrawContext;
class CBitmap;
class CFontDesc;
class CGraphicsPath;
class CButtonState;
class IControlListener;
class IController;
class IUIDescription;
class UIAttributes;
class UIDescription;
class IViewCreator;
class IViewFactory;
class UIViewFactory;
class VSTGUIEditorInterface;
struct CPoint;
struct CRect;
struct CColor;
struct Event;
struct MouseWheelEvent;
struct KeyboardEvent;

using CFontRef = CFontDesc*;

// The last two values let a handler report success and also stop the later moved and up events of
// the same press.
enum CMouseEventResult
{
	kMouseEventNotImplemented = 0,
	kMouseEventHandled,
	kMouseEventNotHandled,
	kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	kMouseMoveEventHandledButDontNeedMoreEvents
};

enum CHoriTxtAlign
{
	kLeftText = 0,
	kCenterText,
	kRightText
};

enum CDrawStyle
{
	kDrawStroked = 0,
	kDrawFilled,
	kDrawFilledAndStroked
};

// Bit flags that are combined with |. kNormalFace sets no bit, and bit 0 is never used.
enum CTxtFace
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4
};

enum CKnobMode
{
	kCircularMode = 0,
	kRelativCircularMode,
	kLinearMode
};

// Only kX11EmbedWindowID has an X11 meaning here.
enum class PlatformType : int32_t
{
	kHWND,
	kWindowRef,
	kNSView,
	kUIView,
	kHWNDTopLevel,
	kX11EmbedWindowID,
	// The default is the X11 window-id type, the kind of parent that an embedding host hands to
	// open.
	kDefaultNative = kX11EmbedWindowID
};

} // namespace VSTGUI
