#include "eqengine.h"

#include "eqkernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace Ardel {

namespace {

constexpr int32_t kLastStep = kNumSteps - 1;
constexpr double kPi = 3.141592653589793;
constexpr double kShelfK = 1.4144271570014144;    // 1 / 0.707
constexpr double kPassQ = 0.707;
constexpr double kMinFreqW = 31.41592653589793;   // 10 Hz * pi
constexpr double kSmoothingRate = -45.45454545454546; // -1 / 22 ms
constexpr double kGainRampRate = -83.33333333333333;  // -1 / 12 ms

constexpr uint32_t kToleranceSeed = 12648430u;
constexpr uint32_t kFirstNoiseSeed = 0xFD2479BAu;
constexpr uint32_t kNoiseSeedStep = 0x9E3779B9u;

constexpr bool isGainIndex (int i)
{
	return i == kPlainGain || i == kPlainLfGain || i == kPlainLmfGain || i == kPlainHmfGain ||
	       i == kPlainHfGain;
}

double warp (double fc, double limit)
{
	return fc >= 10.0 ? std::min (fc, limit) * kPi : kMinFreqW;
}

// The integrator coefficients come from g and k rounded to single precision.
void setIntegrators (SvfStage& s, double g, double k)
{
	const float gf = static_cast<float> (g);
	const float kf = static_cast<float> (k);
	s.a1 = 1.0f / ((gf + kf) * gf + 1.0f);
	s.a2 = s.a1 * gf;
	s.a3 = s.a2 * gf;
}

void designLowShelf (SvfStage& s, double fc, double gainDb, double limit, double r)
{
	const double A = std::pow (10.0, gainDb * 0.025);
	const double g = std::tan (warp (fc, limit) * r) / std::sqrt (A);
	s.type = kLowShelf;
	s.m0 = 1.0f;
	s.m1 = static_cast<float> (kShelfK * A - kShelfK);
	s.m2 = static_cast<float> (A * A - 1.0);
	setIntegrators (s, g, kShelfK);
}

void designBell (SvfStage& s, double fc, double gainDb, double limit, double r)
{
	const double A = std::pow (10.0, gainDb * 0.025);
	const double g = std::tan (warp (fc, limit) * r);
	// Proportional Q: the bell narrows as its gain grows, boosts and cuts alike. Its damping
	// 1/Q falls in a straight line with |G|, by 1/7.8 per dB, from 8690/2600 at 0 dB (Q 0.299,
	// wide) to 3690/2600 at 15 dB (Q 0.705); 333.3333333333333 is the double of 1000/3.
	double q = 2600.0 / (8690.0 - 333.3333333333333 * std::fabs (gainDb));
	if (q < 0.05)
		q = 0.05;
	const double k = 1.0 / q;
	s.type = kBell;
	s.m0 = 1.0f;
	s.m1 = static_cast<float> ((A * A - 1.0) * k);
	s.m2 = 0.0f;
	setIntegrators (s, g, k);
}

void designHighShelf (SvfStage& s, double fc, double gainDb, double limit, double r)
{
	const double A = std::pow (10.0, gainDb * 0.025);
	const double g = std::sqrt (A) * std::tan (warp (fc, limit) * r);
	s.type = kHighShelf;
	s.m0 = static_cast<float> (A * A);
	s.m1 = static_cast<float> ((A * kShelfK) * (1.0 - A));
	s.m2 = static_cast<float> (1.0 - A * A);
	setIntegrators (s, g, kShelfK);
}

double dbToGain (double db)
{
	return std::pow (10.0, db * 0.05);
}

static_assert (kKernelStages == kNumStages && kKernelMaxLength == EqEngine::kMaxSubBlock,
               "the kernels work on the engine's stages and sub-blocks");

// One channel's design into the stage's lanes; the states stay. Both channels share the
// stage's kind, so the second writes what the first did.
void storeDesign (const SvfStage& s, int32_t channel, KernelStage& to)
{
	const int32_t c = 2 * channel;
	to.dWeights[c] = s.a2;
	to.dWeights[c + 1] = s.a3;
	to.icWeights[c] = s.a1;
	to.icWeights[c + 1] = s.a2;
	to.outWeights[c] = s.m1;
	to.outWeights[c + 1] = s.m2;
	to.m0[channel] = s.m0;
	to.m0[channel + 2] = s.m0;
	to.active = s.type != kOff;
}

// Whether writing outputs could change inputs not yet read: only an output buffer that
// starts inside an input buffer, ahead of it.
bool runsAhead (const float* in, const float* out, int32_t numSamples)
{
	const auto i = reinterpret_cast<std::uintptr_t> (in);
	const auto o = reinterpret_cast<std::uintptr_t> (out);
	return i < o && o < i + static_cast<std::uintptr_t> (numSamples) * sizeof (float);
}

} // namespace

//------------------------------------------------------------------------
void SvfStage::design (SvfType newType, double fs, double freqHz, double q)
{
	type = newType;
	if (newType == kOff)
		return;
	const double g = std::tan (warp (freqHz, 0.4975 * fs) / fs);
	const double k = 1.0 / (q < 0.05 ? 0.05 : q);
	if (newType == kHighPass)
	{
		m0 = 1.0f;
		m1 = -static_cast<float> (k);
		m2 = -1.0f;
	}
	else
	{
		m0 = 0.0f;
		m1 = 0.0f;
		m2 = 1.0f;
	}
	setIntegrators (*this, g, k);
}

void SvfStage::designBand (SvfType newType, double fs, double freqHz, double gainDb)
{
	const double limit = 0.4975 * fs;
	const double r = 1.0 / fs;
	switch (newType)
	{
		case kLowShelf: designLowShelf (*this, freqHz, gainDb, limit, r); break;
		case kBell: designBell (*this, freqHz, gainDb, limit, r); break;
		case kHighShelf: designHighShelf (*this, freqHz, gainDb, limit, r); break;
		default: break;
	}
}

//------------------------------------------------------------------------
EqEngine::EqEngine ()
    : kernelSet (bestInstructionSet ()), kernels (&kernelsFor (kernelSet))
{
	std::copy (std::begin (kDefaultSteps), std::end (kDefaultSteps), steps);
	for (auto& channel : tolerance)
		std::fill (std::begin (channel), std::end (channel), 1.0);
	const SvfStage initial;
	for (int k = 0; k < kNumStages; ++k)
	{
		types[k] = initial.type;
		for (int ch = 0; ch < kNumChannels; ++ch)
		{
			storeDesign (initial, ch, lanes.stages[k]);
			lanes.noise[2 * k + ch] = initial.noiseState;
		}
	}
	lanes.gain = 1.0f;
}

SvfStage EqEngine::getStage (int32_t channel, int32_t index) const
{
	const KernelStage& from = lanes.stages[index];
	const int32_t c = 2 * channel;
	SvfStage s;
	s.type = types[index];
	s.m0 = from.m0[channel];
	s.m1 = from.outWeights[c];
	s.m2 = from.outWeights[c + 1];
	s.a1 = from.icWeights[c];
	s.a2 = from.dWeights[c];
	s.a3 = from.dWeights[c + 1];
	s.ic1eq = from.state[c];
	s.ic2eq = from.state[c + 1];
	s.noiseState = lanes.noise[2 * index + channel];
	return s;
}

bool EqEngine::useInstructionSet (InstructionSet set)
{
	if (!isAvailable (set))
		return false;
	kernelSet = set;
	kernels = &kernelsFor (set);
	return true;
}

void EqEngine::prepare (int32_t maxBlock, double newSampleRate)
{
	sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
	preparedBlockSize = maxBlock > 0 ? maxBlock : 512;

	// Two 32-bit draws make one factor; a library distribution would round differently.
	std::mt19937 generator (kToleranceSeed);
	for (int k = 0; k < kNumStages; ++k)
	{
		for (int ch = 0; ch < kNumChannels; ++ch)
		{
			const double u1 = static_cast<double> (generator ());
			const double u2 = static_cast<double> (generator ());
			const double c = (u1 + u2 * 4294967296.0) / 18446744073709551616.0;
			tolerance[ch][k] = 0.975 + 0.05 * c;
		}
	}

	uint32_t seed = kFirstNoiseSeed;
	for (int ch = 0; ch < kNumChannels; ++ch)
	{
		for (int k = 0; k < kNumStages; ++k)
		{
			lanes.noise[2 * k + ch] = seed;
			seed += kNoiseSeedStep;
		}
	}

	smoothed = stepsToPlain (steps);
	lanes.gain = static_cast<float> (dbToGain (smoothed[kPlainGain]));
	// A negative announcement is treated like none: the first block sets the capacity.
	blockCapacity = static_cast<size_t> (std::max (maxBlock, 0));
	dirty = true;
	reset ();
	updateCoefficients (preparedBlockSize);
}

void EqEngine::reset ()
{
	for (KernelStage& stage : lanes.stages)
		std::fill (std::begin (stage.state), std::end (stage.state), 0.0f);
}

void EqEngine::applySteps (const int32_t* positions)
{
	if (std::equal (positions, positions + kNumEqParams, steps))
		return;
	std::copy (positions, positions + kNumEqParams, steps);
	dirty = true;
}

//------------------------------------------------------------------------
// Each plain value from its row of the parameter table. The gains' step (max - min) / 64 is
// exact in binary, and the LPF's ratio max / min is exactly 10.
PlainValues EqEngine::stepsToPlain (const int32_t* positions)
{
	auto s = [positions] (ParameterId id) {
		return static_cast<double> (std::clamp (positions[id], 0, kLastStep));
	};
	auto gain = [&] (ParameterId id) {
		const SteppedParameter& p = kSteppedParameters[id];
		return s (id) * ((p.maxPlain - p.minPlain) / kLastStep) + p.minPlain;
	};
	// min * 2^(s * e), with e the double nearest log2(max / min) / 64. The exponents stay
	// literals: no constant expression takes a logarithm, and the mapping's bits must not
	// hang on how a C library rounds log2.
	auto octaves = [&] (ParameterId id, double exponent) {
		return std::pow (2.0, s (id) * exponent) * kSteppedParameters[id].minPlain;
	};
	const SteppedParameter& lpf = kSteppedParameters[kLpfId];

	PlainValues v;
	v[kPlainGain] = gain (kGainId);
	v[kPlainHpfFreq] = octaves (kHpfId, 0.10381025296523007); // log2(100) / 64
	v[kPlainLpfFreq] = std::pow (lpf.maxPlain / lpf.minPlain, s (kLpfId) / kLastStep) * lpf.minPlain;
	v[kPlainLfGain] = gain (kLfGainId);
	v[kPlainLfFreq] = octaves (kLfFreqId, 0.06753012648261504); // log2(20) / 64
	v[kPlainLmfGain] = gain (kLmfGainId);
	v[kPlainLmfFreq] = octaves (kLmfFreqId, 0.08315512648261504); // log2(40) / 64
	v[kPlainHmfGain] = gain (kHmfGainId);
	v[kPlainHmfFreq] = octaves (kHmfFreqId, 0.07256025296523007); // log2(25) / 64
	v[kPlainHfGain] = gain (kHfGainId);
	v[kPlainHfFreq] = octaves (kHfFreqId, 0.06053857996743971); // log2(22000 / 1500) / 64
	return v;
}

bool smoothTowards (PlainValues& current, const PlainValues& target, double x)
{
	bool moved = false;
	for (int i = 0; i < kNumEqParams; ++i)
	{
		const double t = target[static_cast<size_t> (i)];
		double& c = current[static_cast<size_t> (i)];
		// Arrived: either rule below would keep it and count no movement.
		if (c == t)
			continue;
		if (isGainIndex (i))
		{
			if (std::fabs (t - c) > 0.000001)
			{
				c = (t - c) * x + c;
				moved = true;
			}
			else
				c = t;
			continue;
		}
		// Frequencies glide geometrically; a current value of 0 or less has no logarithm.
		if (c > 0.0)
		{
			const double logC = std::log (c);
			const double e = std::log (t) - logC;
			if (std::fabs (e) > 0.000001)
			{
				c = std::exp (e * x + logC);
				moved = true;
				continue;
			}
		}
		c = t;
	}
	return moved;
}

void EqEngine::updateCoefficients (int32_t smoothingLength)
{
	if (!targetsValid || !std::equal (steps, steps + kNumEqParams, targetSteps))
	{
		targets = stepsToPlain (steps);
		std::copy (steps, steps + kNumEqParams, targetSteps);
		targetsValid = true;
	}
	if (smoothingLength != smoothingXLength || sampleRate != smoothingRate)
	{
		smoothingX = 1.0 - std::exp (static_cast<double> (smoothingLength) * kSmoothingRate / sampleRate);
		smoothingXLength = smoothingLength;
		smoothingRate = sampleRate;
	}
	const bool moved = smoothTowards (smoothed, targets, smoothingX);
	if (!moved && !dirty)
		return;

	const double fs = sampleRate;
	// On/off follows the unclamped position at once; the frequency keeps gliding.
	const SvfType hpfType = switchesOff (kSteppedParameters[kHpfId], steps[kHpfId]) ? kOff : kHighPass;
	const SvfType lpfType = switchesOff (kSteppedParameters[kLpfId], steps[kLpfId]) ? kOff : kLowPass;
	// A stage whose values are those of its last design would be designed the same again
	// (the input gain, for one, is no stage's value).
	const bool all = dirty;
	auto changed = [&] (int i) {
		return all || smoothed[static_cast<size_t> (i)] != designed[static_cast<size_t> (i)];
	};
	const bool hpf = changed (kPlainHpfFreq) || hpfType != designedHpf;
	const bool lpf = changed (kPlainLpfFreq) || lpfType != designedLpf;
	const bool lf = changed (kPlainLfFreq) || changed (kPlainLfGain);
	const bool lmf = changed (kPlainLmfFreq) || changed (kPlainLmfGain);
	const bool hmf = changed (kPlainHmfFreq) || changed (kPlainHmfGain);
	const bool hf = changed (kPlainHfFreq) || changed (kPlainHfGain);
	const bool redesign[kNumStages] = {hpf, lpf, lf, lmf, hmf, hf};
	for (int ch = 0; ch < kNumChannels; ++ch)
	{
		const double* f = tolerance[ch];
		// kOff keeps the coefficients the stage has.
		SvfStage st[kNumStages];
		for (int k = 0; k < kNumStages; ++k)
			if (redesign[k])
				st[k] = getStage (ch, k);
		if (hpf)
			st[kStageHpf].design (hpfType, fs, f[kStageHpf] * smoothed[kPlainHpfFreq], kPassQ);
		if (lpf)
			st[kStageLpf].design (lpfType, fs, f[kStageLpf] * smoothed[kPlainLpfFreq], kPassQ);
		if (lf)
			st[kStageLf].designBand (kLowShelf, fs, f[kStageLf] * smoothed[kPlainLfFreq], smoothed[kPlainLfGain]);
		if (lmf)
			st[kStageLmf].designBand (kBell, fs, f[kStageLmf] * smoothed[kPlainLmfFreq], smoothed[kPlainLmfGain]);
		if (hmf)
			st[kStageHmf].designBand (kBell, fs, f[kStageHmf] * smoothed[kPlainHmfFreq], smoothed[kPlainHmfGain]);
		if (hf)
			st[kStageHf].designBand (kHighShelf, fs, f[kStageHf] * smoothed[kPlainHfFreq], smoothed[kPlainHfGain]);
		for (int k = 0; k < kNumStages; ++k)
		{
			if (redesign[k])
			{
				types[k] = st[k].type;
				storeDesign (st[k], ch, lanes.stages[k]);
			}
		}
	}
	designed = smoothed;
	designedHpf = hpfType;
	designedLpf = lpfType;
	dirty = false;
}

//------------------------------------------------------------------------
void EqEngine::process (const float* inL, const float* inR, float* outL, float* outR,
                        int32_t numSamples)
{
	if (numSamples < 1)
		return;
	if (blockCapacity < static_cast<size_t> (numSamples))
		prepare (numSamples, sampleRate);

	if (sampleRate != rampRate)
	{
		rampAlpha = static_cast<float> (1.0 - std::exp (kGainRampRate / sampleRate));
		rampRate = sampleRate;
	}

	SubBlock sub {};
	sub.gainAlpha = rampAlpha;
	// Inputs are read a sub-block ahead of the outputs, unless an output buffer overlaps an
	// input further on: then sample by sample, as the outputs may feed the later inputs.
	const bool ahead = runsAhead (inL, outL, numSamples) || runsAhead (inL, outR, numSamples) ||
	                   runsAhead (inR, outL, numSamples) || runsAhead (inR, outR, numSamples);
	sub.readAhead = ahead ? 1 : kMaxSubBlock;

	for (int32_t start = 0; start < numSamples; start += kMaxSubBlock)
	{
		const int32_t len = std::min (numSamples - start, kMaxSubBlock);
		lastSubBlockLength = len;
		updateCoefficients (len);
		if (smoothed[kPlainGain] != gainTargetDb)
		{
			gainTargetDb = smoothed[kPlainGain];
			gainTarget = static_cast<float> (dbToGain (gainTargetDb));
		}
		sub.inL = inL + start;
		sub.inR = inR + start;
		sub.outL = outL + start;
		sub.outR = outR + start;
		sub.length = len;
		sub.gainTarget = gainTarget;
		kernels->subBlock (lanes, sub);
	}
}

} // namespace Ardel
