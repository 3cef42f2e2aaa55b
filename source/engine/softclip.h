// The soft clip and the tanh under it, as one sequence of IEEE operations that the scalar
// code and every vector path perform in the same order: the same input gives the same bits
// on every path, every machine and every C library.
//
// Internal to the engine. Everything here has internal linkage on purpose: each translation
// unit that includes it is built for its own instruction set and keeps its own copy.
#pragma once

// Inlined into each kernel: a call would pass the vector types through memory.
#define KOVRA_ALWAYS_INLINE inline __attribute__ ((always_inline))

namespace Ardel {
namespace {

constexpr float kSaturationDrive = 0.3846154f; // 1 / 2.6
constexpr float kSaturationLimit = 2.6f;

// Above 9.0109 tanh rounds to 1 in float; the approximation holds to 9.1.
constexpr float kTanhClamp = 9.1f;

// tanh(x) = x P(x^2) / Q(x^2), minimax in relative error on [0, 9.1]: about 2^-55, below
// the rounding of the double evaluation. Every coefficient is positive, so the sums for
// x^2 >= 0 cancel nothing.
constexpr double kTanhP[8] = {
    1.0,
    0.14868487782590958,
    0.005511265793039122,
    7.64778000713478e-05,
    4.465716662931844e-07,
    1.0636926167989655e-09,
    8.311985954245834e-13,
    9.303123566245251e-17,
};
constexpr double kTanhQ[8] = {
    1.0,
    0.4820182111592426,
    0.032850669512787575,
    0.0007258601180211372,
    6.503376979281491e-06,
    2.4568979619154042e-08,
    3.5074526540196765e-11,
    1.264756473915447e-14,
};

// Estrin's scheme: a short dependency chain for a long one.
template <class D>
KOVRA_ALWAYS_INLINE D estrin7 (const double (&c)[8], D t, D t2, D t4)
{
	const D low = (D (c[0]) + D (c[1]) * t) + (D (c[2]) + D (c[3]) * t) * t2;
	const D high = (D (c[4]) + D (c[5]) * t) + (D (c[6]) + D (c[7]) * t) * t2;
	return low + high * t4;
}

// x already clamped to +-kTanhClamp and widened to double (exactly). D is double or a
// vector of doubles with the same operators.
template <class D>
KOVRA_ALWAYS_INLINE D tanhRational (D x)
{
	const D t = x * x;
	const D t2 = t * t;
	const D t4 = t2 * t2;
	return (x * estrin7 (kTanhP, t, t2, t4)) / estrin7 (kTanhQ, t, t2, t4);
}

} // namespace
} // namespace Ardel
