// The tanh over four float lanes, evaluated over four double lanes: two SSE2 registers, or
// one AVX register where the translation unit is built for AVX2. Included only by the
// kernels' translation units (eqkernel_*.cpp), each of which keeps its own internal copy.
#pragma once

#include "eqkernel.h"
#include "softclip.h"

#include <immintrin.h>

namespace Ardel {
namespace {

using F4 = __m128;

#if defined(__AVX__)
struct D4
{
	__m256d v;
	explicit D4 (__m256d x) : v (x) {}
	explicit D4 (double c) : v (_mm256_set1_pd (c)) {}
};
KOVRA_ALWAYS_INLINE D4 operator+ (D4 a, D4 b) { return D4 (_mm256_add_pd (a.v, b.v)); }
KOVRA_ALWAYS_INLINE D4 operator* (D4 a, D4 b) { return D4 (_mm256_mul_pd (a.v, b.v)); }
KOVRA_ALWAYS_INLINE D4 operator/ (D4 a, D4 b) { return D4 (_mm256_div_pd (a.v, b.v)); }
KOVRA_ALWAYS_INLINE D4 widen (F4 x) { return D4 (_mm256_cvtps_pd (x)); }
KOVRA_ALWAYS_INLINE F4 narrow (D4 x) { return _mm256_cvtpd_ps (x.v); }
#else
struct D4
{
	__m128d lo, hi;
	D4 (__m128d l, __m128d h) : lo (l), hi (h) {}
	explicit D4 (double c) : lo (_mm_set1_pd (c)), hi (lo) {}
};
KOVRA_ALWAYS_INLINE D4 operator+ (D4 a, D4 b) { return D4 (_mm_add_pd (a.lo, b.lo), _mm_add_pd (a.hi, b.hi)); }
KOVRA_ALWAYS_INLINE D4 operator* (D4 a, D4 b) { return D4 (_mm_mul_pd (a.lo, b.lo), _mm_mul_pd (a.hi, b.hi)); }
KOVRA_ALWAYS_INLINE D4 operator/ (D4 a, D4 b) { return D4 (_mm_div_pd (a.lo, b.lo), _mm_div_pd (a.hi, b.hi)); }
KOVRA_ALWAYS_INLINE D4 widen (F4 x) { return D4 (_mm_cvtps_pd (x), _mm_cvtps_pd (_mm_movehl_ps (x, x))); }
KOVRA_ALWAYS_INLINE F4 narrow (D4 x) { return _mm_movelh_ps (_mm_cvtpd_ps (x.lo), _mm_cvtpd_ps (x.hi)); }
#endif

KOVRA_ALWAYS_INLINE F4 tanhLanes (F4 x)
{
	// min and max return their second operand for a NaN, so a NaN stays a NaN.
	x = _mm_min_ps (_mm_set1_ps (kTanhClamp), x);
	x = _mm_max_ps (_mm_set1_ps (-kTanhClamp), x);
	return narrow (tanhRational (widen (x)));
}

KOVRA_ALWAYS_INLINE F4 saturateLanes (F4 x)
{
	return _mm_mul_ps (tanhLanes (_mm_mul_ps (x, _mm_set1_ps (kSaturationDrive))),
	                   _mm_set1_ps (kSaturationLimit));
}

void tanh4 (const float* in, float* out)
{
	_mm_storeu_ps (out, tanhLanes (_mm_loadu_ps (in)));
}

void saturate4 (const float* in, float* out)
{
	_mm_storeu_ps (out, saturateLanes (_mm_loadu_ps (in)));
}

} // namespace
} // namespace Ardel
