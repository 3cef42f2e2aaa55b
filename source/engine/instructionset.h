// Which vector path runs the engine's per-sample arithmetic: what this CPU has, and the
// choice. All the paths give the same bits; the choice is one of speed.
#pragma once

#include <cstdint>

namespace Ardel {

enum class InstructionSet : int32_t
{
	kSse2,
	kAvx2,
};

constexpr InstructionSet kInstructionSets[] = {InstructionSet::kSse2, InstructionSet::kAvx2};

// Whether this CPU runs the path.
bool isAvailable (InstructionSet set);
// The fastest available path, detected once.
InstructionSet bestInstructionSet ();

// Four values at once through an available path: the bits of tanhFloat and saturate.
void tanh4 (InstructionSet set, const float* in, float* out);
void saturate4 (InstructionSet set, const float* in, float* out);

} // namespace Ardel
