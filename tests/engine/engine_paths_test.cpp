// The engine's vector kernels against the block processing written out one scalar operation
// after another, on random audio, through every instruction-set path.
#include "eachpath.h"
#include "enginefixtures.h"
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

// The block processing written out one scalar operation after another, each product and
// sum on its own, with every state kept here: the kernels must give exactly these bits. The
// coefficient updates are an engine's own: one that shares the history, run one sub-block
// at a time, whose single update per call is that sub-block's.
class Reference
{
public:
	void prepare (int32_t maxBlock, double rate)
	{
		designs.prepare (maxBlock, rate);
		restart ();
	}

	void applySteps (const int32_t* positions) { designs.applySteps (positions); }

	void process (const float* inL, const float* inR, float* outL, float* outR, int32_t numSamples)
	{
		if (numSamples < 1)
			return;
		if (designs.getBlockCapacity () < static_cast<size_t> (numSamples))
		{
			designs.prepare (numSamples, designs.getSampleRate ());
			restart ();
		}
		const float alpha = static_cast<float> (1.0 - std::exp (-83.33333333333333 / designs.getSampleRate ()));
		for (int32_t start = 0; start < numSamples; start += EqEngine::kMaxSubBlock)
		{
			const int32_t len = std::min (numSamples - start, EqEngine::kMaxSubBlock);
			float silence[EqEngine::kMaxSubBlock] {}, ignoredL[EqEngine::kMaxSubBlock], ignoredR[EqEngine::kMaxSubBlock];
			designs.process (silence, silence, ignoredL, ignoredR, len);
			const float target = static_cast<float> (std::pow (10.0, designs.getSmoothed ()[kPlainGain] * 0.05));
			SvfStage stage[kNumChannels][kNumStages];
			for (int ch = 0; ch < kNumChannels; ++ch)
				for (int k = 0; k < kNumStages; ++k)
					stage[ch][k] = getStage (ch, k);
			for (int32_t i = start; i < start + len; ++i)
			{
				const float xl = std::isnan (inL[i]) ? 0.0f : inL[i];
				const float xr = std::isnan (inR[i]) ? 0.0f : inR[i];
				gain = ((target - gain) * alpha) + gain;
				float L = saturate (xl * gain);
				float R = saturate (xr * gain);
				for (int k = 0; k < kNumStages; ++k)
				{
					const float xL = (R * 0.0041f) + L;
					const float xR = (L * 0.0041f) + R;
					const float yL = stage[0][k].type != kOff ? tick (stage[0][k], xL) : xL;
					const int32_t nL = nextNoise (stage[0][k]);
					const float yR = stage[1][k].type != kOff ? tick (stage[1][k], xR) : xR;
					const int32_t nR = nextNoise (stage[1][k]);
					L = (static_cast<float> (nL) * 1.3504178e-14f) + yL;
					R = (static_cast<float> (nR) * 1.3504178e-14f) + yR;
				}
				outL[i] = L;
				outR[i] = R;
			}
			for (int ch = 0; ch < kNumChannels; ++ch)
				for (int k = 0; k < kNumStages; ++k)
					states[ch][k] = stage[ch][k];
		}
	}

	// The design in use with this reference's own states.
	SvfStage getStage (int32_t channel, int32_t index) const
	{
		SvfStage s = designs.getStage (channel, index);
		s.ic1eq = states[channel][index].ic1eq;
		s.ic2eq = states[channel][index].ic2eq;
		s.noiseState = states[channel][index].noiseState;
		return s;
	}

	float getCurrentGain () const { return gain; }

private:
	// As a fresh prepare leaves them: states cleared, noise from its seeds, the gain on target.
	void restart ()
	{
		for (int ch = 0; ch < kNumChannels; ++ch)
			for (int k = 0; k < kNumStages; ++k)
				states[ch][k] = designs.getStage (ch, k);
		gain = designs.getCurrentGain ();
	}

	static float tick (SvfStage& s, float x)
	{
		const float d = x - s.ic2eq;
		float band = (s.a2 * d) + (s.a1 * s.ic1eq);
		float low = (s.a3 * d) + ((s.a2 * s.ic1eq) + s.ic2eq);
		band = saturate (band);
		low = saturate (low);
		s.ic1eq = (2.0f * band) - s.ic1eq;
		s.ic2eq = (2.0f * low) - s.ic2eq;
		return ((s.m0 * x) + (s.m1 * band)) + (s.m2 * low);
	}

	static int32_t nextNoise (SvfStage& s)
	{
		uint32_t x = s.noiseState;
		x ^= x << 13;
		x ^= x >> 17;
		x ^= x << 5;
		s.noiseState = x;
		return static_cast<int32_t> (x);
	}

	EqEngine designs;
	SvfStage states[kNumChannels][kNumStages];
	float gain = 1.0f;
};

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

	template <class Engine>
	void record (const Engine& e)
	{
		for (int ch = 0; ch < kNumChannels; ++ch)
		{
			for (int k = 0; k < kNumStages; ++k)
			{
				const SvfStage s = e.getStage (ch, k);
				states.push_back (bits (s.ic1eq));
				states.push_back (bits (s.ic2eq));
				states.push_back (s.noiseState);
			}
		}
		states.push_back (bits (e.getCurrentGain ()));
	}
};

// Blocks of many lengths (one longer than prepared), the positions changing between some
// of them: glides overlap, pass filters switch, every stage is active for most of the run.
template <class Engine>
Trace render (Engine& e)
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
		e.process (inL.data () + at, inR.data () + at, t.left.data () + at, t.right.data () + at, n);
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

class EnginePaths : public KovraTest::EachPath
{
};

TEST_P (EnginePaths, GiveTheBitsOfTheScalarSteps)
{
	constexpr unsigned kFlushToZero = 0x8000u, kDenormalsAreZero = 0x0040u;
	for (unsigned flags : {0u, kFlushToZero | kDenormalsAreZero})
	{
		SCOPED_TRACE (flags);
		const FloatingPointMode mode (flags);
		Reference reference;
		const Trace expected = render (reference);
		EqEngine engine;
		ASSERT_TRUE (engine.useInstructionSet (GetParam ()));
		ASSERT_EQ (engine.getInstructionSet (), GetParam ());
		expectSameBits (render (engine), expected);
	}
}

TEST_P (EnginePaths, AnOutputAheadOfItsInputFeedsTheLaterSamples)
{
	// The output buffer starts one sample into the input's: each output becomes the next
	// sample's input, exactly as when every sample is read just before it is written.
	const std::vector<float> audio = randomAudio (3, 200);
	std::vector<float> a (audio.begin (), audio.begin () + 101), b = a;
	std::vector<float> right (100, 0.25f), rightOut (100);
	EqEngine engine;
	Reference reference;
	ASSERT_TRUE (engine.useInstructionSet (GetParam ()));
	engine.prepare (128, 48000.0);
	engine.applySteps (KovraTest::kAllStagesActive);
	reference.prepare (128, 48000.0);
	reference.applySteps (KovraTest::kAllStagesActive);
	engine.process (a.data (), right.data (), a.data () + 1, rightOut.data (), 100);
	std::vector<float> refRightOut (100);
	reference.process (b.data (), right.data (), b.data () + 1, refRightOut.data (), 100);
	for (size_t i = 0; i < a.size (); ++i)
		ASSERT_EQ (bits (a[i]), bits (b[i])) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (, EnginePaths, ::testing::ValuesIn (kInstructionSets), KovraTest::pathTestName);

} // namespace
} // namespace Ardel
