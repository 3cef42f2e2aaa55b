/*
 * Tests how the processor saves its state to a stream and restores it. A record is a run of
 * little-endian 32-bit values: a version, a count, then the positions, which `savedPositions`
 * checks against the header 2, 65. `restore` and `processChanges` go through the public `setState`
 * and `process` entry points. `getState` results are compared with positions in three places: the
 * engine, the processor and other processors. The last test calls `readStateRecord` directly to
 * check which positions it marks present in cut records.
 */
#include "kovraprocessor.h"
#include "processorstate.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace KovraTest {
namespace {

using Ardel::kNumEqParams;

// The exact bytes a freshly built processor must write; they are compared byte for byte, so any
// change to the default set or its layout shows up here.
const std::vector<uint8_t> kDefaultRecord {
    0x02, 0, 0, 0, 0x41, 0, 0, 0, 0x20, 0, 0, 0, 0x00, 0, 0, 0, 0x40, 0, 0, 0,
    0x20, 0, 0, 0, 0x20, 0, 0, 0, 0x20, 0, 0, 0, 0x20, 0, 0, 0,
    0x20, 0, 0, 0, 0x20, 0, 0, 0, 0x20, 0, 0, 0, 0x20, 0, 0, 0,
};

class ProcessorStateTest : public ::testing::Test
{
protected:
	// Each test gets its own processor; `owned` takes over the reference the processor is created
	// with.
	void SetUp () override { processor = owned (new Ardel::KovraProcessor ()); }

	// A `byteCount` of -1 keeps the whole record, while a smaller count cuts it mid-field; a
	// larger count would pad it with 0xAB bytes.
	tresult restore (const std::vector<int32_t>& values, int32_t byteCount = -1)
	{
		RecordStream stream (recordBytes (values, byteCount));
		return processor->setState (&stream);
	}

	// A zero-sample block with two channels in and out, so it carries only the parameter changes
	// into `process`.
	void processChanges (ParameterChanges& changes)
	{
		AudioBlock block (2, 2, 0);
		block.data.inputParameterChanges = &changes;
		processor->process (block.data);
	}

	IPtr<Ardel::KovraProcessor> processor;
};

TEST_F (ProcessorStateTest, FreshProcessorWritesTheDefaultRecord)
{
	RecordStream stream;
	EXPECT_EQ (processor->getState (&stream), kResultOk);
	EXPECT_EQ (stream.contents (), kDefaultRecord);
}

TEST_F (ProcessorStateTest, NullStreamIsRefusedBothWays)
{
	// A null stream fails in both directions, and the check after it shows the failed calls left
	// the saved set at its defaults.
	EXPECT_EQ (processor->getState (nullptr), kResultFalse);
	EXPECT_EQ (processor->setState (nullptr), kResultFalse);
	RecordStream stream;
	processor->getState (&stream);
	EXPECT_EQ (stream.contents (), kDefaultRecord);
}

TEST_F (ProcessorStateTest, FailedWritesAreReported)
{
	// A limit of 0 refuses every write, so `getState` must fail without any byte reaching the
	// stream.
	LimitedStream refusing (0);
	EXPECT_EQ (processor->getState (&refusing), kResultFalse);
	EXPECT_TRUE (refusing.bytes.empty ());

	// Writing stops at the value the stream cut.
	LimitedStream shortStream (10);
	EXPECT_EQ (processor->getState (&shortStream), kResultFalse);
	EXPECT_EQ (shortStream.bytes, std::vector<uint8_t> (kDefaultRecord.begin (), kDefaultRecord.begin () + 10));

	// A limit equal to the default record's size succeeds, so `getState` writes no more than that
	// record.
	LimitedStream exact (static_cast<int32> (kDefaultRecord.size ()));
	EXPECT_EQ (processor->getState (&exact), kResultOk);
}

TEST_F (ProcessorStateTest, ReadsOnlyUpToTheEleventhPosition)
{
	// Fifteen values: the header, eleven positions and two extras; a final position of 52 (13
	// values × 4 bytes) proves the extras 99 and 98 stay unread.
	std::vector<int32_t> values {2, 65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 98};
	RecordStream stream (recordBytes (values));
	EXPECT_EQ (processor->setState (&stream), kResultOk);
	EXPECT_EQ (stream.position (), 52);
	EXPECT_EQ (savedPositions (*processor), (std::vector<int32_t> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F (ProcessorStateTest, WritesTheSetLastHandedToTheEngine)
{
	ParameterChanges changes;
	// A normalized 0.25 on this one parameter appears as 16 at its place in the saved set, while
	// the others keep their defaults.
	changes.addQueue (Ardel::kHmfFreqId, {{0, 0.25}});
	processChanges (changes);
	EXPECT_EQ (savedPositions (*processor), (std::vector<int32_t> {32, 0, 64, 32, 32, 32, 16, 32, 32, 32, 32}));
}

TEST_F (ProcessorStateTest, SetStateThenGetStateWritesTheRestoredSet)
{
	// A version-3 record comes back under the header 2, 65 with each position doubled, e.g. 16 →
	// 32, 8 → 16, 24 → 48.
	ASSERT_EQ (restore ({3, 33, 16, 0, 32, 8, 24, 16, 16, 16, 16, 16, 16}), kResultOk);
	RecordStream stream;
	processor->getState (&stream);
	EXPECT_EQ (recordValues (stream.contents ()),
	           (std::vector<int32_t> {2, 65, 32, 0, 64, 16, 48, 32, 32, 32, 32, 32, 32}));
}

TEST_F (ProcessorStateTest, RoundTripsToAnotherProcessor)
{
	ParameterChanges changes;
	// Parameter id i gets (5i + 3)/64, e.g. id 2 gets 13/64, and the engine is later expected to
	// hold step 13 for it.
	for (int32_t id = 0; id < kNumEqParams; ++id)
		changes.addQueue (static_cast<ParamID> (id), {{0, (id * 5 + 3) / 64.0}});
	processChanges (changes);

	RecordStream saved;
	processor->getState (&saved);
	// `getState` leaves the stream at its end, so it is rewound before the second processor reads
	// it.
	saved.seek (0, IBStream::kIBSeekSet, nullptr);
	IPtr<Ardel::KovraProcessor> other = owned (new Ardel::KovraProcessor ());
	ASSERT_EQ (other->setState (&saved), kResultOk);
	EXPECT_EQ (savedPositions (*other), savedPositions (*processor));

	// A zero-sample block is enough for the restored set to reach the second processor's engine.
	AudioBlock block (2, 2, 0);
	other->process (block.data);
	for (int32_t id = 0; id < kNumEqParams; ++id)
		EXPECT_EQ (other->getEngine ().getSteps ()[id], id * 5 + 3);
}

// Restored positions are the base that later parameter changes build on.
TEST_F (ProcessorStateTest, LaterChangesApplyOnTopOfTheRestoredSet)
{
	// This change comes before the restore; the expected set shows it does not survive, because
	// the restore resets every position its short record lacks.
	ParameterChanges before;
	before.addQueue (Ardel::kGainId, {{0, 0.0}});
	processChanges (before);

	ASSERT_EQ (restore ({2, 65, 40, 10, 50, 20, 30}), kResultOk);
	ParameterChanges after;
	after.addQueue (Ardel::kLfFreqId, {{0, 1.0}});
	processChanges (after);
	const std::vector<int32_t> expected {40, 10, 50, 20, 30, 32, 32, 32, 32, 32, 64};
	// The engine, the processor's own steps and what `getState` writes must all agree after the
	// later change.
	EXPECT_EQ (std::vector<int32_t> (processor->getEngine ().getSteps (), processor->getEngine ().getSteps () + kNumEqParams), expected);
	EXPECT_EQ (std::vector<int32_t> (processor->getSteps (), processor->getSteps () + kNumEqParams), expected);
	EXPECT_EQ (savedPositions (*processor), expected);
}

TEST_F (ProcessorStateTest, BlockWithoutParameterListStillTakesTheRestoredSet)
{
	ASSERT_EQ (restore ({2, 65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), kResultOk);
	// This block has no parameter-change list at all, yet the restored set must still reach the
	// engine.
	AudioBlock block (2, 2, 16);
	processor->process (block.data);
	EXPECT_EQ (processor->getEngine ().getSteps ()[10], 11);
	EXPECT_EQ (savedPositions (*processor), (std::vector<int32_t> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// A state restored before set-up is in place when the engine is prepared: no glide
// from the old positions in the first blocks.
TEST_F (ProcessorStateTest, StateBeforeSetupIsPreparedDirectly)
{
	const std::vector<int32_t> positions {10, 20, 30, 40, 50, 60, 0, 64, 5, 15, 25};
	std::vector<int32_t> record {2, 65};
	record.insert (record.end (), positions.begin (), positions.end ());
	ASSERT_EQ (restore (record), kResultOk);

	// Realtime, 32-bit samples, at most 256 samples a block, 48 kHz.
	ProcessSetup setup {kRealtime, kSample32, 256, 48000.0};
	processor->setupProcessing (setup);
	EXPECT_EQ (std::vector<int32_t> (processor->getEngine ().getSteps (), processor->getEngine ().getSteps () + kNumEqParams), positions);
	// A reference engine given the same steps before `prepare`: equal smoothed values mean the
	// processor did not glide from its old positions.
	Ardel::EqEngine prepared;
	prepared.applySteps (positions.data ());
	prepared.prepare (256, 48000.0);
	EXPECT_EQ (processor->getEngine ().getSmoothed (), prepared.getSmoothed ());
	EXPECT_EQ (savedPositions (*processor), positions);
}

TEST_F (ProcessorStateTest, UnreadableVersionChangesNothing)
{
	ASSERT_EQ (restore ({2, 65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), kResultOk);
	// With 0, 1 or 3 bytes not even the version field is complete, so `setState` fails and the
	// earlier restored set stays.
	for (int32_t bytes : {0, 1, 3})
		EXPECT_EQ (restore ({2, 65, 0, 0, 0}, bytes), kResultFalse) << bytes;
	EXPECT_EQ (savedPositions (*processor), (std::vector<int32_t> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F (ProcessorStateTest, ShortRecordResetsAbsentPositionsToDefaults)
{
	ASSERT_EQ (restore ({2, 65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), kResultOk);
	// The second record holds only two positions; the others go back to their defaults instead of
	// keeping 3 .. 11.
	ASSERT_EQ (restore ({2, 65, 40, 10}), kResultOk);
	EXPECT_EQ (savedPositions (*processor), (std::vector<int32_t> {40, 10, 64, 32, 32, 32, 32, 32, 32, 32, 32}));
}

TEST (StateRecord, ReaderReportsPresenceAsARunFromTheFirstId)
{
	struct Case
	{
		int32_t bytes;
		uint32_t mask;
	};
	// version, count, then positions 0 .. 10
	const std::vector<int32_t> full {2, 65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
	// A position counts as present only when all four of its bytes arrived after the 8-byte
	// header, e.g. 30 bytes hold (30 − 8) / 4 = 5 whole positions, giving 0x1F; 4, 8 and 11 bytes
	// still read successfully but mark nothing present.
	for (const Case& c : {Case {4, 0x0}, Case {8, 0x0}, Case {11, 0x0}, Case {12, 0x1}, Case {30, 0x1F},
	                      Case {51, 0x3FF}, Case {52, 0x7FF}})
	{
		RecordStream stream (recordBytes (full, c.bytes));
		Ardel::StateRecord record;
		ASSERT_TRUE (Ardel::readStateRecord (&stream, record)) << c.bytes;
		EXPECT_EQ (record.presentMask, c.mask) << c.bytes;
		for (int32_t id = 0; id < kNumEqParams; ++id)
			EXPECT_EQ (record.isPresent (id), ((c.mask >> id) & 1u) != 0);
	}
	// A failed read must leave the record as it was, mask included.
	Ardel::StateRecord untouched;
	untouched.presentMask = 0x5;
	RecordStream empty;
	EXPECT_FALSE (Ardel::readStateRecord (&empty, untouched));
	EXPECT_EQ (untouched.presentMask, 0x5u);
	EXPECT_FALSE (Ardel::readStateRecord (nullptr, untouched));
}

} // namespace
} // namespace KovraTest
