/*
 * Tests KovraController on its own, without a processor. It covers the fifteen parameters,
 * normalised values turned into text and typed text turned back into values on each EQ parameter's
 * 65-position grid, and range limits on the meters. It also covers the initialize and terminate
 * cycle, the controller's empty own state, the editor it offers by name and the interfaces it
 * answers. Each fixture test starts from a freshly initialised controller with a HostContext as
 * host and terminates it afterwards. Positions step by 1/64, so position 37 is 37/64 = 0.578125.
 */
#include "kovracontroller.h"
#include "kovraparams.h"
#include "testsupport.h"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

#include <string>

namespace KovraTest {
namespace {

using Ardel::KovraController;

// Converts at most 128 UTF-16 units into a zeroed buffer, so the result ends at the first NUL. The
// const_cast only meets UString's non-const constructor.
std::string ascii (const String128 text)
{
	char buffer[128] = {};
	UString (const_cast<TChar*> (text), 128).toAscii (buffer, 128);
	return buffer;
}

struct Text
{
	// units is zero-initialised before fromAscii fills it, so the text is NUL-terminated.
	explicit Text (const char* s) { UString (units, 128).fromAscii (s); }
	String128 units {};
};

class ControllerTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		controller = owned (new KovraController ());
		ASSERT_EQ (controller->initialize (host), kResultOk);
	}
	void TearDown () override { controller->terminate (); }

	std::string valueText (ParamID id, ParamValue value)
	{
		String128 text {};
		// EXPECT rather than ASSERT lets the helper go on, so a refused call still returns its
		// empty text for the caller's comparison to show.
		EXPECT_EQ (controller->getParamStringByValue (id, value, text), kResultOk);
		return ascii (text);
	}

	// kResultFalse gives -1.
	ParamValue typed (ParamID id, const char* text)
	{
		Text t (text);
		// -1 lies outside 0..1, so a refused text can never be mistaken for a position.
		ParamValue value = -1.0;
		if (controller->getParamValueByString (id, t.units, value) != kResultOk)
			return -1.0;
		return value;
	}

	IPtr<HostContext> host = owned (new HostContext);
	IPtr<KovraController> controller;
};

struct ParameterRow
{
	const char* title;
	double defaultValue;
	int32 stepCount;
	int32 flags;
};

// Expected info by id. The eleven EQ parameters are automatable with 64 steps, that is 65
// positions. The four meters are read-only and continuous. Defaults sit at the centre position 32
// (0.5), except HPF at its bottom and LPF at its top.
const ParameterRow kRows[] = {
    {"Gain", 0.5, 64, ParameterInfo::kCanAutomate},
    {"HPF", 0.0, 64, ParameterInfo::kCanAutomate},
    {"LPF", 1.0, 64, ParameterInfo::kCanAutomate},
    {"HF Gain", 0.5, 64, ParameterInfo::kCanAutomate},
    {"HF Freq", 0.5, 64, ParameterInfo::kCanAutomate},
    {"HMF Gain", 0.5, 64, ParameterInfo::kCanAutomate},
    {"HMF Freq", 0.5, 64, ParameterInfo::kCanAutomate},
    {"LMF Gain", 0.5, 64, ParameterInfo::kCanAutomate},
    {"LMF Freq", 0.5, 64, ParameterInfo::kCanAutomate},
    {"LF Gain", 0.5, 64, ParameterInfo::kCanAutomate},
    {"LF Freq", 0.5, 64, ParameterInfo::kCanAutomate},
    {"Input Meter L", 0.0, 0, ParameterInfo::kIsReadOnly},
    {"Input Meter R", 0.0, 0, ParameterInfo::kIsReadOnly},
    {"Output Meter L", 0.0, 0, ParameterInfo::kIsReadOnly},
    {"Output Meter R", 0.0, 0, ParameterInfo::kIsReadOnly},
};

TEST_F (ControllerTest, DefinesTheFifteenParametersInIdentifierOrder)
{
	ASSERT_EQ (controller->getParameterCount (), 15);
	for (int32 index = 0; index < 15; ++index)
	{
		const ParameterRow& row = kRows[index];
		ParameterInfo info {};
		ASSERT_EQ (controller->getParameterInfo (index, info), kResultOk);
		EXPECT_EQ (info.id, static_cast<ParamID> (index));
		EXPECT_EQ (ascii (info.title), row.title);
		EXPECT_EQ (ascii (info.shortTitle), "");
		EXPECT_EQ (ascii (info.units), "");
		EXPECT_EQ (info.stepCount, row.stepCount) << row.title;
		EXPECT_EQ (info.defaultNormalizedValue, row.defaultValue) << row.title;
		EXPECT_EQ (info.flags, row.flags) << row.title;
		EXPECT_EQ (info.unitId, kRootUnitId);
		EXPECT_EQ (controller->getParamNormalized (info.id), row.defaultValue) << row.title;
	}
	EXPECT_EQ (controller->getUnitCount (), 1) << "the root unit";
	EXPECT_EQ (controller->getProgramListCount (), 0);
}

TEST_F (ControllerTest, PlainValueIsTheNormalisedValue)
{
	// The plain value is the same number as the normalised value in both directions: 0.3 stays
	// 0.3.
	EXPECT_EQ (controller->normalizedParamToPlain (Ardel::kHfFreqId, 0.3), 0.3);
	EXPECT_EQ (controller->plainParamToNormalized (Ardel::kGainId, 0.7), 0.7);
}

TEST_F (ControllerTest, ValueTextsShowTheNearestPosition)
{
	struct Case
	{
		ParamID id;
		double value;
		const char* text;
	};
	// Gain spans -20 to +20 dB at 0.625 dB per position. At 37/64 it is five positions above
	// centre, 3.125 dB, shown as "+3.1 dB". A value beyond 0..1 takes the nearer end, so LPF at
	// -1.0 shows its bottom, 2.00 kHz, and a band gain at 1.0 reaches +15 dB.
	const Case cases[] = {
	    {Ardel::kGainId, 0.5, "+0.0 dB"},
	    {Ardel::kHpfId, 0.0, "20 Hz"},
	    {Ardel::kLpfId, 1.0, "20.00 kHz"},
	    {Ardel::kHfFreqId, 0.5, "5.74 kHz"},
	    {Ardel::kHmfFreqId, 0.5, "2.00 kHz"},
	    {Ardel::kLmfFreqId, 0.5, "632 Hz"},
	    {Ardel::kLfFreqId, 0.5, "134 Hz"},
	    {Ardel::kHfGainId, 0.5, "+0.0 dB"},
	    {Ardel::kHmfGainId, 0.5, "+0.0 dB"},
	    {Ardel::kLmfGainId, 0.5, "+0.0 dB"},
	    {Ardel::kLfGainId, 0.5, "+0.0 dB"},
	    {Ardel::kHpfId, 1.0, "2.00 kHz"},
	    {Ardel::kLmfFreqId, 0.625, "1.00 kHz"},
	    {Ardel::kHmfFreqId, 0.28125, "989 Hz"},
	    {Ardel::kGainId, 0.5078125, "+0.6 dB"},  // half-way shows the upper position
	    {Ardel::kGainId, 0.0, "-20.0 dB"},
	    {Ardel::kGainId, -0.5, "-20.0 dB"},
	    {Ardel::kGainId, 1.5, "+20.0 dB"},
	    {Ardel::kGainId, 37 / 64.0, "+3.1 dB"},
	    {Ardel::kGainId, 31 / 64.0, "-0.6 dB"},
	    {Ardel::kLfGainId, 1.0, "+15.0 dB"},
	    {Ardel::kLpfId, -1.0, "2.00 kHz"},
	    {Ardel::kHpfId, 54 / 64.0, "974 Hz"},
	    {Ardel::kHfFreqId, 12 / 64.0, "2.48 kHz"},
	};
	for (const Case& c : cases)
		EXPECT_EQ (valueText (c.id, c.value), c.text) << "id " << c.id << " at " << c.value;
	// The current value plays no part.
	controller->setParamNormalized (Ardel::kGainId, 1.0);
	EXPECT_EQ (valueText (Ardel::kGainId, 0.5), "+0.0 dB");
}

TEST_F (ControllerTest, TypedValuesTakeTheNearestPosition)
{
	struct Case
	{
		ParamID id;
		const char* text;
		double value;
	};
	// Typed text is read as a number in the displayed unit and moved to the nearest position: "3"
	// dB is nearest position 37. A tie goes to the lower position on both sides of centre, so
	// -0.3125 dB, midway between positions 31 and 32, gives 31/64. A single k multiplies a
	// frequency by 1000 but is ignored for dB. "1k" on HPF is position 54, 0.84375, the same
	// position as its displayed "974 Hz".
	const Case cases[] = {
	    {Ardel::kGainId, "3", 0.578125},
	    {Ardel::kGainId, "0.3125", 0.5},     // equally near 0 and 0.625 dB: the lower wins
	    {Ardel::kGainId, "-0.3125", 0.484375},
	    {Ardel::kGainId, "25", 1.0},
	    {Ardel::kGainId, "-100", 0.0},
	    {Ardel::kGainId, "3k", 0.578125},    // no multiplier for dB
	    {Ardel::kGainId, "+3.1 dB", 0.578125},
	    {Ardel::kHpfId, "1k", 0.84375},
	    {Ardel::kHpfId, "1 kHz", 0.84375},
	    {Ardel::kHpfId, "974 Hz", 0.84375},
	    {Ardel::kLpfId, "1500", 0.0},
	    {Ardel::kHfFreqId, "2.5k", 0.1875},
	    {Ardel::kHfFreqId, "2.5 K", 0.1875},
	    {Ardel::kLmfFreqId, "1.5 kHz kk", 0.734375},  // one multiplier only: 1500 Hz, position 47
	    {Ardel::kHfFreqId, "1e40", 1.0},     // however far beyond an end, that end
	    {Ardel::kHfFreqId, "-inf", 0.0},
	    {Ardel::kHfFreqId, "nan", -1.0},     // no number
	    {Ardel::kGainId, "abc", -1.0},
	    {Ardel::kGainId, "", -1.0},
	    {Ardel::kHpfId, "k", -1.0},
	};
	for (const Case& c : cases)
		EXPECT_EQ (typed (c.id, c.text), c.value) << "id " << c.id << " '" << c.text << "'";
}

TEST_F (ControllerTest, RefusedTextLeavesTheValueAlone)
{
	ParamValue value = 0.123;
	// A null string and a text without a number both return kResultFalse and leave the output
	// value untouched.
	EXPECT_EQ (controller->getParamValueByString (Ardel::kGainId, nullptr, value), kResultFalse);
	EXPECT_EQ (value, 0.123);
	Text junk ("dB");
	EXPECT_EQ (controller->getParamValueByString (Ardel::kGainId, junk.units, value), kResultFalse);
	EXPECT_EQ (value, 0.123);
	// Not UTF-16 at all: a lone surrogate.
	String128 broken {0xD800, u'3', 0};
	EXPECT_EQ (controller->getParamValueByString (Ardel::kGainId, broken, value), kResultFalse);
	EXPECT_EQ (value, 0.123);
	// Text entry gives a value; it does not set one.
	Text three ("3");
	EXPECT_EQ (controller->getParamValueByString (Ardel::kGainId, three.units, value), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (Ardel::kGainId), 0.5);
}

// Every value text, typed back, gives its own position again.
TEST_F (ControllerTest, EveryValueTextReadsBackToItsPosition)
{
	// Each displayed text must parse back to exactly position/64. Dividing by 64 is exact in
	// binary, so EXPECT_EQ on doubles holds.
	for (ParamID id = 0; id < static_cast<ParamID> (Ardel::kNumEqParams); ++id)
	{
		for (int32 position = 0; position < Ardel::kNumSteps; ++position)
		{
			const double normalized = position / 64.0;
			String128 text {};
			ASSERT_EQ (controller->getParamStringByValue (id, normalized, text), kResultOk);
			ParamValue back = -1.0;
			ASSERT_EQ (controller->getParamValueByString (id, text, back), kResultOk) << ascii (text);
			EXPECT_EQ (back, normalized) << "id " << id << " position " << position << " '" << ascii (text) << "'";
		}
	}
}

TEST_F (ControllerTest, MeterValuesAreKeptWithinRange)
{
	for (ParamID id = Ardel::kInputMeterLId; id <= Ardel::kOutputMeterRId; ++id)
	{
		// Setting a meter outside 0..1 returns kResultOk but stores the clamped value: 1.7 becomes
		// 1.0 and -0.2 becomes 0.0.
		EXPECT_EQ (controller->setParamNormalized (id, 1.7), kResultOk);
		EXPECT_EQ (controller->getParamNormalized (id), 1.0);
		controller->setParamNormalized (id, -0.2);
		EXPECT_EQ (controller->getParamNormalized (id), 0.0);
	}
}

TEST_F (ControllerTest, SecondInitializeIsRefused)
{
	// A second initialize is refused, and the fifteen parameters stay as they were rather than
	// doubling.
	EXPECT_EQ (controller->initialize (host), kResultFalse);
	EXPECT_EQ (controller->getParameterCount (), 15);
}

TEST_F (ControllerTest, TerminateThenInitializeMakesFifteenAgain)
{
	// terminate empties the parameter list, and a new initialize rebuilds it at defaults, so the
	// gain set to 0 here comes back as 0.5.
	controller->setParamNormalized (Ardel::kGainId, 0.0);
	ASSERT_EQ (controller->terminate (), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 0);
	ASSERT_EQ (controller->initialize (host), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 15);
	EXPECT_EQ (controller->getParamNormalized (Ardel::kGainId), 0.5);
}

TEST_F (ControllerTest, OwnStateIsEmpty)
{
	controller->setParamNormalized (Ardel::kHpfId, 0.25);
	RecordStream stream;
	// The controller writes nothing of its own and accepts a null stream. setState reads nothing,
	// so the position stays 0, and changes no parameter, so HPF keeps 0.25. EQ positions arrive
	// through setComponentState instead.
	EXPECT_EQ (controller->getState (&stream), kResultOk);
	EXPECT_EQ (stream.getSize (), 0);
	EXPECT_EQ (controller->getState (nullptr), kResultOk);

	RecordStream bytes (recordBytes ({2, 65, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
	EXPECT_EQ (controller->setState (&bytes), kResultOk);
	EXPECT_EQ (bytes.position (), 0);
	EXPECT_EQ (controller->setState (nullptr), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (Ardel::kHpfId), 0.25);
}

TEST_F (ControllerTest, OffersTheEditorByItsExactNameOnly)
{
	// Only the exact lower-case name "editor" gives a view. A change of case, added spaces, a
	// suffix, an empty string and null all give nullptr.
	for (const char* name : {"Editor", "editor ", "", "editor2"})
		EXPECT_EQ (controller->createView (name), nullptr) << name;
	EXPECT_EQ (controller->createView (nullptr), nullptr);

	// Every request makes a new editor, owned by the caller.
	IPtr<IPlugView> first = owned (controller->createView ("editor"));
	IPtr<IPlugView> second = owned (controller->createView ("editor"));
	ASSERT_NE (first, nullptr);
	ASSERT_NE (second, nullptr);
	EXPECT_NE (first.get (), second.get ());
	EXPECT_EQ (first->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
}

TEST (ControllerObject, AnswersItsInterfaces)
{
	IPtr<FUnknown> object = owned (KovraController::createInstance (nullptr));
	ASSERT_NE (object, nullptr);
	// Each successful queryInterface adds a reference, which the loop releases at once.
	// IAudioProcessor is not among the interfaces the controller answers.
	for (const TUID& iid : {IEditController::iid, IEditController2::iid, IUnitInfo::iid,
	                        IConnectionPoint::iid, IPluginBase::iid})
	{
		void* obj = nullptr;
		EXPECT_EQ (object->queryInterface (iid, &obj), kResultOk);
		ASSERT_NE (obj, nullptr);
		static_cast<FUnknown*> (obj)->release ();
	}
	void* obj = nullptr;
	EXPECT_NE (object->queryInterface (IAudioProcessor::iid, &obj), kResultOk);
}

} // namespace
} // namespace KovraTest
