// The engine's vector kernels against the block processing written out one scalar operation
// after another, on random audio, through every instruction-set path this machine has.
#include "eqengine.h"
#include "floatbits.h"
#include "saturation.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace Ardel {
namespace {

using KovraTest::bits;

// The per-sample steps of the block processing, each product and sum on its own: the
// kernels must give exactly these bits. The coefficient updates are the engine's own.
void referenceProcess (EqEngine& e, const float* inL, const float* inR, float* outL, float* outR,
                       int32_t numSamples)
{
	if (numSamples < 1)
		return;
	if (e.blockBuf.size () < static_cast<size_t> (numSamples))
		e.prepare (numSamples, e.sampleRate);
	const float alpha = static_cast<float> (1.0 - std::exp (-83.33333333333333 / e.sampleRate));
	for (int32_t start = 0; start < numSamples; start += EqEngine::kMaxSubBlock)
	{
		const int32_t len = std::min (numSamples - start, EqEngine::kMaxSubBlock);
		e.blockSize = len;
		e.updateCoefficients ();
		const float target = static_cast<float> (std::pow (10.0, e.smoothed[kPlainGain] * 0.05));
		for (int32_t i = start; i < start + len; ++i)
		{
			const float xl = std::isnan (inL[i]) ? 0.0f : inL[i];
			const float xr = std::isnan (inR[i]) ? 0.0f : inR[i];
			e.currentGain = ((target - e.currentGain) * alpha) + e.currentGain;
			float L = saturate (xl * e.currentGain);
			float R = saturate (xr * e.currentGain);
			for (int k = 0; k < kNumStages; ++k)
			{
				SvfStage& left = e.stages[0][k];
				SvfStage& right = e.stages[1][k];
				const float xL = (R * 0.0041f) + L;
				const float xR = (L * 0.0041f) + R;
				const float yL = left.type != kOff ? left.tick (xL) : xL;
				const int32_t nL = left.nextNoise ();
				const float yR = right.type != kOff ? right.tick (xR) : xR;
				const int32_t nR = right.nextNoise ();
				L = (static_cast<float> (nL) * 1.3504178e-14f) + yL;
				R = (static_cast<float> (nR) * 1.3504178e-14f) + yR;
			}
			outL[i] = L;
			outR[i] = R;
		}
	}
}

// Audio that visits what the arithmetic meets: ordinary levels, overloads deep into the
// saturation, runs of signed zeros and subnormals, infinities and NaNs.
std::vector<float> randomAudio (uint32_t seed, size_t n)
{
	std::mt19937 rng (seed);
	std::uniform_real_distribution<float> level (-1.0f, 1.0f);
	std::vector<float> v (n);
	for (size_t i = 0; i < n; ++i)
	{
		const size_t section = (i / 300) % 5;
		float x = level (rng);
		if (section == 1)
			x *= 12.0f;
		else if (section == 2)
			x = (i & 1) ? -0.0f : x * 1e-39f;
		v[i] = x;
	}
	const float inf = std::numeric_limits<float>::infinity ();
	v[n / 3] = inf;
	v[n / 3 + 1] = -inf;
	v[n / 2] = std::numeric_limits<float>::quiet_NaN ();
	return v;
}

struct Trace
{
	std::vector<float> left, right;
	std::vector<uint32_t> states; // after every block: both integrators, noise, gain

	void record (const EqEngine& e)
	{
		for (const auto& channel : e.stages)
		{
			for (const SvfStage& s : channel)
			{
				states.push_back (bits (s.ic1eq));
				states.push_back (bits (s.ic2eq));
				states.push_back (s.noiseState);
			}
		}
		states.push_back (bits (e.currentGain));
	}
};

// Blocks of many lengths (one longer than prepared), the positions changing between some
// of them: glides overlap, pass filters switch, every stage is active for most of the run.
template <class Process>
Trace render (EqEngine& e, Process process)
{
	const int32_t lengths[] = {1, 7, 32, 33, 64, 100, 255, 512, 31, 2, 700, 96};
	std::mt19937 rng (7);
	std::uniform_int_distribution<int32_t> position (0, kNumSteps - 1);
	const std::vector<float> inL = randomAudio (1, 8000), inR = randomAudio (2, 8000);
	e.prepare (512, 48000.0);
	Trace t;
	t.left.resize (inL.size ());
	t.right.resize (inR.size ());
	size_t at = 0;
	for (int round = 0; at + 700 <= inL.size (); ++round)
	{
		if (round % 3 == 0)
		{
			int32_t p[kNumEqParams];
			for (int32_t& x : p)
				x = position (rng);
			p[kHpfId] = round % 9 == 3 ? 0 : std::max (p[kHpfId], 1);
			p[kLpfId] = round % 9 == 6 ? kNumSteps - 1 : std::min (p[kLpfId], kNumSteps - 2);
			e.applySteps (p);
		}
		const int32_t n = lengths[round % std::size (lengths)];
		process (e, inL.data () + at, inR.data () + at, t.left.data () + at, t.right.data () + at, n);
		t.record (e);
		at += static_cast<size_t> (n);
	}
	return t;
}

void expectSameBits (const Trace& a, const Trace& b)
{
	ASSERT_EQ (a.left.size (), b.left.size ());
	for (size_t i = 0; i < a.left.size (); ++i)
	{
		ASSERT_EQ (bits (a.left[i]), bits (b.left[i])) << "left sample " << i;
		ASSERT_EQ (bits (a.right[i]), bits (b.right[i])) << "right sample " << i;
	}
	ASSERT_EQ (a.states, b.states);
}

// Hosts often flush subnormals to zero (FTZ) and read them as zero (DAZ); the engine runs
// with whatever the host set, and every path must still agree.
class FloatingPointMode
{
public:
	explicit FloatingPointMode (unsigned flags) : saved (_mm_getcsr ()) { _mm_setcsr (saved | flags); }
	~FloatingPointMode () { _mm_setcsr (saved); }

private:
	unsigned saved;
};

TEST (EnginePaths, EveryInstructionSetGivesTheBitsOfTheScalarSteps)
{
	constexpr unsigned kFlushToZero = 0x8000u, kDenormalsAreZero = 0x0040u;
	for (unsigned flags : {0u, kFlushToZero | kDenormalsAreZero})
	{
		SCOPED_TRACE (flags);
		const FloatingPointMode mode (flags);
		EqEngine reference;
		const Trace expected = render (reference, referenceProcess);

		int paths = 0;
		for (InstructionSet set : kInstructionSets)
		{
			if (!isAvailable (set))
				continue;
			SCOPED_TRACE (static_cast<int> (set));
			EqEngine engine;
			ASSERT_TRUE (engine.useInstructionSet (set));
			ASSERT_EQ (engine.instructionSet (), set);
			auto process = [] (EqEngine& e, const float* l, const float* r, float* ol, float* orr,
			                   int32_t n) { e.process (l, r, ol, orr, n); };
			expectSameBits (render (engine, process), expected);
			++paths;
		}
		EXPECT_GE (paths, 1);
	}
}

TEST (EnginePaths, AnOutputAheadOfItsInputFeedsTheLaterSamples)
{
	// The output buffer starts one sample into the input's: each output becomes the next
	// sample's input, exactly as when every sample is read just before it is written.
	const std::vector<float> audio = randomAudio (3, 200);
	for (InstructionSet set : kInstructionSets)
	{
		if (!isAvailable (set))
			continue;
		std::vector<float> a (audio.begin (), audio.begin () + 101), b = a;
		std::vector<float> right (100, 0.25f), rightOut (100);
		EqEngine engine, reference;
		ASSERT_TRUE (engine.useInstructionSet (set));
		for (EqEngine* e : {&engine, &reference})
		{
			e->prepare (128, 48000.0);
			const int32_t p[kNumEqParams] = {40, 10, 50, 44, 30, 20, 36, 50, 24, 12, 40};
			e->applySteps (p);
		}
		engine.process (a.data (), right.data (), a.data () + 1, rightOut.data (), 100);
		std::vector<float> refRightOut (100);
		referenceProcess (reference, b.data (), right.data (), b.data () + 1, refRightOut.data (), 100);
		for (size_t i = 0; i < a.size (); ++i)
			ASSERT_EQ (bits (a[i]), bits (b[i])) << static_cast<int> (set) << " sample " << i;
	}
}

} // namespace
} // namespace Ardel
