// One thread processes blocks with parameter changes while another restores and saves
// the state: every saved record must be one whole set, never a mix of two.
#include "kovraprocessor.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifndef KOVRA_HANDOVER_SUITE
#define KOVRA_HANDOVER_SUITE HandOver
#endif

namespace KovraTest {
namespace {

using Ardel::kNumEqParams;

// Both threads only ever write sets whose eleven positions are equal, so a torn set
// shows as unequal positions. Blocks use 0 .. 31, states 32 .. 64, so a set can also
// be told apart by its origin.
TEST (KOVRA_HANDOVER_SUITE, SavedSetsAreNeverTorn)
{
	IPtr<Ardel::KovraProcessor> processor = owned (new Ardel::KovraProcessor ());
	IPtr<HostContext> host = owned (new HostContext);
	ASSERT_EQ (processor->initialize (host), kResultOk);
	ProcessSetup setup {kRealtime, kSample32, 32, 48000.0};
	processor->setupProcessing (setup);
	processor->setActive (true);

	constexpr int32_t kBlocks = 20000;
	std::atomic<int32_t> blocksStarted {0};
	std::atomic<int32_t> blocksFinished {0};
	std::atomic<bool> audioDone {false};

	std::thread audio ([&] {
		AudioBlock block (2, 2, 32);
		ParameterChanges changes;
		ParameterChanges out;
		for (int32_t b = 0; b < kBlocks; ++b)
		{
			changes.clear ();
			const double value = (b % 32) / 64.0;
			for (int32_t id = 0; id < kNumEqParams; ++id)
				changes.addQueue (static_cast<ParamID> (id), {{0, value}});
			block.data.inputParameterChanges = (b % 3 == 2) ? nullptr : &changes;
			block.data.outputParameterChanges = &out;
			blocksStarted.fetch_add (1);
			processor->process (block.data);
			blocksFinished.fetch_add (1);
			out.clear ();
			// Like a host's callback cadence: gaps in which a restore meets no block.
			if (b % 8 == 7)
				std::this_thread::sleep_for (std::chrono::microseconds (20));
		}
		audioDone.store (true);
	});

	int32_t saves = 0, torn = 0, wrongRestore = 0, checkedRestores = 0;
	for (int32_t round = 0; !audioDone.load () || round < 100; ++round)
	{
		const int32_t restored = 32 + round % 33;
		const std::vector<int32_t> values (kNumEqParams, restored);
		std::vector<int32_t> record {2, 65};
		record.insert (record.end (), values.begin (), values.end ());

		// No block between: none running at the start, none started until the end.
		const int32_t started = blocksStarted.load ();
		const bool idle = blocksFinished.load () == started;
		RecordStream in (recordBytes (record));
		ASSERT_EQ (processor->setState (&in), kResultOk);
		const std::vector<int32_t> saved = savedPositions (*processor);
		const bool noBlockBetween = idle && blocksStarted.load () == started;
		++saves;

		ASSERT_EQ (saved.size (), static_cast<size_t> (kNumEqParams));
		for (int32_t p : saved)
			if (p != saved[0] || p < 0 || p > 64)
				++torn;
		if (noBlockBetween)
		{
			++checkedRestores;
			if (saved != values)
				++wrongRestore;
		}
		// Also save while blocks run on their own.
		const std::vector<int32_t> plain = savedPositions (*processor);
		for (int32_t p : plain)
			if (p != plain[0])
				++torn;
	}
	audio.join ();

	EXPECT_EQ (torn, 0) << "of " << saves << " saves";
	EXPECT_EQ (wrongRestore, 0) << "of " << checkedRestores << " saves right after a restore";
	EXPECT_GT (saves, 0);

	// With the audio thread stopped the last restore is what the next block starts from.
	const std::vector<int32_t> last = savedPositions (*processor);
	AudioBlock block (2, 2, 32);
	processor->process (block.data);
	EXPECT_EQ (savedPositions (*processor), last);
}

} // namespace
} // namespace KovraTest
