// The test host's run loop sleeps until the next timer or event, and no longer.
#include "hostrunloop.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace Steinberg;
using namespace std::chrono_literals;

// Gives an interface no-op reference counting and answers no queries, so handlers can live on the
// stack; calls counts callbacks.
template <class Interface>
struct Counting : Interface
{
	int calls = 0;
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};
struct Timer : Counting<Linux::ITimerHandler>
{
	void PLUGIN_API onTimer () override { ++calls; }
};
struct Reader : Counting<Linux::IEventHandler>
{
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor fd) override
	{
		char c;
		// Reading the byte drains the pipe so the descriptor is not ready again; only a successful
		// read counts.
		if (read (fd, &c, 1) == 1)
			++calls;
	}
};

TEST (RunLoop, SleepsUntilTheNextTimerOrTheEnd)
{
	// Created with new and ended with release () rather than delete.
	auto* loop = new TestHost::RunLoop ();
	loop->runFor (100ms);
	EXPECT_EQ (loop->sleepCount (), 1u) << "nothing to do: one sleep to the end";

	Timer timer;
	ASSERT_EQ (loop->registerTimer (&timer, 20), kResultTrue);
	const size_t before = loop->sleepCount ();
	loop->runFor (210ms);
	// 210 ms at a 20 ms period allows about ten ticks; five leaves slack for a slow machine.
	EXPECT_GE (timer.calls, 5);
	// Every wake but the last runs the timer: no spinning before it, no wakes between.
	EXPECT_LE (loop->sleepCount () - before, static_cast<size_t> (timer.calls) + 1);
	loop->unregisterTimer (&timer);
	loop->release ();
}

TEST (RunLoop, AnEventWakesItAtOnce)
{
	auto* loop = new TestHost::RunLoop ();
	int fds[2];
	ASSERT_EQ (pipe (fds), 0);
	Reader reader;
	ASSERT_EQ (loop->registerEventHandler (&reader, fds[0]), kResultTrue);
	ASSERT_EQ (write (fds[1], "x", 1), 1);
	// The byte is already waiting, so the iteration returns long before the 10 s limit after a
	// single sleep.
	EXPECT_TRUE (loop->iterate (10s));
	EXPECT_EQ (reader.calls, 1);
	EXPECT_EQ (loop->sleepCount (), 1u);
	loop->unregisterEventHandler (&reader);
	loop->release ();
	close (fds[0]);
	close (fds[1]);
}

} // namespace
