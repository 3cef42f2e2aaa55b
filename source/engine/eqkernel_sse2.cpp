// The baseline kernels: SSE2, which every x86-64 CPU has.
#include "eqkernelimpl.h"

namespace Ardel {

const Kernels kSse2Kernels {&runSubBlock, &tanh4, &saturate4};

} // namespace Ardel
