#include "peakmeter.h"

#include <limits>

#include <emmintrin.h>

namespace Ardel {

// That is max (held * decay, the magnitude where it exceeds held, else 0), since
// held * decay never exceeds held and nothing here is negative or NaN: one product and one
// max in the chain, and no branch, which audio would make unpredictable.
void holdPeaks (float* held, const float* const (&channels)[4], int32_t numSamples)
{
	const __m128 decay = _mm_set1_ps (kMeterDecay);
	const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
	const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max ());
	__m128 h = _mm_loadu_ps (held);
	auto step = [&] (__m128 samples) {
		// An infinite magnitude counts as the largest finite one, which decays like any
		// other (infinity would stay). A NaN stays NaN: min answers its second operand.
		const __m128 a = _mm_min_ps (largest, _mm_and_ps (samples, magnitude));
		h = _mm_max_ps (_mm_mul_ps (h, decay), _mm_and_ps (_mm_cmplt_ps (h, a), a));
	};
	int32_t i = 0;
	for (; i + 4 <= numSamples; i += 4)
	{
		__m128 s0 = _mm_loadu_ps (channels[0] + i);
		__m128 s1 = _mm_loadu_ps (channels[1] + i);
		__m128 s2 = _mm_loadu_ps (channels[2] + i);
		__m128 s3 = _mm_loadu_ps (channels[3] + i);
		_MM_TRANSPOSE4_PS (s0, s1, s2, s3);
		step (s0);
		step (s1);
		step (s2);
		step (s3);
	}
	for (; i < numSamples; ++i)
		step (_mm_setr_ps (channels[0][i], channels[1][i], channels[2][i], channels[3][i]));
	_mm_storeu_ps (held, h);
}

// Each meter in two of the four lanes.
void holdPeaks (float* held, const float* left, const float* right, int32_t numSamples)
{
	float lanes[] = {held[0], held[1], held[0], held[1]};
	holdPeaks (lanes, {left, right, left, right}, numSamples);
	held[0] = lanes[0];
	held[1] = lanes[1];
}

} // namespace Ardel
