// Host calls with bad arguments and in bad orders, as a careless or hostile host makes
// them, through the built bundle. Each row is one call (with the arguments that break
// it), the answer it must give and, where a refused call must change nothing, what is
// compared with an instance that was never given the call. Every row runs as a test of
// its own, so an exception or a sanitizer's report in one names that row alone.
#include "hostinstance.h"
#include "hostmodule.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstattributes.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Steinberg;
using TestHost::PluginInstance;
using TestHost::PluginModule;

// make() starts instances at this rate and block size. tone() and sound() assume input buffers of
// at least kBlock samples, which start() allocates from the same value.
constexpr double kRate = 48000.0;
constexpr int32 kBlock = 512;
// Parameter IDs. 11 is also the first of the IDs 11 to 14 that MetersAfterReactivation expects
// among the output changes.
constexpr Vst::ParamID kGain = 0;
constexpr Vst::ParamID kInputMeterL = 11;
// Extreme values passed as indices, knob modes and block sizes.
constexpr int32 kMin = std::numeric_limits<int32>::min ();
constexpr int32 kMax = std::numeric_limits<int32>::max ();
// Fed in as sample rates, parameter values, plain values and text-entry results.
const double kNaN = std::numeric_limits<double>::quiet_NaN ();
const double kInf = std::numeric_limits<double>::infinity ();

#if !defined(__has_feature)
// With __has_feature defined as 0 where the compiler lacks it, the #if below still compiles and
// then relies on __SANITIZE_ADDRESS__ or __SANITIZE_THREAD__ alone.
#define __has_feature(x) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || \
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// AnswersSafely skips rows with zero headroom when this is true.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// What a call gave back: its result and, where it matters, what it wrote.
struct Answer
{
	// The tresult the call returned.
	tresult result;
	// Empty where only the result matters. operator== compares both members, so EXPECT_EQ reports
	// a difference in either one.
	std::string detail;
	bool operator== (const Answer& other) const
	{
		return result == other.result && detail == other.detail;
	}
};

// Found by argument-dependent lookup, so failure messages print an Answer as its result and, when
// there is one, its quoted detail.
void PrintTo (const Answer& a, std::ostream* os)
{
	*os << "result " << a.result;
	if (!a.detail.empty ())
		*os << ", \"" << a.detail << '"';
}

// One answer for several calls that must all answer alike; kInternalError when they differ.
Answer allOf (const std::vector<std::function<tresult ()>>& calls)
{
	// Runs every call once, in order, even after a mismatch, so the side effects of the later
	// calls always happen. The list must not be empty, because seen.front() needs at least one
	// result. Example: results 0, 0, 1 give {kInternalError, "results differ: 0 0 1 "}.
	std::ostringstream results;
	std::vector<tresult> seen;
	for (const auto& call : calls)
	{
		seen.push_back (call ());
		results << seen.back () << ' ';
	}
	for (tresult r : seen)
	{
		if (r != seen.front ())
			return {kInternalError, "results differ: " + results.str ()};
	}
	return {seen.front (), ""};
}

// Wraps each argument in a call that captures the argument and the function by value, then lets
// allOf run them in list order and compare the results.
template <typename T>
Answer forEach (std::initializer_list<T> arguments, const std::function<tresult (T)>& call)
{
	std::vector<std::function<tresult ()>> calls;
	for (T argument : arguments)
		calls.push_back ([=] { return call (argument); });
	return allOf (calls);
}

// The buffer is one char longer than the 128 handed to toAscii and starts zeroed, so it still ends
// in a terminator when all 128 are filled.
std::string ascii (const Vst::TChar* text)
{
	char buffer[129] = {};
	UString (const_cast<Vst::TChar*> (text), 128).toAscii (buffer, 128);
	return buffer;
}

// The process may take only this much more address space while the call runs: so an
// announcement that makes the processor take memory in proportion fails here rather
// than exhaust the machine.
class AddressSpaceLimit
{
public:
	// Sets the soft address-space limit to the process's current size plus the headroom. The first
	// field of /proc/self/statm is that size in pages; for example, 50000 pages of 4096 bytes plus
	// 64 MiB gives a limit of 204800000 + 67108864 bytes. If the file cannot be read, pages stays
	// 0 and the limit is the headroom alone.
	explicit AddressSpaceLimit (size_t headroom)
	{
		getrlimit (RLIMIT_AS, &saved);
		malloc_trim (0); // no free heap to serve a request from, below the limit
		long pages = 0;
		if (FILE* statm = std::fopen ("/proc/self/statm", "r"))
		{
			if (std::fscanf (statm, "%ld", &pages) != 1)
				pages = 0;
			std::fclose (statm);
		}
		rlimit limited = saved;
		// Only rlim_cur is changed; the hard limit stays as saved.
		limited.rlim_cur = static_cast<rlim_t> (pages) * static_cast<rlim_t> (sysconf (_SC_PAGESIZE)) + headroom;
		setrlimit (RLIMIT_AS, &limited);
	}
	// Restores the saved limits, so the limit lasts only for the scope that AnswersSafely opens
	// around the call.
	~AddressSpaceLimit () { setrlimit (RLIMIT_AS, &saved); }

private:
	rlimit saved {};
};

// A stream that takes only a share of each write: none of it, or half.
class StingyStream : public MemoryStream
{
public:
	// percentTaken is a share from 0 to 100 of each write.
	explicit StingyStream (int32 percentTaken) : percent (percentTaken) {}
	// Takes numBytes * percent / 100 bytes. For example, 7 bytes at 50 percent takes 3, and 1 byte
	// at 50 percent takes 0. Any partial write still returns kResultOk, so a caller learns of the
	// shortfall only through numBytesWritten; nothing taken returns kResultFalse.
	tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
	{
		int32 written = 0;
		if (const int32 share = numBytes * percent / 100; share > 0)
			MemoryStream::write (buffer, share, &written);
		if (numBytesWritten)
			*numBytesWritten = written;
		return written > 0 ? kResultOk : kResultFalse;
	}

private:
	int32 percent;
};

// A "TextMessage" whose attribute list is missing.
class MessageWithoutAttributes : public Vst::IMessage
{
public:
	// Counting is a no-op that always returns 1 and never deletes, so NotifyWithoutAttributes can
	// use an instance on the stack. Every interface query is refused.
	FIDString PLUGIN_API getMessageID () override { return "TextMessage"; }
	void PLUGIN_API setMessageID (FIDString) override {}
	Vst::IAttributeList* PLUGIN_API getAttributes () override { return nullptr; }
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};

// Sends the same message to the processor's and the controller's connection points; both must
// answer alike. Relies on both components exposing IConnectionPoint, since neither pointer is
// checked.
Answer notifyBoth (PluginInstance& p, Vst::IMessage* message)
{
	FUnknownPtr<Vst::IConnectionPoint> processor (p.component ());
	FUnknownPtr<Vst::IConnectionPoint> controller (p.controller ());
	return allOf ({[&] { return processor->notify (message); },
	               [&] { return controller->notify (message); }});
}

// Calls setupProcessing directly in realtime mode. PluginInstance's own setup record and buffers
// stay as start() left them.
tresult setup (PluginInstance& p, int32 sampleSize, int32 maxBlock, double rate)
{
	Vst::ProcessSetup s {Vst::kRealtime, sampleSize, maxBlock, rate};
	return p.processor ()->setupProcessing (s);
}

// A fresh, uninitialised object of the factory's first class of the category.
template <typename Interface>
IPtr<Interface> createFresh (IPluginFactory* factory, const char* category)
{
	// Scans the classes in index order and returns the first one in the category, or nullptr when
	// none matches. owned() adopts the reference createInstance hands back; a failed creation
	// leaves object null and gives an empty pointer. The object is not initialised, so the caller
	// must initialize it.
	for (int32 i = 0; i < factory->countClasses (); ++i)
	{
		PClassInfo info;
		if (factory->getClassInfo (i, &info) != kResultOk || std::strcmp (info.category, category) != 0)
			continue;
		Interface* object = nullptr;
		factory->createInstance (info.cid, Interface::iid, reinterpret_cast<void**> (&object));
		return owned (object);
	}
	return nullptr;
}

// What a refused call must leave as it was, compared with a twin that never got it.
using Probe = std::function<std::vector<double> (PluginInstance&)>;

// Writes kBlock samples of a 1 kHz sine at amplitude 0.25 into every input channel. The phase
// index is block * kBlock + i, so block 1 starts at sample 512 and continues block 0's wave
// without a jump.
void tone (PluginInstance& p, int32 block)
{
	for (int32 c = 0; c < p.numInputChannels (); ++c)
		for (int32 i = 0; i < kBlock; ++i)
			p.input (c)[i] = 0.25f * static_cast<float> (std::sin (2.0 * M_PI * 1000.0 * (block * kBlock + i) / kRate));
}

// Four blocks of a tone through a high-pass filter and a boost, which hear the sample
// rate, the filter states and the noise generators; activated as set up when inactive.
std::vector<double> sound (PluginInstance& p)
{
	// SetUp-stage instances are deactivated, so the probe reactivates them through resume(), which
	// keeps the setup that start() made.
	if (!p.isActive ())
	{
		EXPECT_TRUE (p.resume ()) << p.error ();
	}
	// Clearing first keeps earlier queued points out. process() does not empty this queue, so the
	// two points are sent again with each of the four blocks.
	p.inputChanges ().clear ();
	p.inputChanges ().add (1, 0, 0.5);  // HPF at 200 Hz
	p.inputChanges ().add (7, 0, 0.75); // LMF Gain +7.5 dB
	// Only output channel 0 is kept: 4 blocks of 512 give 2048 values for the twin comparison.
	std::vector<double> out;
	for (int32 b = 0; b < 4; ++b)
	{
		tone (p, b);
		p.process (kBlock);
		out.insert (out.end (), p.output (0), p.output (0) + kBlock);
	}
	return out;
}

// The results of getBusArrangement are ignored, so a refused query leaves 0. The values are
// converted to double to fit the Probe type.
std::vector<double> arrangements (PluginInstance& p)
{
	Vst::SpeakerArrangement in = 0, out = 0;
	p.processor ()->getBusArrangement (Vst::kInput, 0, in);
	p.processor ()->getBusArrangement (Vst::kOutput, 0, out);
	return {static_cast<double> (in), static_cast<double> (out)};
}

// The controller's normalised gain, for comparison with the twin after a refused
// setParamNormalized.
std::vector<double> gainValue (PluginInstance& p)
{
	return {p.controller ()->getParamNormalized (kGain)};
}

// A host's connection proxy that has let go of its own reference, so the component holds
// the last one: its disconnect calls the component's disconnect back. It notes whether it
// was destroyed inside that call.
class ReentrantProxy : public Vst::IConnectionPoint
{
public:
	// The flag is held by reference and must outlive the proxy; ReentrantDisconnectDuringTerminate
	// keeps it in a local array that lasts the whole call.
	explicit ReentrantProxy (bool& destroyedInCall) : destroyedInside (destroyedInCall) {}
	// Sets the flag only when the deletion happens while this proxy's own disconnect is still on
	// the stack.
	virtual ~ReentrantProxy ()
	{
		if (inDisconnect)
			destroyedInside = true;
	}

	tresult PLUGIN_API connect (Vst::IConnectionPoint* other) override
	{
		peer = other;
		return kResultOk;
	}
	// The peer is swapped for null before the call back, so when the component's disconnect calls
	// this disconnect again, no peer is found and the recursion stops after one level. If the
	// component drops the last reference during p->disconnect, the destructor runs with
	// inDisconnect still true.
	tresult PLUGIN_API disconnect (Vst::IConnectionPoint* /*other*/) override
	{
		inDisconnect = true;
		if (Vst::IConnectionPoint* p = std::exchange (peer, nullptr))
			p->disconnect (this);
		inDisconnect = false;
		return kResultOk;
	}
	tresult PLUGIN_API notify (Vst::IMessage*) override { return kResultOk; }

	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	// Starts at 1, the creator's reference; release deletes the proxy when the count reaches zero.
	uint32 PLUGIN_API addRef () override { return ++refs; }
	uint32 PLUGIN_API release () override
	{
		const uint32 left = --refs;
		if (left == 0)
			delete this;
		return left;
	}

private:
	bool& destroyedInside;
	bool inDisconnect = false;
	Vst::IConnectionPoint* peer = nullptr;
	uint32 refs = 1;
};

// Writes each value as four bytes, low byte first: 65 becomes 65, 0, 0, 0, and -1 becomes 255,
// 255, 255, 255.
TestHost::Bytes record (const std::vector<int32_t>& values)
{
	TestHost::Bytes bytes;
	for (int32_t v : values)
		for (int shift = 0; shift < 32; shift += 8)
			bytes.push_back (static_cast<uint8_t> (static_cast<uint32_t> (v) >> shift));
	return bytes;
}

// The eleven positions as each component holds them: the processor's record, and the
// controller's parameters on the 65-position grid.
std::string positions (PluginInstance& p)
{
	// Skips the first 8 bytes, the two leading words, and reads each following full 4-byte word
	// low byte first; a shorter tail is ignored. If getState fails, the state is empty and nothing
	// follows "processor". Controller values 0 to 10 are scaled by 64, so a normalised 0.5 prints
	// as 32.
	const TestHost::Bytes state = p.getProcessorState ();
	std::ostringstream s;
	s << "processor";
	for (size_t i = 8; i + 4 <= state.size (); i += 4)
		s << ' ' << (state[i] | state[i + 1] << 8 | state[i + 2] << 16 | state[i + 3] << 24);
	s << ", controller";
	for (Vst::ParamID id = 0; id < 11; ++id)
		s << ' ' << p.controller ()->getParamNormalized (id) * 64.0;
	return s.str ();
}

// Text entry of each text for each parameter: the results must agree; the detail lists
// the positions (or meter values) that came back.
Answer typedValues (PluginInstance& p, std::initializer_list<Vst::ParamID> ids,
                    std::initializer_list<std::string> texts, double scale)
{
	// Makes one call for each (id, text) pair, ids in the outer loop: two ids and four texts give
	// eight calls. Each char of the text becomes one TChar unit, followed by a terminator. The
	// lambdas capture p and values by reference, which is valid because allOf runs them before
	// this function returns.
	std::ostringstream values;
	std::vector<std::function<tresult ()>> calls;
	for (Vst::ParamID id : ids)
		for (const std::string& text : texts)
			calls.push_back ([&, id, text] {
				std::vector<Vst::TChar> units (text.begin (), text.end ());
				units.push_back (0);
				Vst::ParamValue value = -1.0;
				const tresult r = p.controller ()->getParamValueByString (id, units.data (), value);
				// Only accepted entries add a value, so the detail stays empty when every entry is
				// refused. With scale 64, a normalised 1.0 prints as 64.
				if (r == kResultOk)
					values << (values.tellp () > 0 ? " " : "") << value * scale;
				return r;
			});
	Answer a = allOf (calls);
	a.detail += values.str ();
	return a;
}

// make() builds each stage on top of the previous one: Created adds create(), SetUp and Active add
// start() and one tone block, and SetUp then stops.
enum class Stage
{
	Loaded,  // only the module: the call makes its own objects
	Created, // created, initialised and paired
	SetUp,   // set up for 512-sample blocks at 48 kHz, one block processed, deactivated
	Active,  // set up, one block processed, active
};

// A row's headroom equals this by default, meaning no address-space limit. A headroom of 0 puts
// the limit at the process's current size.
constexpr size_t kNoLimit = std::numeric_limits<size_t>::max ();

struct Row
{
	// Used as the test's name, so it must be unique and a valid test name.
	const char* name;
	Stage stage;
	std::function<Answer (PluginInstance&)> call;
	Answer expected;
	// When empty, no twin is built and nothing is compared.
	Probe unchanged = {};
	size_t headroom = kNoLimit; // address space the call may take, when limited
};

// Prints only the name, so the test framework never tries to print the std::function members.
void PrintTo (const Row& row, std::ostream* os)
{
	*os << row.name;
}

// Each row becomes one test of AnswersSafely. Rows with a probe compare the instance with an
// untouched twin after the call, and rows with headroom run the call under AddressSpaceLimit.
const Row kRows[] = {
    // Exceptions that left the call.
    {"ParameterInfoOutsideTheParameters", Stage::Created,
     [] (PluginInstance& p) {
	     // The last call terminates the controller before asking for index 0, so a terminated
	     // controller must also refuse an index that was valid. allOf runs the calls in order,
	     // which keeps that call last. Index 15 is one past the 15 parameters reported in
	     // SecondInitializeWithoutContext.
	     Vst::ParameterInfo info {};
	     auto* c = p.controller ();
	     return allOf ({[&] { return c->getParameterInfo (-1, info); },
	                    [&] { return c->getParameterInfo (15, info); },
	                    [&] { return c->getParameterInfo (kMax, info); },
	                    [&] { return c->getParameterInfo (kMin, info); },
	                    [&] { c->terminate (); return c->getParameterInfo (0, info); }});
     },
     {kInvalidArgument, ""}},
    {"UnitInfoOfTheRootUnit", Stage::Created,
     [] (PluginInstance& p) {
	     FUnknownPtr<Vst::IUnitInfo> units (p.controller ());
	     Vst::UnitInfo info {};
	     // The result of getUnitInfo(0) is returned; the unit count and the fields it wrote go
	     // into the detail.
	     const tresult r = units->getUnitInfo (0, info);
	     std::ostringstream s;
	     s << units->getUnitCount () << " unit: id " << info.id << ", parent " << info.parentUnitId
	       << ", program list " << info.programListId << ", " << ascii (info.name);
	     return Answer {r, s.str ()};
     },
     {kResultOk, "1 unit: id 0, parent -1, program list -1, Root"}},
    {"UnitInfoAtABadIndex", Stage::Created,
     [] (PluginInstance& p) {
	     FUnknownPtr<Vst::IUnitInfo> units (p.controller ());
	     Vst::UnitInfo info {};
	     // With a single unit, index 1 is one past the end. Each of the four indices must give
	     // kInvalidArgument.
	     return forEach<int32> ({1, -1, kMax, kMin}, [&] (int32 i) { return units->getUnitInfo (i, info); });
     },
     {kInvalidArgument, ""}},
    {"ProgramListQueriesWithoutAProgramList", Stage::Created,
     [] (PluginInstance& p) {
	     FUnknownPtr<Vst::IUnitInfo> units (p.controller ());
	     Vst::ProgramListInfo info {};
	     Vst::String128 text {};
	     const Vst::ProgramListID list = Vst::kNoProgramListId; // what the root unit names
	     // All five queries use list index 0 or the no-list id, so each one must refuse.
	     return allOf ({[&] { return units->getProgramListInfo (0, info); },
	                    [&] { return units->getProgramName (list, 0, text); },
	                    [&] { return units->getProgramInfo (list, 0, "Name", text); },
	                    [&] { return units->hasProgramPitchNames (list, 0); },
	                    [&] { return units->getProgramPitchName (list, 0, 60, text); }});
     },
     {kInvalidArgument, ""}},
    {"MeterEntryWithALoneSurrogate", Stage::Created,
     [] (PluginInstance& p) {
	     // A lone high surrogate in front of '1': the entry must be refused as a whole rather than
	     // read as 1.
	     Vst::TChar text[] = {0xD800, '1', 0};
	     Vst::ParamValue value = 0.0;
	     return Answer {p.controller ()->getParamValueByString (kInputMeterL, text, value), ""};
     },
     {kResultFalse, ""}},
    {"AbsurdMaximumBlockSize", Stage::SetUp,
     [] (PluginInstance& p) { return Answer {setup (p, Vst::kSample32, kMax, kRate), ""}; },
     {kResultOk, ""}, {}, 64u << 20},
    {"SetupWithoutTheMemoryItNeeds", Stage::SetUp,
     [] (PluginInstance& p) { return Answer {setup (p, Vst::kSample32, 65536, 96000.0), ""}; },
     {kOutOfMemory, ""}, sound, 0},

    // Memory errors.
    {"MeterTextOfHugeValues", Stage::Created,
     [] (PluginInstance& p) {
	     // Texts are appended in call order. The expected detail shows values outside 0..1
	     // formatted as the nearest end: 1e308 as 1.0000 and -1e308 as 0.0000.
	     std::string texts;
	     std::vector<std::function<tresult ()>> calls;
	     for (double v : {1e308, -1e308, 1e122})
		     calls.push_back ([&, v] {
			     Vst::String128 text {};
			     const tresult r = p.controller ()->getParamStringByValue (kInputMeterL, v, text);
			     texts += (texts.empty () ? "" : " ") + ascii (text);
			     return r;
		     });
	     Answer a = allOf (calls);
	     a.detail += texts;
	     return a;
     },
     {kResultOk, "1.0000 0.0000 1.0000"}},
    {"NotifyWithAnOverlongTextMessage", Stage::Created,
     [] (PluginInstance& p) {
	     // owned adopts the new message's only reference. The 300 units are far more than a
	     // String128 holds, and both components must still answer kResultOk.
	     auto message = owned (new Vst::HostMessage);
	     message->setMessageID ("TextMessage");
	     std::vector<Vst::TChar> text (300, 'a');
	     text.push_back (0);
	     message->getAttributes ()->setString ("Text", text.data ());
	     return notifyBoth (p, message);
     },
     {kResultOk, ""}},
    {"NotifyWithALoneSurrogate", Stage::Created,
     [] (PluginInstance& p) {
	     auto message = owned (new Vst::HostMessage);
	     message->setMessageID ("TextMessage");
	     // 'a' followed by a lone low surrogate: both components must refuse with kResultFalse.
	     const Vst::TChar text[] = {'a', 0xDC00, 0};
	     message->getAttributes ()->setString ("Text", text);
	     return notifyBoth (p, message);
     },
     {kResultFalse, ""}},
    {"NotifyWithoutAttributes", Stage::Created,
     [] (PluginInstance& p) {
	     // Lives on the stack, which works only because its reference counting never deletes.
	     // notify has to cope with getAttributes returning null.
	     MessageWithoutAttributes message;
	     return notifyBoth (p, &message);
     },
     {kResultFalse, ""}},
    {"TextEntryOfANullString", Stage::Created,
     [] (PluginInstance& p) {
	     // Both meter and gain entry are given a null string pointer; the meter must answer
	     // kResultFalse.
	     Vst::ParamValue value = 0.0;
	     return Answer {p.controller ()->getParamValueByString (kInputMeterL, nullptr, value), ""};
     },
     {kResultFalse, ""}},
    {"TextEntryOfAnUnterminatedString", Stage::Created,
     [] (PluginInstance& p) {
	     // Exactly a String128's 128 units on the heap, with no terminator.
	     std::vector<Vst::TChar> text (128, ' ');
	     // Copies the four chars of "0.25" over the first four spaces, leaving 124 trailing spaces
	     // and no terminator. A reader that goes past 128 units leaves the allocation, where a
	     // sanitizer reports it.
	     const char* number = "0.25";
	     std::copy (number, number + 4, text.begin ());
	     // Starting at -1 shows whether an entry left its output unwritten.
	     Vst::ParamValue meter = -1.0, gain = -1.0;
	     const Answer a = allOf (
	         {[&] { return p.controller ()->getParamValueByString (kInputMeterL, text.data (), meter); },
	          [&] { return p.controller ()->getParamValueByString (kGain, text.data (), gain); }});
	     std::ostringstream s;
	     s << meter << ' ' << gain; // the gain's nearest position to 0.25 dB is 0 dB
	     return Answer {a.result, a.detail + s.str ()};
     },
     {kResultOk, "0.25 0.5"}},
    {"QueryInterfaceWithoutAnOutPointer", Stage::Created,
     [] (PluginInstance& p) {
	     // Relies on createView returning a view, because the lambdas call queryInterface on each
	     // object without a null check.
	     IPtr<IPlugView> view = owned (p.controller ()->createView ("editor"));
	     const TUID nothingKnown {};
	     // Each of the three objects gets two queries, both with a null out pointer. All six calls
	     // must give kInvalidArgument.
	     std::vector<std::function<tresult ()>> calls;
	     for (FUnknown* object : {static_cast<FUnknown*> (p.component ()), static_cast<FUnknown*> (p.controller ()),
	                              static_cast<FUnknown*> (view.get ())})
	     {
		     calls.push_back ([=] { return object->queryInterface (FUnknown::iid, nullptr); });
		     // nothingKnown is captured by reference and stays alive until allOf returns.
		     calls.push_back ([=, &nothingKnown] { return object->queryInterface (nothingKnown, nullptr); });
	     }
	     return allOf (calls);
     },
     {kInvalidArgument, ""}},
    {"ReentrantDisconnectDuringTerminate", Stage::Loaded,
     [] (PluginInstance& p) {
	     // The Loaded stage gives only the factory and the host context; this row makes and
	     // initialises its own processor and controller.
	     auto component = createFresh<Vst::IComponent> (p.pluginFactory (), kVstAudioEffectClass);
	     auto controller = createFresh<Vst::IEditController> (p.pluginFactory (), kVstComponentControllerClass);
	     bool destroyedInside[2] = {false, false};
	     std::vector<std::function<tresult ()>> terminates;
	     int i = 0;
	     // The loop handles the component first and the controller second, so the two detail
	     // phrases appear in that order.
	     for (IPluginBase* object : {static_cast<IPluginBase*> (component.get ()), static_cast<IPluginBase*> (controller.get ())})
	     {
		     object->initialize (p.hostContext ());
		     // Queries the object's IConnectionPoint, and the proxy and the object are connected
		     // both ways.
		     FUnknownPtr<Vst::IConnectionPoint> point (object);
		     auto* proxy = new ReentrantProxy (destroyedInside[i++]);
		     proxy->connect (point);
		     point->connect (proxy);
		     proxy->release (); // the plug-in's reference is the last
		     terminates.push_back ([object] { return object->terminate (); });
	     }
	     // Both terminates run only after both objects are connected. Each one must return
	     // kResultOk, and each proxy must still exist when its disconnect returns.
	     Answer a = allOf (terminates);
	     for (bool inside : destroyedInside)
		     a.detail += inside ? "destroyed inside its disconnect; " : "outlived its disconnect; ";
	     return a;
     },
     {kResultOk, "outlived its disconnect; outlived its disconnect; "}},

    // Failures reported as success, and wrong results.
    {"StateOnAStreamThatTakesNoneOrHalf", Stage::Created,
     [] (PluginInstance& p) {
	     // getState has to notice that the stream took none of a write, or only half of one, and
	     // report kResultFalse in both cases.
	     StingyStream none (0), half (50);
	     return allOf ({[&] { return p.component ()->getState (&none); },
	                    [&] { return p.component ()->getState (&half); }});
     },
     {kResultFalse, ""}},
    {"SecondInitializeWithoutContext", Stage::Loaded,
     [] (PluginInstance& p) {
	     auto component = createFresh<Vst::IComponent> (p.pluginFactory (), kVstAudioEffectClass);
	     auto controller = createFresh<Vst::IEditController> (p.pluginFactory (), kVstComponentControllerClass);
	     // The results of the first initializations are ignored; only the second pair is compared.
	     component->initialize (nullptr);
	     controller->initialize (nullptr);
	     // Both repeated initializations must give kResultFalse. The counts read afterwards must
	     // equal those of an object initialised once: 1 input bus, 1 output bus, 15 parameters.
	     Answer a = allOf ({[&] { return component->initialize (nullptr); },
	                        [&] { return controller->initialize (nullptr); }});
	     std::ostringstream s;
	     s << component->getBusCount (Vst::kAudio, Vst::kInput) << " in, "
	       << component->getBusCount (Vst::kAudio, Vst::kOutput) << " out, "
	       << controller->getParameterCount () << " parameters";
	     a.detail += s.str ();
	     // Terminates the controller before the component, the order destroy() uses.
	     controller->terminate ();
	     component->terminate ();
	     return a;
     },
     {kResultFalse, "1 in, 1 out, 15 parameters"}},
    {"SetupWithA64BitSampleSize", Stage::SetUp,
     [] (PluginInstance& p) { return Answer {setup (p, Vst::kSample64, 1024, 96000.0), ""}; },
     {kResultFalse, ""}, sound},
    {"SetupWithAnUnusableSampleRate", Stage::SetUp,
     [] (PluginInstance& p) {
	     // Infinite, huge, tiny, 1 Hz and NaN rates at block size 1024 must each be refused, and
	     // the sound probe must match the twin's, so a refused setup changes nothing in
	     // processing.
	     return forEach<double> ({kInf, 1e300, 1e-300, 1.0, kNaN},
	                             [&] (double rate) { return setup (p, Vst::kSample32, 1024, rate); });
     },
     {kResultFalse, ""}, sound},
    {"SetupWhileActive", Stage::Active,
     [] (PluginInstance& p) { return Answer {setup (p, Vst::kSample32, 1024, 96000.0), ""}; },
     {kResultFalse, ""}, sound},
    {"BusArrangementsWhileActive", Stage::Active,
     [] (PluginInstance& p) {
	     // Asks for mono on both sides while the processor is active; it must refuse and keep the
	     // arrangements the twin reports.
	     Vst::SpeakerArrangement in = Vst::SpeakerArr::kMono, out = Vst::SpeakerArr::kMono;
	     return Answer {p.processor ()->setBusArrangements (&in, 1, &out, 1), ""};
     },
     {kResultFalse, ""}, arrangements},
    {"ProcessA64BitBlock", Stage::Active,
     [] (PluginInstance& p) {
	     // After a 32-bit setup, a 64-bit block must be refused with kInvalidArgument. The fill
	     // values 0.125 and 0.375, and silence flags with both channel bits set, show whether
	     // anything was written.
	     std::vector<std::vector<double>> in (2, std::vector<double> (kBlock, 0.125));
	     std::vector<std::vector<double>> out (2, std::vector<double> (kBlock, 0.375));
	     Vst::Sample64* inPointers[] = {in[0].data (), in[1].data ()};
	     Vst::Sample64* outPointers[] = {out[0].data (), out[1].data ()};
	     Vst::AudioBusBuffers inBus {}, outBus {};
	     inBus.numChannels = outBus.numChannels = 2;
	     inBus.channelBuffers64 = inPointers;
	     outBus.channelBuffers64 = outPointers;
	     outBus.silenceFlags = 3;
	     // Default-constructed, so the fields not set below keep their defaults, with no parameter
	     // queues and no process context.
	     Vst::ProcessData data;
	     data.symbolicSampleSize = Vst::kSample64;
	     data.numSamples = kBlock;
	     data.numInputs = data.numOutputs = 1;
	     data.inputs = &inBus;
	     data.outputs = &outBus;
	     const tresult r = p.processor ()->process (data);
	     const bool untouched = in == std::vector<std::vector<double>> (2, std::vector<double> (kBlock, 0.125)) &&
	                            out == std::vector<std::vector<double>> (2, std::vector<double> (kBlock, 0.375)) &&
	                            outBus.silenceFlags == 3;
	     return Answer {r, untouched ? "buffers untouched" : "buffers written"};
     },
     {kInvalidArgument, "buffers untouched"}},
    {"ParameterValueNaN", Stage::Created,
     [] (PluginInstance& p) { return Answer {p.controller ()->setParamNormalized (kGain, kNaN), ""}; },
     {kInvalidArgument, ""}, gainValue},
    {"KnobModeThatDoesNotExist", Stage::Created,
     [] (PluginInstance& p) {
	     // Relies on the controller exposing IEditController2. Modes -1, 3 and kMax must all give
	     // kResultFalse.
	     FUnknownPtr<Vst::IEditController2> controller (p.controller ());
	     return forEach<int32> ({-1, 3, kMax}, [&] (int32 mode) { return controller->setKnobMode (mode); });
     },
     {kResultFalse, ""}},
    {"MetersAfterReactivation", Stage::Active,
     [] (PluginInstance& p) {
	     // One block of constant 0.5 raises the meters, then stop() and resume() reactivate the
	     // processor before a silent block. process() clears the output changes on each call, so
	     // only the silent block's points are checked, and meters 11 to 14 must all appear among
	     // them.
	     for (int32 c = 0; c < p.numInputChannels (); ++c)
		     std::fill (p.input (c), p.input (c) + kBlock, 0.5f);
	     p.process (kBlock); // the host now shows peaks of 0.5
	     p.stop ();
	     p.resume ();
	     for (int32 c = 0; c < p.numInputChannels (); ++c)
		     std::fill (p.input (c), p.input (c) + kBlock, 0.0f);
	     const tresult r = p.process (kBlock);
	     std::ostringstream sent;
	     for (Vst::ParamID id = 11; id <= 14; ++id)
	     {
		     Vst::ParamValue v;
		     if (p.outputChanges ().lastPoint (id, v))
			     sent << (sent.tellp () > 0 ? " " : "") << id;
	     }
	     return Answer {r, "sent " + sent.str ()};
     },
     {kResultOk, "sent 11 12 13 14"}},
    {"CutRecordReadAlikeByBothComponents", Stage::Created,
     [] (PluginInstance& p) {
	     // Two leading words 2 and 65, then eleven positions of 33, loaded into both components
	     // before the cut record.
	     std::vector<int32_t> every33 {2, 65};
	     every33.insert (every33.end (), 11, 33);
	     p.setProcessorState (record (every33));
	     p.setControllerComponentState (record (every33));
	     // Only two positions after the leading words. Both components must accept it and end up
	     // holding the same eleven values, and the ones the record lacks must not keep the earlier
	     // 33s.
	     const TestHost::Bytes cut = record ({2, 65, 10, 20});
	     Answer a = allOf ({[&] { return p.setProcessorState (cut); },
	                        [&] { return p.setControllerComponentState (cut); }});
	     a.detail += positions (p);
	     return a;
     },
     {kResultOk, "processor 10 20 64 32 32 32 32 32 32 32 32, controller 10 20 64 32 32 32 32 32 32 32 32"}},
    {"InfiniteSampleOnTheInputMeter", Stage::Active,
     [] (PluginInstance& p) {
	     for (int32 c = 0; c < p.numInputChannels (); ++c)
		     std::fill (p.input (c), p.input (c) + kBlock, 0.0f);
	     // Only the first sample of the first block is +inf; the loop zeroes it after the first
	     // process call, so the later blocks are silent.
	     p.input (0)[0] = std::numeric_limits<float>::infinity ();
	     std::vector<Vst::ParamValue> sent;
	     for (int32 b = 0; b < 4; ++b)
	     {
		     p.process (kBlock);
		     p.input (0)[0] = 0.0f;
		     Vst::ParamValue v;
		     if (p.outputChanges ().lastPoint (kInputMeterL, v))
			     sent.push_back (v);
	     }
	     // Needs exactly four meter values, each strictly smaller than the one before and still
	     // above zero.
	     bool falling = sent.size () == 4;
	     for (size_t i = 1; i < sent.size (); ++i)
		     falling = falling && sent[i] < sent[i - 1] && sent[i] > 0.0;
	     // Checks only the first value: whether it was finite or infinite, or whether nothing was
	     // sent at all.
	     std::string detail = sent.empty () ? "nothing sent" : std::isfinite (sent[0]) ? "finite" : "infinite";
	     return Answer {kResultOk, detail + (falling ? ", then falling" : ", then stuck")};
     },
     {kResultOk, "finite, then falling"}},
    {"SteppedEntryWithoutANumber", Stage::Created,
     [] (PluginInstance& p) { return typedValues (p, {kGain, 1}, {"nan", "-nan", "nan(123)", "NAN dB"}, 64.0); },
     {kResultFalse, ""}},
    {"SteppedEntryBeyondTheRange", Stage::Created,
     [] (PluginInstance& p) {
	     // Gain: far above, then far below; HPF the same in Hz.
	     const Answer gain = typedValues (p, {kGain}, {"inf", "1e18 dB", "1e17 dB", "1e31", "-inf", "-1e17"}, 64.0);
	     // HPF text entry with the same kinds of extremes. The expected detail clamps both
	     // parameters to position 64 above the range and 0 below it.
	     const Answer hpf = typedValues (p, {1}, {"inf", "1e17k", "1e31", "-inf", "-1e300"}, 64.0);
	     // When the two results differ, the answer is kInternalError; the two details are joined
	     // with " | ".
	     return Answer {gain.result == hpf.result ? gain.result : kInternalError, gain.detail + " | " + hpf.detail};
     },
     {kResultOk, "64 64 64 64 0 0 | 64 64 64 0 0"}},
    {"MeterEntryWithoutAFiniteNumber", Stage::Created,
     [] (PluginInstance& p) { return typedValues (p, {kInputMeterL, 14}, {"nan", "-nan", "inf", "-inf"}, 1.0); },
     {kResultFalse, ""}},
    {"MeterEntryOutsideZeroToOne", Stage::Created,
     [] (PluginInstance& p) {
	     // A megabyte of ones: the first 128 are read, 1.1e127.
	     return typedValues (p, {kInputMeterL}, {"5", "-1", std::string (1 << 20, '1'), "0.25"}, 1.0);
     },
     {kResultOk, "1 0 1 0.25"}},
    {"PlainAndNormalizedOutsideTheRange", Stage::Created,
     [] (PluginInstance& p) {
	     // Every parameter's plain value is its normalised value, so both lie in 0..1.
	     auto* c = p.controller ();
	     // Counts 15 parameters × 6 values × 2 conversions = 180 results. A NaN result fails both
	     // comparisons, so it counts as outside.
	     int outside = 0;
	     for (Vst::ParamID id = 0; id < 15; ++id)
		     for (double v : {kNaN, kInf, -kInf, 2000.0, -1000.0, 1e308})
			     for (double r : {c->plainParamToNormalized (id, v), c->normalizedParamToPlain (id, v)})
				     outside += !(r >= 0.0 && r <= 1.0);
	     // Values already inside 0..1 must pass through both conversions unchanged.
	     const bool inside = c->plainParamToNormalized (kGain, 0.25) == 0.25 &&
	                         c->normalizedParamToPlain (kInputMeterL, 0.75) == 0.75;
	     return Answer {kResultOk, std::to_string (outside) + " outside 0..1" + (inside ? "" : ", values inside changed")};
     },
     {kResultOk, "0 outside 0..1"}},
    {"ParameterPointNaN", Stage::Active,
     [] (PluginInstance& p) {
	     // The first block sets the gain to position 40 (40/64). The second block queues 0.25 at
	     // offset 0 and then NaN at offset 100.
	     p.inputChanges ().clear ();
	     p.inputChanges ().add (kGain, 0, 40 / 64.0);
	     p.process (kBlock);
	     p.inputChanges ().clear ();
	     p.inputChanges ().add (kGain, 0, 0.25);
	     p.inputChanges ().add (kGain, 100, kNaN); // the last point counts, and is no value
	     const tresult r = p.process (kBlock);
	     p.inputChanges ().clear ();
	     const TestHost::Bytes state = p.getProcessorState ();
	     // 52 bytes are 13 words: two leading words and eleven positions. Byte 8 is the low byte
	     // of the first position, the gain, which must still be 40.
	     return Answer {r, state.size () == 52 ? "gain at " + std::to_string (state[8]) : "no state"};
     },
     {kResultOk, "gain at 40"}},
};

// Loads the module before every test; ASSERT_TRUE stops the test when loading fails.
class HostCall : public ::testing::TestWithParam<Row>
{
protected:
	void SetUp () override { ASSERT_TRUE (module.load ()) << module.error (); }

	// Uses EXPECT rather than ASSERT, so a failing step is reported but the instance is still
	// returned. start() also activates through resume(), and only the SetUp stage stops again
	// after the one processed block.
	std::unique_ptr<PluginInstance> make (Stage stage)
	{
		auto p = std::make_unique<PluginInstance> (module.factory ());
		if (stage == Stage::Loaded)
			return p;
		EXPECT_TRUE (p->create ()) << p->error ();
		if (stage == Stage::SetUp || stage == Stage::Active)
		{
			EXPECT_TRUE (p->start (kRate, kBlock)) << p->error ();
			tone (*p, 0);
			p->process (kBlock);
		}
		if (stage == Stage::SetUp)
			p->stop ();
		return p;
	}

	PluginModule module;
};

TEST_P (HostCall, AnswersSafely)
{
	const Row& row = GetParam ();
	if (row.headroom == 0 && kSanitized)
		GTEST_SKIP () << "a sanitizer's allocator reports running out instead of failing the allocation";
	auto instance = make (row.stage);
	// The twin goes through the same stage steps but never receives the call.
	auto twin = row.unchanged ? make (row.stage) : nullptr;

	Answer answer;
	// The limit covers only row.call; the probes and comparisons run after its scope has restored
	// the saved limits.
	if (row.headroom == kNoLimit)
		answer = row.call (*instance);
	else
	{
		AddressSpaceLimit limit (row.headroom);
		answer = row.call (*instance);
	}
	EXPECT_EQ (answer, row.expected);
	if (row.unchanged)
	{
		EXPECT_EQ (row.unchanged (*instance), row.unchanged (*twin)) << "changed by the call";
	}
}

// Each test is named after its row.
INSTANTIATE_TEST_SUITE_P (Faults, HostCall, ::testing::ValuesIn (kRows),
                          [] (const ::testing::TestParamInfo<Row>& row) { return row.param.name; });

} // namespace
