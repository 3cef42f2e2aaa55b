/*
 * Writes the processor's state as little-endian 32-bit integers and reads such records back,
 * moving positions stored on an older or differently sized grid onto the current one; withDefaults
 * then fills whatever a short record lacked.
 */
#include "processorstate.h"

#include "base/source/fstreamer.h"

#include <algorithm>

namespace Ardel {

using Steinberg::IBStreamer;
using Steinberg::int32;
using Steinberg::int64;

void StateRecord::withDefaults (int32_t* out) const
{
	for (int32_t id = 0; id < kNumEqParams; ++id)
		out[id] = isPresent (id) ? steps[id] : kDefaultSteps[id];
}

bool writeStateRecord (Steinberg::IBStream* stream, const int32_t* steps)
{
	IBStreamer streamer (stream, kLittleEndian);
	if (!streamer.writeInt32 (kStateVersion) || !streamer.writeInt32 (kNumSteps))
		return false;
	for (int32_t id = 0; id < kNumEqParams; ++id)
	{
		if (!streamer.writeInt32 (steps[id]))
			return false;
	}
	return true;
}

bool readStateRecord (Steinberg::IBStream* stream, StateRecord& record)
{
	if (!stream)
		return false;
	IBStreamer streamer (stream, kLittleEndian);

	int32 version = 0;
	if (!streamer.readInt32 (version))
		return false;

	// Version 1 records had no count: their positions follow the version directly.
	int32 numPositions = 0;
	// A version 2 record whose count cannot be read goes on as if it had none, so the grid is
	// guessed from its positions.
	if (version >= 2 && !streamer.readInt32 (numPositions))
		numPositions = 0;

	StateRecord read;
	int32_t numPresent = 0;
	while (numPresent < kNumEqParams)
	{
		int32 position = 0;
		if (!streamer.readInt32 (position))
			break;
		read.steps[numPresent] = position;
		read.presentMask |= 1u << numPresent;
		++numPresent;
	}

	// Without a usable count, the record came from the 9- or the 17-position grid.
	if (numPositions <= 1)
	{
		int32_t largest = 0;
		for (int32_t id = 0; id < numPresent; ++id)
			largest = std::max (largest, read.steps[id]);
		// A count of 0 or 1 would make the divisor below zero; a version 1 record whose largest
		// position is 8 counts as the 9-position grid.
		numPositions = largest >= 9 ? 17 : 9;
	}

	for (int32_t id = 0; id < numPresent; ++id)
	{
		int32_t position = std::clamp<int32_t> (read.steps[id], 0, numPositions - 1);
		if (numPositions != kNumSteps)
			position = static_cast<int32_t> (static_cast<int64> (position) * (kNumSteps - 1) /
			                                 (numPositions - 1));
		read.steps[id] = position;
	}

	record = read;
	return true;
}

} // namespace Ardel
