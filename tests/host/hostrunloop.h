// The host's run loop for editors (Steinberg::Linux::IRunLoop): file descriptors and timers driven by ppoll.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace TestHost {

class RunLoop : public Steinberg::Linux::IRunLoop
{
public:
	// Made with one reference, its creator's.
	RunLoop () = default;
	virtual ~RunLoop ();

	// Waits at most maxWait for a descriptor or a timer and runs what is due; true when
	// something ran.
	bool iterate (std::chrono::milliseconds maxWait);
	// Runs until the condition holds or the time is up; the condition's last answer.
	bool runUntil (const std::function<bool ()>& condition, std::chrono::milliseconds timeout);
	// Runs everything that comes for this long.
	void runFor (std::chrono::milliseconds duration);

	size_t eventHandlerCount () const { return handlers.size (); }
	// How often the loop has gone to sleep so far.
	size_t sleepCount () const { return sleeps; }
	// The descriptors watched now, and how often a handler has been called for one.
	std::vector<Steinberg::Linux::FileDescriptor> eventDescriptors () const;
	uint64_t eventCalls () const { return numEventCalls; }
	size_t timerCount () const { return timers.size (); }
	Steinberg::uint32 refCount () const { return refs.load (); }
	// A host that turns down every timer, or every event handler, from now on.
	void refuse (bool anyTimer, bool anyEventHandler)
	{
		refuseTimers = anyTimer;
		refuseEventHandlers = anyEventHandler;
	}

	//---IRunLoop
	Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
	                                                    Steinberg::Linux::FileDescriptor fd) override;
	Steinberg::tresult PLUGIN_API unregisterEventHandler (
	    Steinberg::Linux::IEventHandler* handler) override;
	Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
	                                             Steinberg::Linux::TimerInterval milliseconds) override;
	Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return ++refs; }
	Steinberg::uint32 PLUGIN_API release () override;

private:
	using Clock = std::chrono::steady_clock;
	// Waits for a descriptor, the next timer or the deadline, whichever comes first, and
	// runs what is due; true when something ran.
	bool iterateUntil (Clock::time_point deadline);

	struct Handler
	{
		Steinberg::Linux::IEventHandler* handler;
		Steinberg::Linux::FileDescriptor fd;
	};
	struct Timer
	{
		Steinberg::Linux::ITimerHandler* handler;
		std::chrono::milliseconds interval;
		Clock::time_point due;
	};

	std::atomic<Steinberg::uint32> refs {1};
	std::vector<Handler> handlers;
	std::vector<Timer> timers;
	size_t sleeps {0};
	uint64_t numEventCalls = 0;
	bool refuseTimers = false;
	bool refuseEventHandlers = false;
};

} // namespace TestHost
