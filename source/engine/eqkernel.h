// The per-sample arithmetic of one sub-block, built once per instruction set.
//
// Only plain data crosses this line. The kernels' translation units are compiled with their
// own instruction-set flags and include nothing that defines inline code shared with the
// rest of the program, so no function built for AVX2 can stand in for its baseline twin.
#pragma once

#include "instructionset.h"

#include <cstdint>

namespace Ardel {

constexpr float kCrosstalk = 0.0041f;        // about -47.7 dB
constexpr float kNoiseGain = 1.3504178e-14f; // 2.9e-5 / 2^31
constexpr int32_t kKernelStages = 6;
constexpr int32_t kKernelMaxLength = 32;

// One stage index of both channels. Four-lane fields hold, in this order, the left band,
// left low, right band and right low values they apply to.
struct KernelStage
{
	alignas (16) float dWeights[4];   // a2, a3 per channel
	alignas (16) float icWeights[4];  // a1, a2 per channel: weights of ic1eq
	alignas (16) float outWeights[4]; // m1, m2 per channel
	alignas (16) float m0[4];         // left, right, left, right
	alignas (16) float state[4];      // ic1eq, ic2eq per channel
	int32_t active;                   // both channels: they share their kind
};

struct KernelState
{
	KernelStage stages[kKernelStages];
	alignas (16) uint32_t noise[2 * kKernelStages]; // stage by stage, left then right
	float gain;
};

struct SubBlock
{
	const float* inL;
	const float* inR;
	float* outL;
	float* outR;
	int32_t length;      // 1 to kKernelMaxLength
	int32_t readAhead;   // how many samples' inputs may be read before outputs are written
	float gainTarget;
	float gainAlpha;
};

struct Kernels
{
	void (*subBlock) (KernelState& state, const SubBlock& block);
	void (*tanh4) (const float* in, float* out);
	void (*saturate4) (const float* in, float* out);
};

extern const Kernels kSse2Kernels;
extern const Kernels kAvx2Kernels;
const Kernels& kernelsFor (InstructionSet set);

} // namespace Ardel
