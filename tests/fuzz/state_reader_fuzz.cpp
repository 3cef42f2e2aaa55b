// Random bytes into both readers of the state record, checked against a small decoder
// written from the record's rules directly on the bytes.
#include "kovracontroller.h"
#include "kovraprocessor.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Eleven parameter ids, 0 to 10. kDefaults holds, for each id, the position on the 0..64 grid that
// both readers must leave when the record carries no word for it.
constexpr int kIds = 11;
constexpr int kDefaults[kIds] = {32, 0, 64, 32, 32, 32, 32, 32, 32, 32, 32};
// Not on the 65-position grid: a parameter left at it was not touched.
constexpr double kSentinel = 0.3;

// The decoder's prediction. ok says whether the readers must answer kResultOk, present counts the
// position words the bytes hold (at most kIds), and steps holds each present word mapped onto
// 0..64.
struct Expected
{
	bool ok = false;
	int present = 0;
	int steps[kIds] = {};
};

// Reads a little-endian signed 32-bit word, and the caller keeps offset + 4 within the data. Bytes
// 0x40 00 00 00 give 64, and FF FF FF FF give -1.
int32_t wordAt (const uint8_t* data, size_t offset)
{
	uint32_t u = 0;
	for (size_t b = 0; b < 4; ++b)
		u |= static_cast<uint32_t> (data[offset + b]) << (8 * b);
	return static_cast<int32_t> (u);
}

Expected decode (const uint8_t* data, size_t size)
{
	Expected e;
	if (size < 4)
		return e;
	e.ok = true;
	const int32_t version = wordAt (data, 0);
	size_t offset = 4;
	double count = 0;
	if (version >= 2)
	{
		if (size < 8)
			return e;  // the cut count swallowed the rest: nothing present
		count = wordAt (data, 4);
		offset = 8;
	}
	// A trailing partial word is dropped: 50 bytes of a version 2 record leave (50 - 8) / 4 = 10
	// positions.
	e.present = static_cast<int> (std::min<size_t> (kIds, (size - offset) / 4));
	double raw[kIds] = {};
	double largest = 0;
	for (int i = 0; i < e.present; ++i)
	{
		raw[i] = wordAt (data, offset + 4 * static_cast<size_t> (i));
		largest = std::fmax (largest, raw[i]);
	}
	// A count of 1 or less, or no count at all, is inferred from the positions: any value of 9 or
	// above means a 17-position grid, otherwise 9. Negative values never raise largest above 0.
	if (count <= 1)
		count = largest >= 9 ? 17 : 9;
	for (int i = 0; i < e.present; ++i)
	{
		// Clamps into the grid, then scales to 64 steps. With count 9 and raw 5 this gives floor(5
		// * 64 / 8) = 40; with count 17, raw 40 clamps to 16 and gives 64.
		const double p = std::fmin (std::fmax (raw[i], 0.0), count - 1);
		e.steps[i] = static_cast<int> (count == 65 ? p : std::floor (p * 64.0 / (count - 1)));
	}
	return e;
}

// Builds one controller, initializes it once and reuses it for every input without releasing it;
// each input first sets all its parameters to kSentinel.
Ardel::KovraController* controller ()
{
	static Ardel::KovraController* instance = [] {
		auto* c = new Ardel::KovraController ();
		c->initialize (nullptr);
		return c;
	}();
	return instance;
}

[[noreturn]] void fail (const char* what)
{
	fprintf (stderr, "mismatch: %s\n", what);
	abort ();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	const Expected e = decode (data, size);
	std::vector<uint8_t> copy (data, data + size);

	auto* processor = new Ardel::KovraProcessor ();
	{
		MemoryStream stream (copy.data (), static_cast<TSize> (copy.size ()));
		const tresult result = processor->setState (&stream);
		// Acceptance must agree with the decoder, and a refusal must be kResultFalse rather than
		// any other error code.
		if ((result == kResultOk) != e.ok || (result != kResultOk && result != kResultFalse))
			fail ("processor result");
	}
	{
		MemoryStream saved;
		processor->getState (&saved);
		// Two header words and 11 positions, four bytes each: 8 + 44.
		if (saved.getSize () != 52)
			fail ("record size");
		const auto* bytes = reinterpret_cast<const uint8_t*> (saved.getData ());
		if (wordAt (bytes, 0) != 2 || wordAt (bytes, 4) != 65)
			fail ("record header");
		for (int id = 0; id < kIds; ++id)
		{
			const int32_t p = wordAt (bytes, 8 + 4 * static_cast<size_t> (id));
			if (p < 0 || p > 64)
				fail ("processor position out of range");
			const int want = e.ok && id < e.present ? e.steps[id] : kDefaults[id];
			if (p != want)
				fail ("processor position");
		}
	}
	processor->release ();

	Ardel::KovraController* c = controller ();
	for (ParamID id = 0; id < kIds; ++id)
		c->setParamNormalized (id, kSentinel);
	{
		MemoryStream stream (copy.data (), static_cast<TSize> (copy.size ()));
		const tresult result = c->setComponentState (&stream);
		if ((result == kResultOk) != e.ok || (result != kResultOk && result != kResultFalse))
			fail ("controller result");
	}
	for (int id = 0; id < kIds; ++id)
	{
		const double value = c->getParamNormalized (static_cast<ParamID> (id));
		// an absent position takes its default, as in the processor
		const double want = !e.ok ? kSentinel : (id < e.present ? e.steps[id] : kDefaults[id]) / 64.0;
		if (value != want)
			fail ("controller value");
	}
	return 0;
}
