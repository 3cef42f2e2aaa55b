// Stands in for VSTGUI's Linux platform frame (X11 child window, cairo-xcb, events from the host's run loop).
#include "x11frame.h"
#include "../../cdrawcontext.h"
#include "../../events.h"
#include <cairo-xcb.h>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace VSTGUI {
namespace X11 {

namespace {

struct KeyMapping
{
	// The keysym table holds perKeycode entries for each keycode, from minKeycode on.
	xcb_keycode_t minKeycode {0};
	uint8_t perKeycode {0};
	std::vector<xcb_keysym_t> keysyms;

	xcb_keysym_t lookup (xcb_keycode_t code, bool shift) const
	{
		if (perKeycode == 0 || code < minKeycode)
			return 0;
		// With minKeycode 8 and perKeycode 4, keycode 10 gives index 8: plain keysyms[8], shifted
		// keysyms[9].
		size_t index = static_cast<size_t> (code - minKeycode) * perKeycode;
		// A keycode past the table gives 0, which later drops the key.
		if (index + 1 >= keysyms.size ())
			return 0;
		xcb_keysym_t plain = keysyms[index];
		xcb_keysym_t shifted = perKeycode > 1 ? keysyms[index + 1] : 0;
		// Falls back to the plain symbol when there is no shifted one.
		return shift && shifted ? shifted : plain;
	}
};

VirtualKey virtualKeyOf (xcb_keysym_t sym)
{
	switch (sym)
	{
		case 0xff08: return VirtualKey::Back;
		case 0xff09: return VirtualKey::Tab;
		case 0xff0d: return VirtualKey::Return;
		case 0xff13: return VirtualKey::Pause;
		case 0xff1b: return VirtualKey::Escape;
		case 0x0020: return VirtualKey::Space;
		case 0xff50: return VirtualKey::Home;
		case 0xff51: return VirtualKey::Left;
		case 0xff52: return VirtualKey::Up;
		case 0xff53: return VirtualKey::Right;
		case 0xff54: return VirtualKey::Down;
		case 0xff55: return VirtualKey::PageUp;
		case 0xff56: return VirtualKey::PageDown;
		case 0xff57: return VirtualKey::End;
		case 0xff63: return VirtualKey::Insert;
		case 0xffff: return VirtualKey::Delete;
		case 0xff8d: return VirtualKey::Enter;
		case 0xffe1:
		case 0xffe2: return VirtualKey::ShiftModifier;
		case 0xffe3:
		case 0xffe4: return VirtualKey::ControlModifier;
		case 0xffe9:
		case 0xffea: return VirtualKey::AltModifier;
		default: break;
	}
	// A contiguous range mapped in order onto F1 onward: 0xffbe gives F1, 0xffbe+2 gives F3,
	// 0xffc9 gives F12.
	if (sym >= 0xffbe && sym <= 0xffc9)
		return static_cast<VirtualKey> (static_cast<uint32_t> (VirtualKey::F1) + (sym - 0xffbe));
	return VirtualKey::None;
}

// The bits for CButtonState: Mod1 counts as Alt, and Mod4, which eventModifiers maps to Super, is
// left out.
int32_t buttonModifiers (uint16_t state)
{
	int32_t b = 0;
	if (state & XCB_MOD_MASK_SHIFT)
		b |= kShift;
	if (state & XCB_MOD_MASK_CONTROL)
		b |= kControl;
	if (state & XCB_MOD_MASK_1)
		b |= kAlt;
	return b;
}

Modifiers eventModifiers (uint16_t state)
{
	Modifiers m;
	if (state & XCB_MOD_MASK_SHIFT)
		m.add (ModifierKey::Shift);
	if (state & XCB_MOD_MASK_CONTROL)
		m.add (ModifierKey::Control);
	if (state & XCB_MOD_MASK_1)
		m.add (ModifierKey::Alt);
	if (state & XCB_MOD_MASK_4)
		m.add (ModifierKey::Super);
	return m;
}

// The buttons held during a motion, read from the state mask rather than one button number.
int32_t heldButtons (uint16_t state)
{
	int32_t b = 0;
	if (state & XCB_BUTTON_MASK_1)
		b |= kLButton;
	if (state & XCB_BUTTON_MASK_2)
		b |= kMButton;
	if (state & XCB_BUTTON_MASK_3)
		b |= kRButton;
	return b;
}

// Wheel buttons 4 to 7 are handled before this is called; any other unlisted number gives 0, and
// the event is dropped.
int32_t buttonOf (xcb_button_t detail)
{
	switch (detail)
	{
		case 1: return kLButton;
		case 2: return kMButton;
		case 3: return kRButton;
		case 8: return kButton4;
		case 9: return kButton5;
		default: return 0;
	}
}

class Frame : public IPlatformFrame, public IEventHandler
{
public:
	Frame (CFrame* f, IRunLoop* loop) : frame (f), runLoop (loop) {}

	bool create (const CRect& pixelSize, uint32_t parent)
	{
		int screenNumber = 0;
		// a server busy with clients that just left may drop a new connection: try again
		for (int attempt = 0; attempt < 20; ++attempt)
		{
			connection = xcb_connect (nullptr, &screenNumber);
			if (connection && !xcb_connection_has_error (connection))
				break;
			if (connection)
				xcb_disconnect (connection);
			connection = nullptr;
			std::this_thread::sleep_for (std::chrono::milliseconds (5));
		}
		if (!connection)
			return false;
		const xcb_setup_t* setup = xcb_get_setup (connection);
		xcb_screen_iterator_t it = xcb_setup_roots_iterator (setup);
		// Steps to the screen number xcb_connect reported.
		for (int i = 0; i < screenNumber && it.rem; ++i)
			xcb_screen_next (&it);
		if (!it.rem)
			return false;
		xcb_screen_t* screen = it.data;
		// cairo-xcb needs the root visual's type to create the surface.
		visual = findVisual (screen, screen->root_visual);
		if (!visual)
			return false;

		// Rounded and at least one pixel: a width of 0.4 becomes 1.
		width = std::max (1, static_cast<int> (std::lround (pixelSize.getWidth ())));
		height = std::max (1, static_cast<int> (std::lround (pixelSize.getHeight ())));
		window = xcb_generate_id (connection);
		uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK;
		// Values follow the order of the mask bits: back pixel first, then the event mask.
		uint32_t values[] = {screen->black_pixel,
		                     XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
		                         XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
		                         XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
		                         XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE};
		xcb_void_cookie_t cookie = xcb_create_window_checked (
		    connection, screen->root_depth, window, parent, 0, 0, static_cast<uint16_t> (width),
		    static_cast<uint16_t> (height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
		    mask, values);
		// The checked request reports a failure now; the error reply must be freed.
		if (xcb_generic_error_t* error = xcb_request_check (connection, cookie))
		{
			std::free (error);
			window = 0;
			return false;
		}
		readKeyboardMapping (setup);
		surface = cairo_xcb_surface_create (connection, window, visual, width, height);
		xcb_map_window (connection, window);
		xcb_flush (connection);
		// The run loop watches the connection's descriptor and calls onEvent when it is readable.
		if (!runLoop->registerEventHandler (xcb_get_file_descriptor (connection), this))
			return false;
		registered = true;
		// The whole window starts dirty, so the first paint covers it all.
		dirty = CRect (0, 0, width, height);
		return true;
	}

	~Frame () override
	{
		if (registered)
			runLoop->unregisterEventHandler (this);
		if (backBuffer)
			cairo_surface_destroy (backBuffer);
		if (surface)
		{
			// cairo keeps one device per connection: it must be finished before the
			// connection goes, or a later connection at the same address finds it again
			cairo_device_t* device = cairo_device_reference (cairo_surface_get_device (surface));
			cairo_surface_destroy (surface);
			if (device)
			{
				cairo_device_finish (device);
				cairo_device_destroy (device);
			}
		}
		if (connection)
		{
			if (window)
				xcb_destroy_window (connection, window);
			xcb_flush (connection);
			xcb_disconnect (connection);
		}
	}

	uint32_t getWindow () const { return window; }

	void invalidRect (const CRect& rect) override
	{
		CRect r (rect);
		// Clipped to the window; dirty grows to the bounding box, so (0,0,10,10) and (50,50,60,60)
		// give (0,0,60,60).
		r.bound (CRect (0, 0, width, height));
		if (!r.isEmpty ())
			dirty.unite (r);
	}

	void setSize (const CRect& rect) override
	{
		width = std::max (1, static_cast<int> (std::lround (rect.getWidth ())));
		height = std::max (1, static_cast<int> (std::lround (rect.getHeight ())));
		uint32_t values[] = {static_cast<uint32_t> (width), static_cast<uint32_t> (height)};
		xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
		                      values);
		cairo_xcb_surface_set_size (surface, width, height);
		// The back buffer is dropped and remade at the new size on the next paint.
		if (backBuffer)
		{
			cairo_surface_destroy (backBuffer);
			backBuffer = nullptr;
		}
		dirty = CRect (0, 0, width, height);
		xcb_flush (connection);
	}

	void redraw () override
	{
		// The frame may be closed from inside one of its events (the host closing the
		// editor from an edit it is sent): both stay until the events return.
		SharedPointer<CFrame> holdFrame (frame);
		// Counts nested dispatches; onFrameClosed leaves deletion to the outermost return.
		++dispatching;
		// replies read from the connection may have queued events without waking the run loop
		processEvents ();
		if (frame && !connectionLost ())
			paint ();
		// Deletes itself only when the frame closed during dispatch and this is the outermost
		// call.
		if (--dispatching == 0 && !frame)
			delete this;
	}

	void onFrameClosed () override
	{
		frame = nullptr;
		// The run loop may go right after this, the object only once its events return.
		if (registered)
		{
			registered = false;
			runLoop->unregisterEventHandler (this);
		}
		// When not dispatching it deletes at once; otherwise redraw does on its way out.
		if (dispatching == 0)
			delete this;
	}

	void onEvent () override { redraw (); }

private:
	// The descriptor of a connection that has failed stays readable for good, which would
	// call the run loop's handler without pause: it is no longer watched, and nothing is
	// sent on it.
	bool connectionLost ()
	{
		if (!xcb_connection_has_error (connection))
			return false;
		if (registered)
		{
			registered = false;
			runLoop->unregisterEventHandler (this);
		}
		return true;
	}

	void processEvents ()
	{
		// Stops once the frame is closed, leaving any remaining events unread.
		while (frame)
		{
			xcb_generic_event_t* event = xcb_poll_for_event (connection);
			if (!event)
				break;
			handle (event);
			std::free (event);
		}
	}

	void paint ()
	{
		if (dirty.isEmpty () || !surface)
			return;
		CRect r (dirty);
		// Widened to whole pixels: (2.5,3.2,10.1,11) becomes (2,3,11,11).
		r.left = std::floor (r.left);
		r.top = std::floor (r.top);
		r.right = std::ceil (r.right);
		r.bottom = std::ceil (r.bottom);
		// Cleared before drawing, so invalidations made while drawing wait for the next paint.
		dirty = CRect ();
		if (!backBuffer)
			backBuffer = cairo_image_surface_create (CAIRO_FORMAT_RGB24, width, height);
		cairo_t* cr = cairo_create (backBuffer);
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		cairo_clip (cr);
		cairo_set_source_rgb (cr, 0, 0, 0);
		cairo_paint (cr);
		{
			// The context spans the whole window and is clipped to r; it ends with this block,
			// before cr is destroyed.
			auto context = owned (new CDrawContext (cr, CRect (0, 0, width, height)));
			context->setClipRect (r);
			frame->platformDrawRect (context, r);
		}
		cairo_destroy (cr);
		cairo_surface_flush (backBuffer);

		cr = cairo_create (surface);
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		cairo_clip (cr);
		cairo_set_source_surface (cr, backBuffer, 0, 0);
		// SOURCE replaces the window's pixels in r with the back buffer's instead of blending.
		cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
		cairo_paint (cr);
		cairo_destroy (cr);
		cairo_surface_flush (surface);
		xcb_flush (connection);
	}

	static xcb_visualtype_t* findVisual (xcb_screen_t* screen, xcb_visualid_t id)
	{
		for (auto d = xcb_screen_allowed_depths_iterator (screen); d.rem; xcb_depth_next (&d))
			for (auto v = xcb_depth_visuals_iterator (d.data); v.rem; xcb_visualtype_next (&v))
				if (v.data->visual_id == id)
					return v.data;
		return nullptr;
	}

	void readKeyboardMapping (const xcb_setup_t* setup)
	{
		keys.minKeycode = setup->min_keycode;
		// Keycodes run from min to max inclusive, hence the +1.
		uint8_t count = static_cast<uint8_t> (setup->max_keycode - setup->min_keycode + 1);
		auto cookie = xcb_get_keyboard_mapping (connection, setup->min_keycode, count);
		if (auto* reply = xcb_get_keyboard_mapping_reply (connection, cookie, nullptr))
		{
			keys.perKeycode = reply->keysyms_per_keycode;
			const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms (reply);
			int n = xcb_get_keyboard_mapping_keysyms_length (reply);
			keys.keysyms.assign (syms, syms + n);
			std::free (reply);
		}
	}

	void handle (xcb_generic_event_t* event)
	{
		// The top bit is masked off, so events another client sent are handled like the server's
		// own.
		switch (event->response_type & 0x7f)
		{
			case XCB_EXPOSE:
			{
				auto* e = reinterpret_cast<xcb_expose_event_t*> (event);
				// Exposed areas only become dirty; redraw paints them after processEvents.
				invalidRect (CRect (e->x, e->y, e->x + e->width, e->y + e->height));
				break;
			}
			case XCB_BUTTON_PRESS:
			{
				auto* e = reinterpret_cast<xcb_button_press_event_t*> (event);
				if (e->event != window)
					break;
				CPoint where (e->event_x, e->event_y);
				// Wheel buttons give one step per press: 4 is deltaY +1, 5 is -1, 6 is deltaX +1,
				// 7 is -1.
				if (e->detail >= 4 && e->detail <= 7)
				{
					MouseWheelEvent wheel;
					wheel.mousePosition = where;
					wheel.modifiers = eventModifiers (e->state);
					wheel.timestamp = e->time;
					if (e->detail == 4 || e->detail == 5)
						wheel.deltaY = e->detail == 4 ? 1. : -1.;
					else
						wheel.deltaX = e->detail == 6 ? 1. : -1.;
					frame->platformOnMouseWheel (wheel);
					break;
				}
				int32_t button = buttonOf (e->detail);
				if (!button)
					break;
				CButtonState buttons (button | buttonModifiers (e->state));
				// A press of the same button within 250 ms of the last is a double click; the time
				// updates on each press, so a quick third press counts too.
				if (button == lastClickButton && e->time - lastClickTime < 250)
					buttons |= kDoubleClick;
				lastClickButton = button;
				lastClickTime = e->time;
				// the window takes the keyboard only for a view that took the click; any
				// other click leaves the host its keys
				CMouseEventResult result = frame->platformOnMouseDown (where, buttons);
				// frame is checked again because the handler may have closed it.
				if (frame && (result == kMouseEventHandled ||
				              result == kMouseDownEventHandledButDontNeedMovedOrUpEvents))
				{
					xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, window, e->time);
					xcb_flush (connection);
				}
				break;
			}
			case XCB_BUTTON_RELEASE:
			{
				auto* e = reinterpret_cast<xcb_button_release_event_t*> (event);
				int32_t button = buttonOf (e->detail);
				// Releases of the wheel buttons give 0 here and are dropped.
				if (!button || e->event != window)
					break;
				CPoint where (e->event_x, e->event_y);
				frame->platformOnMouseUp (where, CButtonState (button | buttonModifiers (e->state)));
				break;
			}
			case XCB_MOTION_NOTIFY:
			{
				auto* e = reinterpret_cast<xcb_motion_notify_event_t*> (event);
				if (e->event != window)
					break;
				CPoint where (e->event_x, e->event_y);
				frame->platformOnMouseMoved (
				    where, CButtonState (heldButtons (e->state) | buttonModifiers (e->state)));
				break;
			}
			case XCB_KEY_PRESS:
			case XCB_KEY_RELEASE:
			{
				auto* e = reinterpret_cast<xcb_key_press_event_t*> (event);
				bool press = (event->response_type & 0x7f) == XCB_KEY_PRESS;
				KeyboardEvent key (press ? EventType::KeyDown : EventType::KeyUp);
				key.modifiers = eventModifiers (e->state);
				key.timestamp = e->time;
				// Shift picks the shifted keysym column.
				xcb_keysym_t sym = keys.lookup (e->detail, (e->state & XCB_MOD_MASK_SHIFT) != 0);
				key.virt = virtualKeyOf (sym);
				// A keysym from 0x20 to 0xff with no virtual key is used as the character value
				// directly; Space gets both its virtual key and ' '.
				if (key.virt == VirtualKey::None && sym >= 0x20 && sym <= 0xff)
					key.character = static_cast<char32_t> (sym);
				else if (key.virt == VirtualKey::Space)
					key.character = U' ';
				// A key with neither a virtual key nor a character is not sent.
				if (key.virt != VirtualKey::None || key.character != 0)
					frame->platformOnKeyboardEvent (key);
				break;
			}
			default:
				break;
		}
	}

	CFrame* frame;
	IRunLoop* runLoop;
	xcb_connection_t* connection {nullptr};
	xcb_visualtype_t* visual {nullptr};
	xcb_window_t window {0};
	cairo_surface_t* surface {nullptr};
	cairo_surface_t* backBuffer {nullptr};
	int width {1};
	int height {1};
	CRect dirty;
	KeyMapping keys;
	bool registered {false};
	// Depth of nested redraw calls; the object is deleted only when it is zero.
	int dispatching {0};
	int32_t lastClickButton {0};
	xcb_timestamp_t lastClickTime {0};
};

} // namespace

IPlatformFrame* createPlatformFrame (CFrame* frame, const CRect& pixelSize, uint32_t parent,
                                     FrameConfig* config)
{
	// Needs a frame, a non-zero parent window and a config with a run loop.
	if (!frame || !parent || !config || !config->runLoop)
		return nullptr;
	auto* f = new Frame (frame, config->runLoop);
	if (!f->create (pixelSize, parent))
	{
		// Deleting runs the destructor, which releases whatever create made before failing.
		delete f;
		return nullptr;
	}
	return f;
}

uint32_t getWindowId (IPlatformFrame* platformFrame)
{
	auto* f = dynamic_cast<Frame*> (platformFrame);
	// Gives 0 for a platform frame that is not this X11 Frame.
	return f ? f->getWindow () : 0;
}

} // namespace X11
} // namespace VSTGUI
