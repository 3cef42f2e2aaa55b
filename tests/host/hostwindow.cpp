// A top-level X11 window of the test host, with real input sent through XTest.
#include "hostwindow.h"
#include "testdisplay.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <xcb/xtest.h>

namespace TestHost {

HostWindow::HostWindow (int width, int height) : w (width), h (height)
{
	// A non-empty message from useTestDisplay stops construction, and the message is kept as the
	// failure.
	failure = useTestDisplay ();
	if (!failure.empty ())
		return;
	// Up to 20 attempts, 5 ms apart, so about 100 ms in all before giving up.
	int screenNumber = 0;
	// a server busy with clients that just left may drop a new connection: try again
	for (int attempt = 0; attempt < 20; ++attempt)
	{
		connection = xcb_connect (nullptr, &screenNumber);
		if (!xcb_connection_has_error (connection))
			break;
		xcb_disconnect (connection);
		connection = nullptr;
		std::this_thread::sleep_for (std::chrono::milliseconds (5));
	}
	if (!connection)
	{
		failure = std::string ("no X server at ") + std::getenv ("DISPLAY");
		return;
	}
	auto it = xcb_setup_roots_iterator (xcb_get_setup (connection));
	// Walks to the screen that xcb_connect reported. If there is no such screen, the constructor
	// returns with no window and an empty failure.
	for (int i = 0; i < screenNumber && it.rem; ++i)
		xcb_screen_next (&it);
	if (!it.rem)
		return;
	screen = it.data;
	window = xcb_generate_id (connection);
	// The values follow the order of the mask bits: the background pixel, then the event mask.
	// StructureNotify asks for configure and map events on the window.
	uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
	xcb_create_window (connection, screen->root_depth, window, screen->root, 10, 10,
	                   static_cast<uint16_t> (w), static_cast<uint16_t> (h), 0,
	                   XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
	                   XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
	xcb_map_window (connection, window);
	auto* ext = xcb_get_extension_data (connection, &xcb_test_id);
	// Records whether the server offers XTest, which moveTo, button and key use.
	xtest = ext && ext->present;
	// The round trip makes sure the create and map requests have reached the server before the
	// constructor returns.
	sync ();
}

HostWindow::~HostWindow ()
{
	if (connection)
	{
		if (window)
			xcb_destroy_window (connection, window);
		xcb_disconnect (connection);
	}
}

void HostWindow::sync ()
{
	if (!connection)
		return;
	// a round trip: everything sent before has reached the server
	free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
}

void HostWindow::resize (int width, int height)
{
	w = width;
	h = height;
	// The new size is stored before the request, so w and h always hold the size last asked for.
	uint32_t values[] = {static_cast<uint32_t> (w), static_cast<uint32_t> (h)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
	                      values);
	sync ();
}

bool HostWindow::geometry (xcb_window_t win, int& x, int& y, int& width, int& height) const
{
	auto* reply = xcb_get_geometry_reply (connection, xcb_get_geometry (connection, win), nullptr);
	if (!reply)
		return false;
	x = reply->x;
	y = reply->y;
	width = reply->width;
	height = reply->height;
	free (reply);
	return true;
}

int HostWindow::childCount () const
{
	auto* reply = xcb_query_tree_reply (connection, xcb_query_tree (connection, window), nullptr);
	// -1 tells a failed query apart from a window with no children.
	if (!reply)
		return -1;
	int n = xcb_query_tree_children_length (reply);
	free (reply);
	return n;
}

xcb_window_t HostWindow::firstChild () const
{
	auto* reply = xcb_query_tree_reply (connection, xcb_query_tree (connection, window), nullptr);
	if (!reply)
		return 0;
	// 0 stands for both "no children" and "query failed".
	xcb_window_t child = xcb_query_tree_children_length (reply) > 0 ? xcb_query_tree_children (reply)[0] : 0;
	free (reply);
	return child;
}

xcb_window_t HostWindow::inputFocus () const
{
	auto* reply = xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr);
	if (!reply)
		return 0;
	xcb_window_t focus = reply->focus;
	free (reply);
	return focus;
}

bool HostWindow::pixel (xcb_window_t win, int x, int y, uint32_t& rgb) const
{
	auto cookie = xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, win, static_cast<int16_t> (x),
	                             static_cast<int16_t> (y), 1, 1, ~0u);
	auto* reply = xcb_get_image_reply (connection, cookie, nullptr);
	if (!reply)
		return false;
	bool ok = false;
	// Only depth 24 or more with at least 4 bytes is read. Bytes 0x10, 0x20, 0x30 pack as
	// 0x302010, with d[2] as the high byte.
	if (xcb_get_image_data_length (reply) >= 4 && reply->depth >= 24)
	{
		const uint8_t* d = xcb_get_image_data (reply);
		rgb = static_cast<uint32_t> (d[2]) << 16 | static_cast<uint32_t> (d[1]) << 8 | d[0];
		ok = true;
	}
	free (reply);
	return ok;
}

void HostWindow::moveTo (int x, int y)
{
	// XTest motion is given in root coordinates, so the window point is translated first: point
	// 5,5 of a window whose origin is at 10,10 on the root becomes 15,15.
	auto* reply = xcb_translate_coordinates_reply (
	    connection,
	    xcb_translate_coordinates (connection, window, screen->root, static_cast<int16_t> (x),
	                               static_cast<int16_t> (y)),
	    nullptr);
	if (!reply)
		return;
	xcb_test_fake_input (connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root,
	                     reply->dst_x, reply->dst_y, 0);
	free (reply);
	sync ();
}

void HostWindow::button (int b, bool press)
{
	// Presses and releases happen wherever the pointer is now, so moveTo must come first to choose
	// the spot.
	xcb_test_fake_input (connection, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
	                     static_cast<uint8_t> (b), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

void HostWindow::click (int b)
{
	button (b, true);
	button (b, false);
}

void HostWindow::key (uint32_t keysym, bool press)
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	// This is the number of keycodes in the server's range: a minimum of 8 and a maximum of 255
	// give 248.
	uint8_t count = static_cast<uint8_t> (setup->max_keycode - setup->min_keycode + 1);
	auto* reply = xcb_get_keyboard_mapping_reply (
	    connection, xcb_get_keyboard_mapping (connection, setup->min_keycode, count), nullptr);
	if (!reply)
		return;
	const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms (reply);
	int per = reply->keysyms_per_keycode;
	uint8_t code = 0;
	// Picks the first keycode that lists the keysym in any column. A keysym found nowhere sends no
	// event.
	for (int k = 0; k < count && !code; ++k)
		for (int j = 0; j < per; ++j)
			if (syms[k * per + j] == keysym)
			{
				code = static_cast<uint8_t> (setup->min_keycode + k);
				break;
			}
	free (reply);
	if (!code)
		return;
	// Each fake event is followed by a round trip, so it has reached the server before the call
	// returns.
	xcb_test_fake_input (connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
	                     XCB_NONE, 0, 0, 0);
	sync ();
}

} // namespace TestHost
