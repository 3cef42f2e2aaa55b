// Vector code built once per instruction set.
//
// Only plain data crosses this line. The kernels' translation units are compiled with their
// own instruction-set flags and include nothing that defines inline code shared with the
// rest of the program, so no function built for AVX2 can stand in for its baseline twin.
#pragma once

#include "saturation.h"

#include <cstdint>

namespace Ardel {

struct Kernels
{
	void (*tanh4) (const float* in, float* out);
	void (*saturate4) (const float* in, float* out);
};

extern const Kernels kSse2Kernels;
extern const Kernels kAvx2Kernels;
const Kernels& kernelsFor (InstructionSet set);

} // namespace Ardel
