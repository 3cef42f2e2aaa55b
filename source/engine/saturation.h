// The engine's soft clip, tanh(x * drive) * limit, on our own single-precision tanh: the
// same bits on every instruction-set path, machine and C library, and correctly rounded for
// every one of the 2^32 floats (tests/engine/tanh_exhaustive checks them all).
#pragma once

namespace Ardel {

float tanhFloat (float x);
float saturate (float x);

} // namespace Ardel
