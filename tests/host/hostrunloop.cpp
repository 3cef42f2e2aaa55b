// The host's run loop for editors.
#include "hostrunloop.h"

#include <algorithm>
#include <poll.h>
#include <time.h>

namespace TestHost {

using namespace Steinberg;

RunLoop::~RunLoop ()
{
	// Drops the references taken at registration for handlers and timers still registered.
	for (auto& h : handlers)
		h.handler->release ();
	for (auto& t : timers)
		t.handler->release ();
}

tresult PLUGIN_API RunLoop::registerEventHandler (Linux::IEventHandler* handler,
                                                  Linux::FileDescriptor fd)
{
	if (!handler || fd < 0)
		return kInvalidArgument;
	if (refuseEventHandlers)
		return kResultFalse;
	// A handler that is already registered is refused, even with another descriptor, since removal
	// and lookup match on the handler.
	for (auto& h : handlers)
		if (h.handler == handler)
			return kResultFalse;
	handler->addRef ();
	handlers.push_back ({handler, fd});
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
	auto it = std::find_if (handlers.begin (), handlers.end (),
	                        [&] (const Handler& h) { return h.handler == handler; });
	if (it == handlers.end ())
		return kResultFalse;
	handlers.erase (it);
	handler->release ();
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::registerTimer (Linux::ITimerHandler* handler,
                                           Linux::TimerInterval milliseconds)
{
	if (!handler || milliseconds == 0)
		return kInvalidArgument;
	if (refuseTimers)
		return kResultFalse;
	for (auto& t : timers)
		if (t.handler == handler)
			return kResultFalse;
	handler->addRef ();
	// The first call comes one interval after registration: a 50 ms timer registered at t is due
	// at t + 50 ms.
	auto interval = std::chrono::milliseconds (milliseconds);
	timers.push_back ({handler, interval, Clock::now () + interval});
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
	auto it = std::find_if (timers.begin (), timers.end (),
	                        [&] (const Timer& t) { return t.handler == handler; });
	if (it == timers.end ())
		return kResultFalse;
	timers.erase (it);
	handler->release ();
	return kResultTrue;
}

std::vector<Linux::FileDescriptor> RunLoop::eventDescriptors () const
{
	std::vector<Linux::FileDescriptor> fds;
	for (auto& h : handlers)
		fds.push_back (h.fd);
	return fds;
}

bool RunLoop::iterate (std::chrono::milliseconds maxWait)
{
	return iterateUntil (Clock::now () + maxWait);
}

bool RunLoop::iterateUntil (Clock::time_point deadline)
{
	// Sleeps the whole way to the deadline or the next timer, to the nanosecond: a wait
	// rounded down to whole milliseconds would wake early and spin before every timer.
	auto wake = deadline;
	for (auto& t : timers)
		wake = std::min (wake, t.due);
	// The wait is clamped at zero, so an overdue timer gives a poll that does not block.
	const auto wait = std::max (Clock::duration::zero (), wake - Clock::now ());
	// The wait is split for timespec: 1.25 s becomes 1 s and 250000000 ns.
	const auto seconds = std::chrono::duration_cast<std::chrono::seconds> (wait);
	const timespec timeout {static_cast<time_t> (seconds.count ()),
	                        static_cast<long> (std::chrono::nanoseconds (wait - seconds).count ())};
	std::vector<pollfd> fds;
	for (auto& h : handlers)
		fds.push_back ({h.fd, POLLIN, 0});
	++sleeps;
	// With no handlers the descriptor set is empty and ppoll only sleeps for the timeout.
	int ready = ppoll (fds.data (), static_cast<nfds_t> (fds.size ()), &timeout, nullptr);
	bool ran = false;
	if (ready > 0)
	{
		for (auto& p : fds)
		{
			// POLLHUP and POLLERR are passed on too, so a handler learns of a closed or failed
			// descriptor.
			if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
				continue;
			// the handler may unregister itself or others: look it up again
			auto it = std::find_if (handlers.begin (), handlers.end (),
			                        [&] (const Handler& h) { return h.fd == p.fd; });
			if (it == handlers.end ())
				continue;
			auto* handler = it->handler;
			// The extra reference keeps the handler alive if it unregisters itself inside
			// onFDIsSet.
			handler->addRef ();
			++numEventCalls;
			handler->onFDIsSet (p.fd);
			handler->release ();
			ran = true;
		}
	}
	const auto now = Clock::now ();
	std::vector<Linux::ITimerHandler*> due;
	// Due timers are collected first and rescheduled from now, not from their old due time, so a
	// late pass fires each timer once. A 50 ms timer checked 20 ms late fires once and is next due
	// 50 ms from now.
	for (auto& t : timers)
		if (t.due <= now)
		{
			due.push_back (t.handler);
			t.due = now + t.interval;
		}
	for (auto* handler : due)
	{
		// A timer unregistered by an earlier callback in this pass is skipped, since its reference
		// is gone.
		if (std::none_of (timers.begin (), timers.end (),
		                  [&] (const Timer& t) { return t.handler == handler; }))
			continue;
		// The reference held across onTimer lets the handler unregister itself safely during the
		// call.
		handler->addRef ();
		handler->onTimer ();
		handler->release ();
		ran = true;
	}
	return ran;
}

bool RunLoop::runUntil (const std::function<bool ()>& condition, std::chrono::milliseconds timeout)
{
	// The condition may hang on something outside the loop (what the X server shows), so
	// it is looked at again every few milliseconds even when nothing comes.
	constexpr auto kLookAgain = std::chrono::milliseconds (10);
	const auto end = Clock::now () + timeout;
	while (!condition ())
	{
		const auto now = Clock::now ();
		// At the timeout the condition is asked once more, so a change made by the last pass still
		// counts.
		if (now >= end)
			return condition ();
		// Each pass sleeps at most 10 ms and never past the end.
		iterateUntil (std::min (end, now + kLookAgain));
	}
	return true;
}

void RunLoop::runFor (std::chrono::milliseconds duration)
{
	const auto end = Clock::now () + duration;
	// This repeats because iterateUntil returns early whenever a descriptor becomes ready.
	while (Clock::now () < end)
		iterateUntil (end);
}

tresult PLUGIN_API RunLoop::queryInterface (const TUID queriedIid, void** obj)
{
	if (FUnknownPrivate::iidEqual (queriedIid, Linux::IRunLoop::iid) ||
	    FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid))
	{
		addRef ();
		*obj = static_cast<Linux::IRunLoop*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API RunLoop::release ()
{
	uint32 r = --refs;
	if (r == 0)
		delete this;
	return r;
}

} // namespace TestHost
