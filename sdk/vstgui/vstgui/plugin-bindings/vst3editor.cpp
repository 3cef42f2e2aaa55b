// Stands in for VSTGUI's VST3Editor implementation.
#include "vst3editor.h"
#include "../lib/controls/ctextlabel.h"
#include "../lib/platform/linux/x11frame.h"
#include "base/source/fobject.h"
#include "base/source/updatehandler.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "zoommenu.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace VSTGUI {

using namespace Steinberg;
using namespace Steinberg::Vst;

//------------------------------------------------------------------------
// One bound parameter: follows it through the SDK's update handler and drives its controls.
class ParameterChangeListener : public FObject
{
public:
	// Takes a reference on the parameter and becomes its dependent, so the SDK's update handler
	// calls update() on changes. The destructor undoes both.
	ParameterChangeListener (EditController* c, Parameter* p) : controller (c), parameter (p)
	{
		parameter->addRef ();
		parameter->addDependent (this);
	}
	~ParameterChangeListener () override
	{
		// Drops the reference that each control received in addControl.
		for (auto* c : controls)
			c->forget ();
		parameter->removeDependent (this);
		parameter->release ();
	}

	ParamID getID () const { return parameter->getInfo ().id; }
	bool isStepped () const { return parameter->getInfo ().stepCount > 0; }
	bool hasControls () const { return !controls.empty (); }

	void addControl (CControl* c)
	{
		// A control that is already bound is ignored, so each control is remembered once and
		// forgotten once.
		if (std::find (controls.begin (), controls.end (), c) != controls.end ())
			return;
		c->remember ();
		controls.push_back (c);
		// A parameter display, other than a text label, shows the controller's string for the
		// parameter's current value instead of formatting its own float. Labels get their text
		// through setText in updateControl.
		if (auto* display = dynamic_cast<CParamDisplay*> (c); display && !dynamic_cast<CTextLabel*> (c))
		{
			display->setValueToStringFunction (
			    [this] (float, char utf8String[256], CParamDisplay*) {
				    std::string text = valueText ();
				    // At most 255 bytes are copied and the buffer is then terminated, so longer
				    // text is cut to fit the 256-byte buffer.
				    std::strncpy (utf8String, text.c_str (), 255);
				    utf8String[255] = 0;
				    return true;
			    });
		}
		// A newly bound control at once takes the parameter's range, default and current value.
		updateControl (c);
	}

	void removeControl (CControl* c)
	{
		auto it = std::find (controls.begin (), controls.end (), c);
		if (it == controls.end ())
			return;
		controls.erase (it);
		// Clears the string function installed in addControl, since that function captures this
		// listener.
		if (auto* display = dynamic_cast<CParamDisplay*> (c))
			display->setValueToStringFunction (nullptr);
		c->forget ();
	}

	// The editor closes: a control that outlives it for the event it is in (the host may
	// close the editor from an edit) sends nothing more.
	void removeAllControls ()
	{
		// Takes controls from the back because removeControl erases them. The listener is cleared
		// first, so the control stops calling the editor.
		while (!controls.empty ())
		{
			CControl* c = controls.back ();
			c->setListener (nullptr);
			removeControl (c);
		}
	}

	void PLUGIN_API update (FUnknown* /*changedUnknown*/, int32 message) override
	{
		if (message != IDependent::kChanged)
			return;
		// Iterates over a copy so that changes to the list during the updates do not invalidate
		// the loop. The control being edited is skipped so that it keeps its own value.
		auto copy = controls;
		for (auto* c : copy)
			if (c != editing)
				updateControl (c);
	}

	// A change made by the user on one of the controls.
	void performEdit (CControl* c)
	{
		// Changes made while the control is not in an edit are dropped.
		if (!c->isEditing ())
			return;
		// A stepped control holds plain values, since updateControl sets its min and max from
		// toPlain(0) and toPlain(1), so its value is converted back. Other controls already hold
		// the normalized value.
		ParamValue value = isStepped () ? parameter->toNormalized (static_cast<ParamValue> (c->getValue ()))
		                                : static_cast<ParamValue> (c->getValueNormalized ());
		// the host may close the editor from its performEdit, which lets go of this listener
		IPtr<FObject> hold (this);
		// the control that made the change keeps its own value; the others follow
		CControl* before = editing;
		// The previous editing control is saved and restored, so an edit nested inside this one
		// leaves the marker intact.
		editing = c;
		// The host hears of the edit only when the controller accepted the value.
		if (controller->setParamNormalized (getID (), value) == kResultTrue)
			controller->performEdit (getID (), value);
		editing = before;
	}
	// Begin and end bracket the host's edit gesture; they are reached through controlBeginEdit and
	// controlEndEdit.
	void beginEdit () { controller->beginEdit (getID ()); }
	void endEdit () { controller->endEdit (getID ()); }

private:
	// Returns the controller's text for the parameter's current normalized value, converted to
	// UTF-8. The result is empty when the controller gives no text.
	std::string valueText () const
	{
		String128 text {};
		if (controller->getParamStringByValue (getID (), parameter->getNormalized (), text) != kResultTrue)
			return {};
		// UTF-16 to UTF-8
		std::string out;
		// Stops at the first zero unit or after all 128 units of String128.
		for (int i = 0; i < 128 && text[i]; ++i)
		{
			char32_t ch = static_cast<char16_t> (text[i]);
			// A high surrogate followed by a low one forms a single code point. Example: D83D DE00
			// gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate falls through to
			// the three-byte branch.
			if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < 128 && text[i + 1] >= 0xDC00 &&
			    text[i + 1] <= 0xDFFF)
			{
				ch = 0x10000 + ((ch - 0xD800) << 10) + (static_cast<char16_t> (text[i + 1]) - 0xDC00);
				++i;
			}
			// UTF-8 length by range: one byte below 0x80, two below 0x800, three below 0x10000,
			// otherwise four. Example: 0xE9 gives 0xC3 0xA9.
			if (ch < 0x80)
				out += static_cast<char> (ch);
			else if (ch < 0x800)
			{
				out += static_cast<char> (0xC0 | (ch >> 6));
				out += static_cast<char> (0x80 | (ch & 0x3F));
			}
			else if (ch < 0x10000)
			{
				out += static_cast<char> (0xE0 | (ch >> 12));
				out += static_cast<char> (0x80 | ((ch >> 6) & 0x3F));
				out += static_cast<char> (0x80 | (ch & 0x3F));
			}
			else
			{
				out += static_cast<char> (0xF0 | (ch >> 18));
				out += static_cast<char> (0x80 | ((ch >> 12) & 0x3F));
				out += static_cast<char> (0x80 | ((ch >> 6) & 0x3F));
				out += static_cast<char> (0x80 | (ch & 0x3F));
			}
		}
		return out;
	}

	void updateControl (CControl* c)
	{
		const ParameterInfo& info = parameter->getInfo ();
		ParamValue normalized = parameter->getNormalized ();
		// A read-only parameter's controls still show its value but take no mouse input.
		c->setMouseEnabled ((info.flags & ParameterInfo::kIsReadOnly) == 0);
		// Stepped controls work in plain units; the others work in 0 to 1.
		if (isStepped ())
		{
			c->setDefaultValue (static_cast<float> (parameter->toPlain (info.defaultNormalizedValue)));
			c->setMin (static_cast<float> (parameter->toPlain (0.)));
			c->setMax (static_cast<float> (parameter->toPlain (1.)));
			c->setValue (static_cast<float> (parameter->toPlain (normalized)));
		}
		else
		{
			c->setDefaultValue (static_cast<float> (info.defaultNormalizedValue));
			c->setMin (0.f);
			c->setMax (1.f);
			c->setValueNormalized (static_cast<float> (normalized));
		}
		if (auto* label = dynamic_cast<CTextLabel*> (c))
			label->setText (valueText ());
		c->invalid ();
	}

	// Not reference-counted here; it is the editor's controller.
	EditController* controller;
	Parameter* parameter;
	// Each entry holds one reference, taken in addControl.
	std::vector<CControl*> controls;
	// The control whose edit is being sent right now; update() leaves it alone.
	CControl* editing {nullptr};
};

//------------------------------------------------------------------------
// The host's run loop (Steinberg::Linux::IRunLoop) seen as the frame's run loop.
struct VST3Editor::RunLoopBridge : X11::IRunLoop
{
	// The host may close the editor, and let go of it, from inside a call that began here:
	// the editor and the adapter stay until the call returns.
	class EventAdapter : public FObject, public Linux::IEventHandler
	{
	public:
		// The handler and owner are plain pointers; owner is the editor, given to the bridge's
		// constructor.
		EventAdapter (X11::IEventHandler* h, FObject* o) : handler (h), owner (o) {}
		void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
		{
			// A disarmed adapter does nothing even if the host still calls it.
			if (!handler)
				return;
			// Both references are held across the call, so closing the editor inside onEvent
			// destroys neither of them before the call returns.
			IPtr<FObject> holdSelf (this);
			IPtr<FObject> holdOwner (owner);
			handler->onEvent ();
		}
		X11::IEventHandler* handler;
		FObject* owner;
		OBJ_METHODS (EventAdapter, FObject)
		DEFINE_INTERFACES
			DEF_INTERFACE (Linux::IEventHandler)
		END_DEFINE_INTERFACES (FObject)
		REFCOUNT_METHODS (FObject)
	};

	class TimerAdapter : public FObject, public Linux::ITimerHandler
	{
	public:
		TimerAdapter (X11::ITimerHandler* h, FObject* o) : handler (h), owner (o) {}
		void PLUGIN_API onTimer () override
		{
			if (!handler)
				return;
			IPtr<FObject> holdSelf (this);
			IPtr<FObject> holdOwner (owner);
			handler->onTimer ();
		}
		X11::ITimerHandler* handler;
		FObject* owner;
		OBJ_METHODS (TimerAdapter, FObject)
		DEFINE_INTERFACES
			DEF_INTERFACE (Linux::ITimerHandler)
		END_DEFINE_INTERFACES (FObject)
		REFCOUNT_METHODS (FObject)
	};

	// Takes over the loop reference obtained through queryInterface in open; the destructor
	// releases it.
	RunLoopBridge (Linux::IRunLoop* loop, FObject* editor) : runLoop (loop), owner (editor) {}
	~RunLoopBridge () override
	{
		// Handlers still registered when the bridge is destroyed are unregistered and disarmed.
		for (auto& e : events)
			forget (e.second);
		for (auto& t : timers)
			forget (t.second);
		runLoop->release ();
	}

	bool registerEventHandler (int fd, X11::IEventHandler* handler) override
	{
		// The adapter's one reference is released on failure. On success it stays in the list
		// until forget.
		auto* adapter = new EventAdapter (handler, owner);
		if (runLoop->registerEventHandler (adapter, fd) != kResultTrue)
		{
			adapter->release ();
			return false;
		}
		// Keyed by the X11 handler, so unregistering with the same pointer finds it.
		events.emplace_back (handler, adapter);
		return true;
	}
	bool unregisterEventHandler (X11::IEventHandler* handler) override
	{
		return forgetHandler (events, handler);
	}
	bool registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler) override
	{
		auto* adapter = new TimerAdapter (handler, owner);
		if (runLoop->registerTimer (adapter, intervalMs) != kResultTrue)
		{
			adapter->release ();
			return false;
		}
		timers.emplace_back (handler, adapter);
		return true;
	}
	bool unregisterTimer (X11::ITimerHandler* handler) override
	{
		return forgetHandler (timers, handler);
	}

	// The host may still hold an adapter after we let go, so it is disarmed first.
	template <typename Adapter>
	void disarm (Adapter* adapter)
	{
		// Handler and owner are cleared before release, so a host call that comes after
		// unregistering does nothing.
		adapter->handler = nullptr;
		adapter->owner = nullptr;
		adapter->release ();
	}
	void forget (EventAdapter* adapter)
	{
		runLoop->unregisterEventHandler (adapter);
		disarm (adapter);
	}
	void forget (TimerAdapter* adapter)
	{
		runLoop->unregisterTimer (adapter);
		disarm (adapter);
	}
	template <typename Handler, typename Adapter>
	bool forgetHandler (std::vector<std::pair<Handler*, Adapter*>>& list, Handler* handler)
	{
		// Only the first entry for the handler is removed.
		for (auto it = list.begin (); it != list.end (); ++it)
		{
			if (it->first == handler)
			{
				forget (it->second);
				list.erase (it);
				return true;
			}
		}
		return false;
	}

	// Forwards to doIdleStuff while editor is set. open sets it, and close clears it before
	// unregistering the timer.
	struct IdleTimer : X11::ITimerHandler
	{
		VST3Editor* editor {nullptr};
		void onTimer () override
		{
			if (editor)
				editor->doIdleStuff ();
		}
	};

	Linux::IRunLoop* runLoop;
	FObject* owner;
	std::vector<std::pair<X11::IEventHandler*, EventAdapter*>> events;
	std::vector<std::pair<X11::ITimerHandler*, TimerAdapter*>> timers;
	IdleTimer idle;
};

//------------------------------------------------------------------------
// The zoom items of a host's context menu: an item's tag is its factor's index. It holds the
// editor, since the host may keep the menu for as long as it likes.
class VST3Editor::ZoomMenuTarget : public FObject, public IContextMenuTarget
{
public:
	ZoomMenuTarget (VST3Editor* e, std::vector<double> f) : editor (e), factors (std::move (f)) {}

	tresult PLUGIN_API executeMenuItem (int32 tag) override
	{
		if (tag < 0 || static_cast<size_t> (tag) >= factors.size ())
			return kInvalidArgument;
		editor->setZoomFactor (factors[static_cast<size_t> (tag)]);
		return kResultOk;
	}

	OBJ_METHODS (ZoomMenuTarget, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IContextMenuTarget)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	IPtr<VST3Editor> editor;
	std::vector<double> factors;
};

//------------------------------------------------------------------------
VST3Editor::VST3Editor (EditController* editController, UTF8StringPtr templ, UTF8StringPtr xml)
: VSTGUIEditor (editController), templateName (templ ? templ : ""), xmlFile (xml ? xml : "")
{
	// owned takes over the one reference that the new description already holds.
	description = owned (new UIDescription (CResourceDescription (xmlFile)));
	init ();
}

VST3Editor::VST3Editor (UIDescription* desc, EditController* editController, UTF8StringPtr templ,
                        UTF8StringPtr xml)
: VSTGUIEditor (editController), templateName (templ ? templ : ""), xmlFile (xml ? xml : "")
{
	// Assigning a raw pointer to the SharedPointer remembers it, so the caller keeps its own
	// reference.
	description = desc;
	init ();
}

VST3Editor::~VST3Editor ()
{
	// An editor destroyed while still open is closed first.
	if (frame)
		close ();
}

void VST3Editor::init ()
{
	// parameter changes reach the editor only while an update handler exists
	UpdateHandler::instance ();
	if (description && description->parse ())
	{
		if (auto* attributes = description->getViewAttributes (templateName.c_str ()))
		{
			CPoint s;
			// The template's "size" is used only when each axis lies strictly between 0 and 16384.
			// Otherwise templateSize keeps its previous value.
			if (attributes->getPointAttribute ("size", s) && s.x > 0 && s.y > 0 && s.x < 16384 &&
			    s.y < 16384)
				templateSize = s;
		}
	}
	updateRect ();
}

void VST3Editor::updateRect ()
{
	// Before a frame exists, rect is the template size times frameZoom(), rounded; for example,
	// 400x300 at 1.5 gives 600x450. Once the frame exists, its actual size wins.
	ViewRect r (0, 0, static_cast<int32> (std::lround (templateSize.x * frameZoom ())),
	            static_cast<int32> (std::lround (templateSize.y * frameZoom ())));
	if (frame)
	{
		const CRect& fs = frame->getViewSize ();
		r.right = static_cast<int32> (std::lround (fs.getWidth ()));
		r.bottom = static_cast<int32> (std::lround (fs.getHeight ()));
	}
	rect = r;
}

void VST3Editor::setZoomFactor (double factor)
{
	// Refuses zero, negative values, NaN (which fails the > test) and infinity.
	if (!(factor > 0.) || !std::isfinite (factor))
		return;
	double old = zoomFactor;
	zoomFactor = factor;
	// When the frame refuses the new zoom, the old factor is restored; rect is recomputed either
	// way.
	if (frame && !frame->setZoom (frameZoom ()))
		zoomFactor = old;
	updateRect ();
}

CFrame* VST3Editor::createFrame ()
{
	if (!description || !description->parse ())
		return nullptr;
	CView* view = description->createView (templateName.c_str (), this);
	if (!view)
		return nullptr;
	CRect size = view->getViewSize ();
	// The created view's real size replaces the size read from the template attribute.
	templateSize = size.getSize ();
	auto* newFrame = new CFrame (CRect (0, 0, size.getWidth (), size.getHeight ()), this);
	if (auto* container = view->asViewContainer ())
		newFrame->setBackgroundColor (container->getBackgroundColor ());
	// The view is moved to the frame's origin, and its mouse area is set to match.
	size.originize ();
	view->setViewSize (size, false);
	view->setMouseableArea (size);
	newFrame->addView (view);
	return newFrame;
}

void VST3Editor::bindControls (CView* view)
{
	// Containers are walked recursively and never bound themselves; only leaf controls with a
	// non-negative tag and a matching parameter are bound.
	if (auto* container = view->asViewContainer ())
	{
		for (uint32_t i = 0; i < container->getNbViews (); ++i)
			bindControls (container->getView (i));
		return;
	}
	auto* control = dynamic_cast<CControl*> (view);
	if (!control || control->getTag () < 0 || !controller)
		return;
	auto id = static_cast<ParamID> (control->getTag ());
	Parameter* parameter = controller->getParameterObject (id);
	if (!parameter)
		return;
	// One listener per parameter id, made on first use and shared by every control with that tag.
	ParameterChangeListener*& listener = paramListeners[static_cast<int32> (id)];
	if (!listener)
		listener = new ParameterChangeListener (controller, parameter);
	// The editor becomes the listener, so valueChanged and the edit callbacks reach the parameter
	// through getListenerFor.
	control->setListener (this);
	listener->addControl (control);
}

void VST3Editor::unbindAll ()
{
	for (auto& l : paramListeners)
	{
		l.second->removeAllControls ();
		// Drops the reference created in bindControls, after the controls are detached.
		l.second->release ();
	}
	paramListeners.clear ();
}

ParameterChangeListener* VST3Editor::getListenerFor (CControl* control) const
{
	// Looks up by the control's current tag.
	auto it = paramListeners.find (control->getTag ());
	return it == paramListeners.end () ? nullptr : it->second;
}

bool VST3Editor::makeFrame ()
{
	frame = createFrame ();
	if (!frame)
		return false;
	// opening is set during the first zoom, so beforeSizeChange and onSize accept the size without
	// asking the host.
	opening = true;
	frame->setZoom (frameZoom ());
	opening = false;
	// Controls are bound after the zoom is set.
	bindControls (frame);
	frame->registerMouseObserver (this);
	return true;
}

bool PLUGIN_API VST3Editor::open (void* parent, const PlatformType& type)
{
	if (frame || !plugFrame)
		return false;
	Linux::IRunLoop* loop = nullptr;
	// The host's plug frame must provide the Linux run loop; without it the editor does not open.
	if (plugFrame->queryInterface (Linux::IRunLoop::iid, reinterpret_cast<void**> (&loop)) !=
	        kResultTrue ||
	    !loop)
		return false;
	// The bridge takes over the loop reference.
	runLoop = new RunLoopBridge (loop, this);

	if (!makeFrame ())
	{
		delete runLoop;
		runLoop = nullptr;
		return false;
	}

	X11::FrameConfig config;
	config.runLoop = runLoop;
	if (!frame->open (parent, type, &config))
	{
		// A failed open undoes makeFrame in reverse order and removes the bridge.
		frame->unregisterMouseObserver (this);
		unbindAll ();
		frame->close ();
		frame = nullptr;
		delete runLoop;
		runLoop = nullptr;
		return false;
	}
	runLoop->idle.editor = this;
	// The idle timer fires every idleRate milliseconds.
	if (!runLoop->registerTimer (static_cast<uint64_t> (idleRate), &runLoop->idle))
	{
		// without its timer the editor would follow no parameter and no meter
		close ();
		return false;
	}
	// rect now comes from the opened frame's actual size.
	updateRect ();
	return true;
}

void PLUGIN_API VST3Editor::close ()
{
	if (runLoop)
	{
		// Idle stops first, so no idle call runs during teardown.
		runLoop->idle.editor = nullptr;
		runLoop->unregisterTimer (&runLoop->idle);
	}
	if (frame)
	{
		// Any modal zoom menu is removed before the frame goes.
		frame->setModalView (nullptr);
		zoomMenu = nullptr;
		frame->unregisterMouseObserver (this);
		unbindAll ();
		CFrame* f = frame;
		// frame is cleared before f->close(), so calls made during the close see the editor as
		// closed.
		frame = nullptr;
		f->close ();
	}
	// The bridge is deleted last. Its destructor unregisters and disarms whatever handlers remain.
	delete runLoop;
	runLoop = nullptr;
}

void VST3Editor::doIdleStuff ()
{
	// Deferred parameter updates are delivered here, so listeners' update() runs on this timer.
	if (auto* handler = UpdateHandler::instance (false))
		handler->triggerDeferedUpdates ();
	if (frame)
		frame->idle ();
}

bool VST3Editor::beforeSizeChange (const CRect& newSize, const CRect& oldSize)
{
	// the host is asked only for changes of our own; a size that it sets comes through onSize
	if (opening)
		return true;
	// inSizeChange marks that the host's onSize during this call answers our own request.
	inSizeChange = true;
	bool accepted = VSTGUIEditor::beforeSizeChange (newSize, oldSize);
	inSizeChange = false;
	return accepted;
}

//-- IPlugView
tresult PLUGIN_API VST3Editor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	if (opening || inSizeChange)
	{
		// the answer to our own resizeView: the frame takes this size right after
		rect = *newSize;
		return kResultTrue;
	}
	// Example: template 400x300, zoom 1, content scale 2 fits 800x600. A host size of 1200x900
	// then matches factor 1.5, if that factor is allowed.
	auto fits = [&] (double f) {
		return std::lround (templateSize.x * f * contentScale) == newSize->getWidth () &&
		       std::lround (templateSize.y * f * contentScale) == newSize->getHeight ();
	};
	if (fits (zoomFactor))
	{
		rect = *newSize;
		return kResultTrue;
	}
	// a host that sets the size of another zoom factor zooms the editor with it
	for (double f : allowedZoomFactors)
	{
		if (!fits (f))
			continue;
		zoomFactor = f;
		if (frame)
		{
			// opening keeps this setZoom from asking the host again for a size it already set.
			opening = true;
			frame->setZoom (frameZoom ());
			opening = false;
		}
		rect = *newSize;
		return kResultTrue;
	}
	// Sizes that match no allowed factor are refused.
	return kResultFalse;
}

// Size changes come only in zoom steps, never freely.
tresult PLUGIN_API VST3Editor::canResize () { return kResultFalse; }

//-- IParameterFinder
tresult PLUGIN_API VST3Editor::findParameter (int32 xPos, int32 yPos, ParamID& resultTag)
{
	if (!frame)
		return kResultFalse;
	// Host pixels are divided by the frame's zoom; for example, x = 300 at zoom 1.5 gives 200.
	const CPoint where (xPos / frame->getZoom (), yPos / frame->getZoom ());
	return parameterAt (where, resultTag) ? kResultTrue : kResultFalse;
}

//-- IPlugViewContentScaleSupport
tresult PLUGIN_API VST3Editor::setContentScaleFactor (ScaleFactor factor)
{
	if (!(factor > 0.f) || !std::isfinite (factor))
		return kInvalidArgument;
	// Unlike setZoomFactor, a refusal from the frame restores the old scale and reports
	// kResultFalse.
	const double old = contentScale;
	contentScale = static_cast<double> (factor);
	// the host is asked for the new size like for a zoom of our own
	if (frame && !frame->setZoom (frameZoom ()))
	{
		contentScale = old;
		return kResultFalse;
	}
	updateRect ();
	return kResultTrue;
}

//-- FUnknown
tresult PLUGIN_API VST3Editor::queryInterface (const TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	QUERY_INTERFACE (iid, obj, IParameterFinder::iid, IParameterFinder)
	QUERY_INTERFACE (iid, obj, IPlugViewContentScaleSupport::iid, IPlugViewContentScaleSupport)
	return VSTGUIEditor::queryInterface (iid, obj);
}

tresult PLUGIN_API VST3Editor::checkSizeConstraint (ViewRect* r)
{
	if (!r)
		return kInvalidArgument;
	// Keeps the proposed origin but forces the current size.
	r->right = r->left + rect.getWidth ();
	r->bottom = r->top + rect.getHeight ();
	return kResultTrue;
}

//-- IController
void VST3Editor::valueChanged (CControl* pControl)
{
	// Routed by the control's tag. Controls without a listener are ignored.
	if (auto* l = getListenerFor (pControl))
		l->performEdit (pControl);
}

void VST3Editor::controlBeginEdit (CControl* pControl)
{
	if (auto* l = getListenerFor (pControl))
		l->beginEdit ();
}

void VST3Editor::controlEndEdit (CControl* pControl)
{
	if (auto* l = getListenerFor (pControl))
		l->endEdit ();
}

void VST3Editor::controlTagWillChange (CControl* pControl)
{
	// Unbound under the old tag here and bound again under the new one in controlTagDidChange.
	if (auto* l = getListenerFor (pControl))
		l->removeControl (pControl);
}

void VST3Editor::controlTagDidChange (CControl* pControl)
{
	// Rebound only while the control is still in this frame.
	if (frame && frame->isChild (pControl, true))
		bindControls (pControl);
}

bool VST3Editor::parameterAt (const CPoint& where, ParamID& id) const
{
	if (!frame)
		return false;
	GetViewOptions options;
	options.deep = true;
	// Only a bound control under the point counts; the deep search looks inside containers.
	auto* control = dynamic_cast<CControl*> (frame->getViewAt (where, options));
	auto* listener = control ? getListenerFor (control) : nullptr;
	if (!listener)
		return false;
	id = listener->getID ();
	return true;
}

namespace {
void setTitle (IContextMenuItem& item, const std::string& title)
{
	// The ASCII title is written into the item's name buffer, sized by String128.
	UString (item.name, str16BufferSize (String128)).fromAscii (title.c_str ());
}
} // namespace

bool VST3Editor::popupHostMenu (const CPoint& where)
{
	FUnknownPtr<IComponentHandler3> handler3 (controller ? controller->getComponentHandler () : nullptr);
	// Returns false without IComponentHandler3 or a menu, and onMouseDown then falls back to its
	// own zoom menu.
	if (!handler3)
		return false;
	ParamID id = 0;
	const bool overParameter = parameterAt (where, id);
	// The parameter id is passed only when the click is over a bound control.
	IPtr<IContextMenu> menu = Steinberg::owned (handler3->createContextMenu (this, overParameter ? &id : nullptr));
	if (!menu)
		return false;
	// A single target serves every zoom item, which tells the factors apart by tag.
	auto target = Steinberg::owned (new ZoomMenuTarget (this, allowedZoomFactors));
	IContextMenuItem item {};
	setTitle (item, ZoomMenuView::kTitle);
	// Group start and end items carry no target and frame the zoom entries.
	item.flags = IContextMenuItem::kIsGroupStart;
	menu->addItem (item, nullptr);
	for (size_t i = 0; i < allowedZoomFactors.size (); ++i)
	{
		item = {};
		setTitle (item, ZoomMenuView::itemTitle (allowedZoomFactors[i]));
		item.tag = static_cast<int32> (i);
		// The current factor is shown checked.
		if (ZoomMenuView::isCurrent (allowedZoomFactors[i], zoomFactor))
			item.flags = IContextMenuItem::kIsChecked;
		menu->addItem (item, target);
	}
	item = {};
	item.flags = IContextMenuItem::kIsGroupEnd;
	menu->addItem (item, nullptr);
	// the host's popup may be modal: it runs once the click is done
	const auto x = static_cast<UCoord> (std::lround (where.x * frame->getZoom ()));
	const auto y = static_cast<UCoord> (std::lround (where.y * frame->getZoom ()));
	// The lambda's copy of the menu pointer keeps the menu alive until it pops up.
	frame->doAfterEventProcessing ([menu, x, y] () { menu->popup (x, y); });
	return true;
}

//-- IMouseObserver
CMouseEventResult VST3Editor::onMouseDown (CFrame* f, const CPoint& where, const CButtonState& buttons)
{
	// Only a right click on this frame, with zoom factors and no menu already open, is handled.
	if (!buttons.isRightButton () || allowedZoomFactors.empty () || f != frame || zoomMenu)
		return kMouseEventNotHandled;
	if (popupHostMenu (where))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	// The menu's bounds are the unzoomed template size in frame coordinates.
	CRect bounds (0, 0, templateSize.x, templateSize.y);
	auto* menu = new ZoomMenuView (where, bounds, allowedZoomFactors, zoomFactor, [this] (double chosen) {
		// zoomMenu is cleared before anything else; a chosen value of 0 or less means nothing was
		// picked.
		zoomMenu = nullptr;
		if (chosen > 0.)
			setZoomFactor (chosen);
	});
	zoomMenu = menu;
	frame->setModalView (menu);
	// The creation reference is dropped after the menu is handed to the frame as its modal view.
	menu->forget ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI
