// Host-side doubles for driving the processor and the controller directly: streams and
// an audio block, beside the test host's own context and parameter change lists.
#pragma once

#include "hostcontext.h"
#include "kovraprocessor.h"
#include "paramchanges.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace KovraTest {

using namespace Steinberg;
using namespace Steinberg::Vst;
using TestHost::HostContext;
using TestHost::ParameterChanges;
using TestHost::ParamValueQueue;

// Objects of the test own their doubles on the stack: counting is not needed.
#define KOVRA_TEST_UNKNOWN                                                              \
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override                 \
	{                                                                                   \
		*obj = nullptr;                                                                 \
		return kNoInterface;                                                            \
	}                                                                                   \
	uint32 PLUGIN_API addRef () override { return 1; }                                  \
	uint32 PLUGIN_API release () override { return 1; }

// A stream that takes or gives at most `limit` bytes in all.
class LimitedStream final : public IBStream
{
public:
	explicit LimitedStream (int32 byteLimit) : limit (byteLimit) {}
	tresult PLUGIN_API read (void*, int32, int32* numBytesRead) override
	{
		if (numBytesRead)
			*numBytesRead = 0;
		return kResultFalse;
	}
	tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
	{
		const int32 n = std::max (0, std::min (numBytes, limit - static_cast<int32> (bytes.size ())));
		const auto* p = static_cast<const uint8_t*> (buffer);
		bytes.insert (bytes.end (), p, p + n);
		if (numBytesWritten)
			*numBytesWritten = n;
		return n == numBytes ? kResultOk : kResultFalse;
	}
	tresult PLUGIN_API seek (int64, int32, int64* result) override
	{
		if (result)
			*result = 0;
		return kResultFalse;
	}
	tresult PLUGIN_API tell (int64* pos) override
	{
		if (pos)
			*pos = static_cast<int64> (bytes.size ());
		return kResultOk;
	}
	KOVRA_TEST_UNKNOWN

	int32 limit;
	std::vector<uint8_t> bytes;
};

// Little-endian record of 32-bit values, optionally cut to a byte count.
inline std::vector<uint8_t> recordBytes (const std::vector<int32_t>& values, int32_t byteCount = -1)
{
	std::vector<uint8_t> bytes;
	for (int32_t v : values)
	{
		const auto u = static_cast<uint32_t> (v);
		for (int shift = 0; shift < 32; shift += 8)
			bytes.push_back (static_cast<uint8_t> (u >> shift));
	}
	if (byteCount >= 0)
		bytes.resize (static_cast<size_t> (byteCount), 0xAB);
	return bytes;
}

// An owning memory stream holding a copy of the bytes, read from the start.
class RecordStream : public MemoryStream
{
public:
	explicit RecordStream (const std::vector<uint8_t>& bytes = {})
	{
		int32 written = 0;
		if (!bytes.empty ())
			write (const_cast<uint8_t*> (bytes.data ()), static_cast<int32> (bytes.size ()), &written);
		seek (0, kIBSeekSet, nullptr);
	}
	std::vector<uint8_t> contents () const
	{
		const auto* p = reinterpret_cast<const uint8_t*> (getData ());
		return std::vector<uint8_t> (p, p + getSize ());
	}
	int64 position ()
	{
		int64 pos = 0;
		tell (&pos);
		return pos;
	}
};

// The 32-bit values of a record; a cut trailing field is dropped.
inline std::vector<int32_t> recordValues (const std::vector<uint8_t>& bytes)
{
	std::vector<int32_t> values;
	for (size_t i = 0; i + 4 <= bytes.size (); i += 4)
	{
		uint32_t u = 0;
		for (size_t b = 0; b < 4; ++b)
			u |= static_cast<uint32_t> (bytes[i + b]) << (8 * b);
		values.push_back (static_cast<int32_t> (u));
	}
	return values;
}

// One block of audio for one input bus and one output bus.
struct AudioBlock
{
	AudioBlock (int32 inChannels, int32 outChannels, int32 numSamples, float outFill = 0.0f)
	: in (static_cast<size_t> (std::max (inChannels, 0)), std::vector<float> (static_cast<size_t> (std::max (numSamples, 0)), 0.0f))
	, out (static_cast<size_t> (std::max (outChannels, 0)), std::vector<float> (static_cast<size_t> (std::max (numSamples, 0)), outFill))
	{
		for (auto& channel : in)
			inPointers.push_back (channel.data ());
		for (auto& channel : out)
			outPointers.push_back (channel.data ());
		inBus.numChannels = inChannels;
		inBus.channelBuffers32 = inPointers.data ();
		outBus.numChannels = outChannels;
		outBus.channelBuffers32 = outPointers.data ();
		outBus.silenceFlags = 0xFF;
		data.numSamples = numSamples;
		data.numInputs = 1;
		data.numOutputs = 1;
		data.inputs = &inBus;
		data.outputs = &outBus;
	}
	AudioBlock (const AudioBlock&) = delete;

	// Copies into the channel's own buffer, which the bus points at.
	void setIn (size_t channel, const std::vector<float>& samples)
	{
		std::copy_n (samples.begin (), std::min (samples.size (), in[channel].size ()), in[channel].begin ());
	}

	std::vector<std::vector<float>> in;
	std::vector<std::vector<float>> out;
	std::vector<float*> inPointers;
	std::vector<float*> outPointers;
	AudioBusBuffers inBus;
	AudioBusBuffers outBus;
	ProcessData data;
};

// The positions a processor's getState writes.
inline std::vector<int32_t> savedPositions (Ardel::KovraProcessor& processor)
{
	RecordStream stream;
	processor.getState (&stream);
	auto values = recordValues (stream.contents ());
	if (values.size () != 13 || values[0] != 2 || values[1] != 65)
		return {};
	return std::vector<int32_t> (values.begin () + 2, values.end ());
}

} // namespace KovraTest
