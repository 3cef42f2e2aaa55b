// Both readers of the state record, driven by one table: they must agree on every
// record, a short one included (a position it lacks takes its default in both).
#include "kovracontroller.h"
#include "kovraprocessor.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace KovraTest {
namespace {

using Ardel::kNumEqParams;

// Records every setParamNormalized call on its way to the base.
class RecordingController : public Ardel::KovraController
{
public:
	// Logs each call's id and value in call order and then lets the base store the value. A test
	// can then see exactly which ids setComponentState set, in what order, and to what value.
	tresult PLUGIN_API setParamNormalized (ParamID tag, ParamValue value) override
	{
		calls.emplace_back (tag, value);
		return KovraController::setParamNormalized (tag, value);
	}
	std::vector<std::pair<ParamID, ParamValue>> calls;
};

// values are the record's 32-bit words: the version, then a position count for versions 2 and 3,
// then the positions. byteCount can stop the record inside a word.
struct RecordCase
{
	const char* name;
	std::vector<int32_t> values;
	int32_t byteCount;  // -1: all of values
	std::vector<int32_t> processorSteps;  // empty: unchanged and kResultFalse
	std::vector<double> controllerValues; // for ids 0 .. size - 1 (none: unreadable)
};

// Lets gtest name a case by its name instead of dumping its contents.
void PrintTo (const RecordCase& c, std::ostream* os)
{
	*os << c.name;
}

const std::vector<int32_t> kDefaults (Ardel::kDefaultSteps, Ardel::kDefaultSteps + kNumEqParams);
// The defaults as normalised values: position 32 is 0.5, HPF's 0 is 0.0 and LPF's 64 is 1.0.
const std::vector<double> kDefaultValues {0.5, 0.0, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};

std::vector<double> dividedBy64 (const std::vector<int32_t>& steps)
{
	std::vector<double> values;
	for (int32_t p : steps)
		values.push_back (p / 64.0);
	return values;
}

// A grid of count positions is scaled onto 0..64 by 64/(count - 1), with a half landing on the
// lower position, then clamped. So count 129 takes 127 to 63 and 200 to 64. Version 1 has no
// count, and a count of 1 reads alike: a grid of 9 (times 8), or of 17 (times 4) once some value
// exceeds 8. Missing positions take defaults, and extra words are ignored. A record without a
// whole version word is refused; a negative version reads as all defaults.
std::vector<RecordCase> recordCases ()
{
	const std::vector<int32_t> hexRecord {64, 0, 63, 32, 0, 32, 1, 1, 64, 0, 50};
	return {
	    {"v1_nine_positions", {1, 4, 0, 8, 3, 5, 4, 4, 4, 4, 4, 4}, 48,
	     {32, 0, 64, 24, 40, 32, 32, 32, 32, 32, 32},
	     {0.5, 0.0, 1.0, 0.375, 0.625, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"v1_seventeen_positions", {1, 8, 0, 16, 9, 7, 8, 8, 8, 8, 8, 8}, 48,
	     {32, 0, 64, 36, 28, 32, 32, 32, 32, 32, 32},
	     {0.5, 0.0, 1.0, 0.5625, 0.4375, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"v1_one_nine_makes_seventeen", {1, 4, 0, 8, 4, 4, 4, 4, 4, 4, 4, 9}, 48,
	     {16, 0, 32, 16, 16, 16, 16, 16, 16, 16, 36},
	     {0.25, 0.0, 0.5, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.5625}},
	    {"v2_cut_after_five", {2, 65, 40, 10, 50, 20, 30}, 28,
	     {40, 10, 50, 20, 30, 32, 32, 32, 32, 32, 32},
	     {0.625, 0.15625, 0.78125, 0.3125, 0.46875, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"v2_cut_inside_sixth", {2, 65, 40, 10, 50, 20, 30, 0x7FFF}, 30,
	     {40, 10, 50, 20, 30, 32, 32, 32, 32, 32, 32},
	     {0.625, 0.15625, 0.78125, 0.3125, 0.46875, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"v2_limits_out_of_range", {2, 65, 33, 1, 63, -5, 70, 32, 32, 32, 32, 32, 32}, 52,
	     {33, 1, 63, 0, 64, 32, 32, 32, 32, 32, 32},
	     {0.515625, 0.015625, 0.984375, 0.0, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"v2_129_positions", {2, 129, 128, 1, 127, 64, 0, 65, 2, 3, 200, -1, 100}, 52,
	     hexRecord, dividedBy64 (hexRecord)},
	    {"v3_33_positions", {3, 33, 16, 0, 32, 8, 24, 16, 16, 16, 16, 16, 16}, 52,
	     {32, 0, 64, 16, 48, 32, 32, 32, 32, 32, 32},
	     {0.5, 0.0, 1.0, 0.25, 0.75, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"v2_count_one_infers", {2, 1, 8, 0, 16, 9, 7, 8, 8, 8, 8, 8, 8}, 52,
	     {32, 0, 64, 36, 28, 32, 32, 32, 32, 32, 32},
	     {0.5, 0.0, 1.0, 0.5625, 0.4375, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"negative_version", {-7, 4, 0, 8, 4, 4, 4, 4, 4, 4, 4, 4}, 48, kDefaults,
	     {0.5, 0.0, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"version_2_only", {2}, 4, kDefaults, kDefaultValues},
	    {"version_1_only", {1}, 4, kDefaults, kDefaultValues},
	    {"v2_cut_count", {2, 65}, 6, kDefaults, kDefaultValues},
	    {"empty", {}, 0, {}, {}},
	    {"three_bytes", {2}, 3, {}, {}},
	    {"huge_count_top", {2, 0x7FFFFFFF, 0x7FFFFFFE, 0x3FFFFFFF}, 16,
	     {64, 32, 64, 32, 32, 32, 32, 32, 32, 32, 32}, {1.0, 0.5, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"v2_count_two", {2, 2, 0, 1, 5, -3}, 24,
	     {0, 64, 64, 0, 32, 32, 32, 32, 32, 32, 32}, {0.0, 1.0, 1.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
	    {"trailing_bytes_unread", {2, 65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 60,
	     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, dividedBy64 ({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
	};
}

class StateReadersTest : public ::testing::TestWithParam<RecordCase>
{
};

// The set each processor holds before the record comes: none of its positions is a
// default, so a default in the result can only come from the reader.
const std::vector<int32_t> kEarlier {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// 19/64 is no default and appears in no case's expected values, so an id still holding it was not
// set by the reader.
constexpr double kUntouched = 0.296875;  // position 19

TEST_P (StateReadersTest, ProcessorAndControllerReadAlike)
{
	const RecordCase& c = GetParam ();
	const std::vector<uint8_t> bytes = recordBytes (c.values, c.byteCount);
	const bool readable = !c.processorSteps.empty ();

	IPtr<Ardel::KovraProcessor> processor = owned (new Ardel::KovraProcessor ());
	{
		// Loads kEarlier first as a version-2 record with 65 positions, so an unreadable record
		// can be seen to leave those positions in place.
		std::vector<int32_t> earlier {2, 65};
		earlier.insert (earlier.end (), kEarlier.begin (), kEarlier.end ());
		RecordStream stream (recordBytes (earlier));
		ASSERT_EQ (processor->setState (&stream), kResultOk);
	}
	RecordStream processorStream (bytes);
	EXPECT_EQ (processor->setState (&processorStream), readable ? kResultOk : kResultFalse);
	const std::vector<int32_t> expected = readable ? c.processorSteps : kEarlier;
	// Positions are checked in the saved state before and after a block, and in the engine after
	// it. This shows that a block neither reverts them nor leaves the engine behind.
	EXPECT_EQ (savedPositions (*processor), expected) << "before any block";
	AudioBlock block (2, 2, 0);
	processor->process (block.data);
	EXPECT_EQ (savedPositions (*processor), expected) << "after a block";
	EXPECT_EQ (std::vector<int32_t> (processor->getEngine ().getSteps (), processor->getEngine ().getSteps () + kNumEqParams), expected);

	IPtr<RecordingController> controller = owned (new RecordingController ());
	IPtr<HostContext> host = owned (new HostContext);
	ASSERT_EQ (controller->initialize (host), kResultOk);
	// Every EQ id is moved to kUntouched and the log is then cleared, so only the reader's own
	// calls are counted.
	for (ParamID id = 0; id < static_cast<ParamID> (kNumEqParams); ++id)
		controller->setParamNormalized (id, kUntouched);
	controller->calls.clear ();

	RecordStream controllerStream (bytes);
	EXPECT_EQ (controller->setComponentState (&controllerStream), readable ? kResultOk : kResultFalse);
	// A readable record sets each of the eleven ids once, in id order; an unreadable one sets
	// none.
	ASSERT_EQ (controller->calls.size (), c.controllerValues.size ());
	for (size_t i = 0; i < c.controllerValues.size (); ++i)
	{
		EXPECT_EQ (controller->calls[i].first, i);
		EXPECT_EQ (controller->calls[i].second, c.controllerValues[i]) << "id " << i;
	}
	for (ParamID id = 0; id < static_cast<ParamID> (kNumEqParams); ++id)
	{
		// Ids the reader did not set must still show kUntouched.
		const double want = id < c.controllerValues.size () ? c.controllerValues[id] : kUntouched;
		EXPECT_EQ (controller->getParamNormalized (id), want) << "id " << id;
	}
	// Both set every position, and the same one.
	if (readable)
	{
		// Cross-checks the table itself: each controller value times 64 must equal the processor's
		// position.
		ASSERT_EQ (c.controllerValues.size (), c.processorSteps.size ());
		for (size_t id = 0; id < c.controllerValues.size (); ++id)
			EXPECT_EQ (c.controllerValues[id] * 64.0, c.processorSteps[id]);
	}
	controller->terminate ();
}

INSTANTIATE_TEST_SUITE_P (Records, StateReadersTest, ::testing::ValuesIn (recordCases ()),
                          [] (const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST (StateReaders, NullStreamIsRefusedByBoth)
{
	IPtr<Ardel::KovraProcessor> processor = owned (new Ardel::KovraProcessor ());
	// A null stream is refused by both readers, and the controller sets no parameter.
	EXPECT_EQ (processor->setState (nullptr), kResultFalse);
	IPtr<RecordingController> controller = owned (new RecordingController ());
	IPtr<HostContext> host = owned (new HostContext);
	controller->initialize (host);
	EXPECT_EQ (controller->setComponentState (nullptr), kResultFalse);
	EXPECT_TRUE (controller->calls.empty ());
	controller->terminate ();
}

TEST (StateReaders, ProcessorRecordRestoresTheController)
{
	IPtr<Ardel::KovraProcessor> processor = owned (new Ardel::KovraProcessor ());
	ParameterChanges changes;
	for (int32_t id = 0; id < kNumEqParams; ++id)
		changes.addQueue (static_cast<ParamID> (id), {{0, (64 - id * 6) / 64.0}});
	AudioBlock block (2, 2, 0);
	block.data.inputParameterChanges = &changes;
	processor->process (block.data);

	RecordStream saved;
	processor->getState (&saved);
	// getState leaves the stream at its end; the rewind lets the controller read the record from
	// the version word.
	saved.seek (0, IBStream::kIBSeekSet, nullptr);
	IPtr<RecordingController> controller = owned (new RecordingController ());
	IPtr<HostContext> host = owned (new HostContext);
	controller->initialize (host);
	// The processor's own record, fed to setComponentState, must restore each id to the value the
	// block sent.
	ASSERT_EQ (controller->setComponentState (&saved), kResultOk);
	for (int32_t id = 0; id < kNumEqParams; ++id)
		EXPECT_EQ (controller->getParamNormalized (static_cast<ParamID> (id)), (64 - id * 6) / 64.0);
	controller->terminate ();
}

} // namespace
} // namespace KovraTest
