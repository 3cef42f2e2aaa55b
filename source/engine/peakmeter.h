// Peak meters of the audio: per channel, a sample whose magnitude exceeds the held value
// replaces it, otherwise the value decays at every sample.
#pragma once

#include <cstdint>

namespace Ardel {

// Held peak values fall by this factor at every sample.
constexpr float kMeterDecay = 0.9995f;

// Four meters side by side, held[k] that of channels[k]. An infinite sample counts as the
// largest finite one; a NaN sample leaves the meter to decay.
void holdPeaks (float* held, const float* const (&channels)[4], int32_t numSamples);

// Two meters, held[0] that of left and held[1] that of right.
void holdPeaks (float* held, const float* left, const float* right, int32_t numSamples);

} // namespace Ardel
