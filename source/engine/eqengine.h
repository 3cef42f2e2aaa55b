// The stereo equaliser: six state-variable stages per channel with an analog
// character (input and integrator saturation, crosstalk, noise, fixed tolerances).
// A plain class, owned by value by the processor; it knows nothing of VST 3.
#pragma once

#include "kovraparams.h"
#include "instructionset.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Ardel {

struct Kernels;

enum SvfType : int32_t
{
	kBell = 0,
	kLowShelf = 1,
	kHighShelf = 2,
	kHighPass = 3,
	kLowPass = 4,
	kOff = 5,
};

// One trapezoidal (zero-delay-feedback) state-variable filter stage of one channel.
struct SvfStage
{
	SvfType type = kOff;
	float m0 = 1.0f;
	float m1 = 0.0f;
	float m2 = 0.0f;
	float a1 = 1.0f;
	float a2 = 0.0f;
	float a3 = 0.0f;
	float ic1eq = 0.0f;
	float ic2eq = 0.0f;
	uint32_t noiseState = 0x9E3779B9u;

	// Pass-filter design (kHighPass, kLowPass, kOff); kOff keeps coefficients and states.
	void design (SvfType newType, double sampleRate, double freqHz, double q);
	// One sample through an active stage.
	float tick (float x);
	// Steps the stage's xorshift generator and returns its value as signed.
	int32_t nextNoise ();
};

// Plain values in signal-path order: input gain, HPF, LPF, then each band's gain and
// frequency from low to high.
enum PlainIndex : int32_t
{
	kPlainGain = 0,
	kPlainHpfFreq = 1,
	kPlainLpfFreq = 2,
	kPlainLfGain = 3,
	kPlainLfFreq = 4,
	kPlainLmfGain = 5,
	kPlainLmfFreq = 6,
	kPlainHmfGain = 7,
	kPlainHmfFreq = 8,
	kPlainHfGain = 9,
	kPlainHfFreq = 10,
};
using PlainValues = std::array<double, kNumEqParams>;

constexpr int32_t kNumChannels = 2;
constexpr int32_t kNumStages = 6;
enum StageIndex : int32_t
{
	kStageHpf = 0,
	kStageLpf = 1,
	kStageLf = 2,
	kStageLmf = 3,
	kStageHmf = 4,
	kStageHf = 5,
};

class EqEngine
{
public:
	static constexpr int32_t kMaxSubBlock = 32;

	EqEngine ();
	EqEngine (const EqEngine&) = delete;
	EqEngine& operator= (const EqEngine&) = delete;

	// Main thread, processing stopped (or from process for an over-long block). Throws
	// bad_alloc, having changed nothing, when the block buffer cannot be had.
	void prepare (int32_t maxBlock, double sampleRate);
	// Clears every integrator state; nothing else.
	void reset ();
	// Takes eleven positions in parameter-identifier order.
	void applySteps (const int32_t* positions);

	static PlainValues stepsToPlain (const int32_t* positions);
	bool smoothTowards (const PlainValues& target, double x);
	void updateCoefficients ();

	// Outputs may alias the inputs, even crossed.
	void process (const float* inL, const float* inR, float* outL, float* outR, int32_t numSamples);

	// The per-sample arithmetic runs through this path from now on, when the CPU
	// has it (else nothing changes and the result is false). Every path gives the same
	// bits: the choice is one of speed.
	bool useInstructionSet (InstructionSet set);
	InstructionSet instructionSet () const { return kernelSet; }

	PlainValues smoothed {};
	float currentGain = 1.0f;
	int32_t blockSize = 512;
	int32_t steps[kNumEqParams];
	double sampleRate = 44100.0;
	bool dirty = true;
	SvfStage stages[kNumChannels][kNumStages];
	std::vector<float> blockBuf;
	double tolerance[kNumChannels][kNumStages];

private:
	InstructionSet kernelSet;
	const Kernels* kernels;

	// Values derived from the fields above, worked out again only when what they come from
	// has changed: the same numbers without a pow, log or exp per sub-block.
	int32_t targetSteps[kNumEqParams] {};
	PlainValues targets {};
	bool targetsValid = false;
	int32_t smoothingBlockSize = -1;
	double smoothingRate = 0.0;
	double smoothingX = 0.0;
	double rampRate = 0.0;
	float rampAlpha = 0.0f;
	double gainTargetDb = std::numeric_limits<double>::quiet_NaN ();
	float gainTarget = 1.0f;
	// What each stage was last designed from: an update designs only the stages whose
	// values changed since (all of them when dirty).
	PlainValues designed {};
	SvfType designedHpf = kOff;
	SvfType designedLpf = kOff;
};

} // namespace Ardel
