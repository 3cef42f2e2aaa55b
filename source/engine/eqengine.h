// The stereo equaliser: six state-variable stages per channel with an analog
// character (input and integrator saturation, crosstalk, noise, fixed tolerances).
// A plain class, owned by value by the processor; it knows nothing of VST 3.
#pragma once

#include "eqkernel.h"
#include "instructionset.h"
#include "kovraparams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Ardel {

enum SvfType : int32_t
{
	kBell = 0,
	kLowShelf = 1,
	kHighShelf = 2,
	kHighPass = 3,
	kLowPass = 4,
	kOff = 5,
};

// One trapezoidal (zero-delay-feedback) state-variable filter stage of one channel: its
// kind, output weights and integrator coefficients, and its states. The form a design is
// made in and a stage is read out as; the engine keeps its stages in the kernel's lanes.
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
	// Band design (kLowShelf, kBell, kHighShelf) at a gain in dB.
	void designBand (SvfType newType, double sampleRate, double freqHz, double gainDb);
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

// One smoothing step of every value toward its target, x the share of the way: gains
// linearly in dB, frequencies geometrically. A value within 1e-6 (dB, or natural-log units)
// lands on its target exactly and does not count as moving. True when any value moved.
bool smoothTowards (PlainValues& current, const PlainValues& target, double x);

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

	// Main thread, processing stopped (or from process for an over-long block).
	void prepare (int32_t maxBlock, double sampleRate);
	// Clears every integrator state; nothing else.
	void reset ();
	// Takes eleven positions in parameter-identifier order.
	void applySteps (const int32_t* positions);

	// Outputs may alias the inputs, even crossed.
	void process (const float* inL, const float* inR, float* outL, float* outR, int32_t numSamples);

	// The per-sample arithmetic runs through this path from now on, when the CPU
	// has it (else nothing changes and the result is false). Every path gives the same
	// bits: the choice is one of speed.
	bool useInstructionSet (InstructionSet set);
	InstructionSet getInstructionSet () const { return kernelSet; }

	// The positions in parameter-identifier order, as the last applySteps left them.
	const int32_t* getSteps () const { return steps; }
	double getSampleRate () const { return sampleRate; }
	// The plain values in use, in signal-path order.
	const PlainValues& getSmoothed () const { return smoothed; }
	float getCurrentGain () const { return lanes.gain; }
	// The next sub-block designs every stage, whether a value moves or not.
	bool isDirty () const { return dirty; }
	SvfStage getStage (int32_t channel, int32_t index) const;
	double getTolerance (int32_t channel, int32_t index) const { return tolerance[channel][index]; }
	// The block length prepare was given, or 512 when it was given none.
	int32_t getPreparedBlockSize () const { return preparedBlockSize; }
	// The longest block process takes without preparing again.
	size_t getBlockCapacity () const { return blockCapacity; }
	// The length of the last sub-block processed, which its smoothing step was taken over.
	int32_t getLastSubBlockLength () const { return lastSubBlockLength; }

private:
	static PlainValues stepsToPlain (const int32_t* positions);
	// One smoothing step, taken over smoothingLength samples, then the designs of the stages
	// whose values moved (all of them when dirty).
	void updateCoefficients (int32_t smoothingLength);

	PlainValues smoothed {};
	int32_t preparedBlockSize = 512;
	int32_t lastSubBlockLength = 0;
	int32_t steps[kNumEqParams];
	double sampleRate = 44100.0;
	bool dirty = true;
	// Every stage of both channels, with the gain ramp, in the kernel's lanes: the one form
	// that the designs are written to, the per-sample arithmetic runs on and getStage reads.
	KernelState lanes {};
	SvfType types[kNumStages]; // both channels share each stage's kind
	// The longest block that runs without preparing again.
	size_t blockCapacity = 0;
	double tolerance[kNumChannels][kNumStages];

	InstructionSet kernelSet;
	const Kernels* kernels;

	// Values derived from the fields above, worked out again only when what they come from
	// has changed: the same numbers without a pow, log or exp per sub-block.
	int32_t targetSteps[kNumEqParams] {};
	PlainValues targets {};
	bool targetsValid = false;
	int32_t smoothingXLength = -1;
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
