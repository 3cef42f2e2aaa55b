// Ours in this form: the Linux platform frame behind CFrame, an X11 child window drawn with
// cairo-xcb (VSTGUI has its own, with another interface).
#pragma once

#include "../../notinvstgui.h"
#include "../../cframe.h"
#include <cstdint>

namespace VSTGUI {
namespace X11 {

struct IEventHandler
{
	virtual ~IEventHandler () = default;
	virtual void onEvent () = 0;
};

struct ITimerHandler
{
	virtual ~ITimerHandler () = default;
	virtual void onTimer () = 0;
};

/** The host's run loop: the frame's connection descriptor is watched through it. */
struct IRunLoop
{
	virtual ~IRunLoop () = default;
	virtual bool registerEventHandler (int fd, IEventHandler* handler) = 0;
	virtual bool unregisterEventHandler (IEventHandler* handler) = 0;
	virtual bool registerTimer (uint64_t intervalMs, ITimerHandler* handler) = 0;
	virtual bool unregisterTimer (ITimerHandler* handler) = 0;
};

struct FrameConfig : IPlatformFrameConfig
{
	IRunLoop* runLoop {nullptr};
};

/** A child window of parent, or nullptr when there is no X server or no run loop. */
IPlatformFrame* createPlatformFrame (CFrame* frame, const CRect& pixelSize, uint32_t parent,
                                     FrameConfig* config);
/** The X11 window id of a platform frame made above (0 for others). */
uint32_t getWindowId (IPlatformFrame* platformFrame);

} // namespace X11
} // namespace VSTGUI
