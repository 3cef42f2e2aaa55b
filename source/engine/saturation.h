// The engine's soft clip, tanh(x * drive) * limit, on our own single-precision tanh: the
// same bits on every instruction-set path, machine and C library, and correctly rounded for
// every one of the 2^32 floats (tests/engine/tanh_exhaustive checks them all).
#pragma once

#include <cstdint>

namespace Ardel {

// The vector paths of the per-sample arithmetic; all of them give the same bits.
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

float tanhFloat (float x);
float saturate (float x);

// Four values at once through an available path: the bits of the scalar functions.
void tanh4 (InstructionSet set, const float* in, float* out);
void saturate4 (InstructionSet set, const float* in, float* out);

} // namespace Ardel
