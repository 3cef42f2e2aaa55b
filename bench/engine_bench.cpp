// The engine against its own floor: 26 single-precision tanh per stereo frame (two at
// the input, two in each of twelve active stages) is the bulk of the per-sample work.
#include "benchratio.h"
#include "eqengine.h"

#include <cmath>
#include <vector>

namespace {

using namespace Ardel;

constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

std::vector<float> signal (float scale)
{
	std::vector<float> v (kBlock);
	for (int i = 0; i < kBlock; ++i)
		v[static_cast<size_t> (i)] = scale * std::sin (0.031f * static_cast<float> (i));
	return v;
}

void runEngine (benchmark::State& state, const int32_t* positions)
{
	EqEngine engine;
	engine.applySteps (positions);
	engine.prepare (kBlock, kRate);
	const std::vector<float> inL = signal (0.5f), inR = signal (-0.3f);
	std::vector<float> outL (kBlock), outR (kBlock);
	int64_t frames = 0;
	for (auto _ : state)
	{
		engine.process (inL.data (), inR.data (), outL.data (), outR.data (), kBlock);
		benchmark::DoNotOptimize (outL.data ());
		benchmark::DoNotOptimize (outR.data ());
		frames += kBlock;
	}
	Bench::setNsPerFrame (state, frames);
}

void BM_EngineDefault (benchmark::State& state)
{
	runEngine (state, kDefaultSteps);
}

void BM_EngineAllStagesActive (benchmark::State& state)
{
	const int32_t positions[kNumEqParams] = {40, 10, 50, 44, 30, 20, 36, 50, 24, 12, 40};
	runEngine (state, positions);
}

void BM_TanhFloor (benchmark::State& state)
{
	const std::vector<float> in = signal (0.9f);
	std::vector<float> out (kBlock);
	int64_t frames = 0;
	for (auto _ : state)
	{
		for (int32_t i = 0; i < kBlock; ++i)
		{
			// Independent evaluations, so the floor is throughput, not one long chain.
			const float x = in[static_cast<size_t> (i)];
			float acc = 0.0f;
			for (int t = 0; t < 26; ++t)
				acc += std::tanh ((x + 0.01f * static_cast<float> (t)) * 0.3846154f);
			out[static_cast<size_t> (i)] = acc;
		}
		benchmark::DoNotOptimize (out.data ());
		frames += kBlock;
	}
	Bench::setNsPerFrame (state, frames);
}

BENCHMARK (BM_EngineDefault);
BENCHMARK (BM_EngineAllStagesActive);
BENCHMARK (BM_TanhFloor);

} // namespace

int main (int argc, char** argv)
{
	benchmark::Initialize (&argc, argv);
	Ardel::Bench::RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks (&reporter);
	std::printf ("\nStereo frames at 48 kHz, blocks of %d samples:\n", kBlock);
	reporter.printRatio ("engine (defaults) / 26 tanh", "BM_EngineDefault", "BM_TanhFloor");
	reporter.printRatio ("engine (all stages) / 26 tanh", "BM_EngineAllStagesActive", "BM_TanhFloor");
	benchmark::Shutdown ();
	return 0;
}
