// The kernels built for AVX2 (without FMA, which would round differently): used only where
// the CPU reports AVX2.
#include "eqkernelimpl.h"

#if !defined(__AVX2__) || defined(__FMA__)
#error "build this file with -mavx2 and without -mfma"
#endif

namespace Ardel {

const Kernels kAvx2Kernels {&runSubBlock, &tanh4, &saturate4};

} // namespace Ardel
