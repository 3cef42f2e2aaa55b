// The processor's state record: thirteen little-endian 32-bit integers (version, number
// of positions, the eleven positions in identifier order). The processor writes it; the
// one reader serves the processor and the controller alike, so the two agree on every
// record.
#pragma once

#include "kovraparams.h"

#include "pluginterfaces/base/ibstream.h"

#include <cstdint>

namespace Ardel {

// Version of the state record the processor writes.
constexpr int32_t kStateVersion = 2;

// What a record held, already converted to the 65-position grid.
struct StateRecord
{
	// Positions 0 to 64; meaningful only where present.
	int32_t steps[kNumEqParams] = {};
	// Bit id is set when the record held that position whole. A record is read up to
	// its first failed read, so the set bits always form a run from id 0.
	uint32_t presentMask = 0;

	bool isPresent (int32_t id) const { return id >= 0 && id < kNumEqParams && (presentMask >> id) & 1u; }
	// The positions with each absent one at its default.
	void withDefaults (int32_t* out) const;
};

// Writes version, 65 and the positions; false, and nothing more written, at the first
// value the stream does not take whole.
bool writeStateRecord (Steinberg::IBStream* stream, const int32_t* steps);

// False for a null stream or an unreadable version; nothing is reported in that case.
// Every later failure ends the record early and still gives true.
bool readStateRecord (Steinberg::IBStream* stream, StateRecord& record);

} // namespace Ardel
