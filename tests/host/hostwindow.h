// A top-level X11 window of the test host, with real input sent through XTest.
#pragma once

#include <cstdint>
#include <string>
#include <xcb/xcb.h>

namespace TestHost {

class HostWindow
{
public:
	// Opens a connection to the tests' display (testdisplay.h) and maps a window of this
	// size; valid() tells, error() says why not.
	HostWindow (int width, int height);
	~HostWindow ();
	HostWindow (const HostWindow&) = delete;
	HostWindow& operator= (const HostWindow&) = delete;

	bool valid () const { return window != 0; }
	const std::string& error () const { return failure; }
	xcb_window_t id () const { return window; }
	void* parentHandle () const { return reinterpret_cast<void*> (static_cast<uintptr_t> (window)); }
	void resize (int width, int height);
	int width () const { return w; }
	int height () const { return h; }

	// The geometry of a window as the server sees it (0 when unknown).
	bool geometry (xcb_window_t win, int& x, int& y, int& width, int& height) const;
	// The children of the host window.
	int childCount () const;
	xcb_window_t firstChild () const;
	// The window that has the X keyboard focus (0 for none).
	xcb_window_t inputFocus () const;
	// The colour of a pixel of a window (0xRRGGBB), read back from the server.
	bool pixel (xcb_window_t win, int x, int y, uint32_t& rgb) const;

	// Real input at a point of the host window, through the XTest extension.
	bool hasXTest () const { return xtest; }
	void moveTo (int x, int y);
	void button (int button, bool press);
	void click (int button);
	void key (uint32_t keysym, bool press);
	void sync ();

private:
	xcb_connection_t* connection {nullptr};
	xcb_screen_t* screen {nullptr};
	xcb_window_t window {0};
	int w {0};
	int h {0};
	bool xtest {false};
	std::string failure;
};

} // namespace TestHost
