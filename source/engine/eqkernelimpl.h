// The per-sample arithmetic of one sub-block over four float lanes, with the tanh over
// four double lanes: two SSE2 registers, or one AVX register where the translation unit is
// built for AVX2. Included only by the kernels' translation units (eqkernel_*.cpp), each of
// which keeps its own internal copy.
//
// A stage works on the lanes left band, left low, right band, right low; a channel pair
// travels as left, right, left, right, so every lane always holds a value of the signal.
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

KOVRA_ALWAYS_INLINE __m128i xorshift (__m128i s)
{
	s = _mm_xor_si128 (s, _mm_slli_epi32 (s, 13));
	s = _mm_xor_si128 (s, _mm_srli_epi32 (s, 17));
	return _mm_xor_si128 (s, _mm_slli_epi32 (s, 5));
}

// A pair of floats stored as one double: loaded into both halves of a register.
KOVRA_ALWAYS_INLINE F4 loadPair (const double* p)
{
	return _mm_castpd_ps (_mm_load1_pd (p));
}

KOVRA_ALWAYS_INLINE F4 mask (bool a, bool b, bool c, bool d)
{
	return _mm_castsi128_ps (_mm_set_epi32 (d ? -1 : 0, c ? -1 : 0, b ? -1 : 0, a ? -1 : 0));
}

// One sample through the stages of both channels. x: the stage inputs after crosstalk;
// s: the integrator states. Returns the stage outputs and updates s.
KOVRA_ALWAYS_INLINE F4 tickLanes (const KernelStage& st, F4 x, F4& s)
{
	const F4 ic2 = _mm_shuffle_ps (s, s, _MM_SHUFFLE (3, 1, 3, 1));
	const F4 d = _mm_sub_ps (x, ic2);
	const F4 dd = _mm_unpacklo_ps (d, d);
	const F4 ic1 = _mm_shuffle_ps (s, s, _MM_SHUFFLE (2, 2, 0, 0));
	// band = (a2 d) + (a1 ic1); low = (a3 d) + ((a2 ic1) + ic2). The band lanes add -0,
	// which leaves every value as it is, -0 included.
	const F4 lowState = _mm_or_ps (_mm_and_ps (s, mask (false, true, false, true)),
	                               _mm_set_ps (0.0f, -0.0f, 0.0f, -0.0f));
	const F4 v = _mm_add_ps (_mm_mul_ps (_mm_load_ps (st.dWeights), dd),
	                         _mm_add_ps (_mm_mul_ps (_mm_load_ps (st.icWeights), ic1), lowState));
	const F4 sat = saturateLanes (v);
	s = _mm_sub_ps (_mm_mul_ps (_mm_set1_ps (2.0f), sat), s);
	// ((m0 x) + (m1 band)) + (m2 low)
	const F4 w = _mm_mul_ps (_mm_load_ps (st.outWeights), sat);
	const F4 band = _mm_shuffle_ps (w, w, _MM_SHUFFLE (2, 0, 2, 0));
	const F4 low = _mm_shuffle_ps (w, w, _MM_SHUFFLE (3, 1, 3, 1));
	return _mm_add_ps (_mm_add_ps (_mm_mul_ps (_mm_load_ps (st.m0), x), band), low);
}

void runSubBlock (KernelState& ks, const SubBlock& sb)
{
	const int32_t n = sb.length;

	// The noise does not depend on the signal: all twelve generators for the sub-block.
	double noise[kKernelMaxLength][kKernelStages];
	{
		__m128i s0 = _mm_load_si128 (reinterpret_cast<const __m128i*> (ks.noise));
		__m128i s1 = _mm_load_si128 (reinterpret_cast<const __m128i*> (ks.noise + 4));
		__m128i s2 = _mm_load_si128 (reinterpret_cast<const __m128i*> (ks.noise + 8));
		const F4 gain = _mm_set1_ps (kNoiseGain);
		for (int32_t i = 0; i < n; ++i)
		{
			s0 = xorshift (s0);
			s1 = xorshift (s1);
			s2 = xorshift (s2);
			_mm_storeu_pd (noise[i], _mm_castps_pd (_mm_mul_ps (_mm_cvtepi32_ps (s0), gain)));
			_mm_storeu_pd (noise[i] + 2, _mm_castps_pd (_mm_mul_ps (_mm_cvtepi32_ps (s1), gain)));
			_mm_storeu_pd (noise[i] + 4, _mm_castps_pd (_mm_mul_ps (_mm_cvtepi32_ps (s2), gain)));
		}
		_mm_store_si128 (reinterpret_cast<__m128i*> (ks.noise), s0);
		_mm_store_si128 (reinterpret_cast<__m128i*> (ks.noise + 4), s1);
		_mm_store_si128 (reinterpret_cast<__m128i*> (ks.noise + 8), s2);
	}

	F4 state[kKernelStages];
	for (int32_t k = 0; k < kKernelStages; ++k)
		state[k] = _mm_load_ps (ks.stages[k].state);
	const F4 crosstalk = _mm_set1_ps (kCrosstalk);

	float gain = ks.gain;
	float scaled[2 * kKernelMaxLength + 2];
	double input[kKernelMaxLength + 1];
	for (int32_t begin = 0; begin < n; begin += sb.readAhead)
	{
		const int32_t end = begin + sb.readAhead < n ? begin + sb.readAhead : n;

		// Gain ramp and input saturation, two samples to a four-lane call. Every input of
		// these samples is read here, before any of their outputs is written.
		for (int32_t i = begin; i < end; ++i)
		{
			gain = ((sb.gainTarget - gain) * sb.gainAlpha) + gain;
			float l = sb.inL[i];
			float r = sb.inR[i];
			// One NaN would poison every integrator for good; silence it at the door.
			if (l != l)
				l = 0.0f;
			if (r != r)
				r = 0.0f;
			scaled[2 * i] = l * gain;
			scaled[2 * i + 1] = r * gain;
		}
		scaled[2 * end] = 0.0f;
		scaled[2 * end + 1] = 0.0f;
		for (int32_t i = begin; i < end; i += 2)
			_mm_storeu_pd (input + i, _mm_castps_pd (saturateLanes (_mm_loadu_ps (scaled + 2 * i))));

		for (int32_t i = begin; i < end; ++i)
		{
			F4 lr = loadPair (input + i);
			for (int32_t k = 0; k < kKernelStages; ++k)
			{
				const KernelStage& st = ks.stages[k];
				// Both channels from before the stage: (R c) + L, (L c) + R.
				const F4 swapped = _mm_shuffle_ps (lr, lr, _MM_SHUFFLE (2, 3, 0, 1));
				const F4 x = _mm_add_ps (_mm_mul_ps (swapped, crosstalk), lr);
				const F4 y = st.active ? tickLanes (st, x, state[k]) : x;
				lr = _mm_add_ps (loadPair (&noise[i][k]), y);
			}
			_mm_store_ss (sb.outL + i, lr);
			_mm_store_ss (sb.outR + i, _mm_shuffle_ps (lr, lr, _MM_SHUFFLE (1, 1, 1, 1)));
		}
	}
	ks.gain = gain;
	for (int32_t k = 0; k < kKernelStages; ++k)
		_mm_store_ps (ks.stages[k].state, state[k]);
}

} // namespace
} // namespace Ardel
