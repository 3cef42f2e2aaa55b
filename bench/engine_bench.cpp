// What a stereo frame costs (48 kHz, 512-sample blocks), in one run: the engine at its
// default positions and with every stage active, against its floor of 26 single-precision
// tanh (two at the input, two in each of twelve active stages); our four-lane tanh against
// four tanhf calls; and process() as a host pays for it, through the loaded bundle, against
// the bare engine doing the same work.
//
// The benchmarks take turns over several repetitions (a busy machine drifts) and every
// ratio is taken between medians.
#include "benchratio.h"
#include "enginefixtures.h"
#include "eqengine.h"
#include "hostinstance.h"
#include "hostmodule.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Ardel;

constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;
using KovraTest::kAllStagesActive;

float testSignal (int32_t i, float scale)
{
	return scale * std::sin (0.031f * static_cast<float> (i));
}

std::vector<float> signal (float scale)
{
	std::vector<float> v (kBlock);
	for (int32_t i = 0; i < kBlock; ++i)
		v[static_cast<size_t> (i)] = testSignal (i, scale);
	return v;
}

void runEngine (benchmark::State& state, const int32_t* positions, InstructionSet set)
{
	EqEngine engine;
	if (!engine.useInstructionSet (set))
	{
		state.SkipWithError ("instruction set not available");
		return;
	}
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
	Bench::setTimePerItem (state, frames);
}

void tanhfFloor (benchmark::State& state)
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
	Bench::setTimePerItem (state, frames);
}

void libmTanh4 (const float* in, float* out)
{
	for (int j = 0; j < 4; ++j)
		out[j] = std::tanh (in[j]);
}

// One item is four values. Independent calls measure throughput; chained ones, each call
// taking the last one's output, measure latency, which is what bounds the engine's serial
// chain of stages (128 steps from these starts stay between 0.1 and 3 in magnitude).
template <class Tanh4>
void runTanh4 (benchmark::State& state, Tanh4 tanh4, bool chained)
{
	const std::vector<float> in = signal (4.0f);
	std::vector<float> out (in.size ());
	int64_t calls = 0;
	for (auto _ : state)
	{
		float chain[4] = {3.0f, -2.0f, 1.5f, -0.7f};
		for (size_t i = 0; i < in.size (); i += 4)
		{
			if (chained)
				tanh4 (chain, chain);
			else
				tanh4 (in.data () + i, out.data () + i);
		}
		benchmark::DoNotOptimize (out.data ());
		benchmark::DoNotOptimize (chain);
		calls += static_cast<int64_t> (in.size () / 4);
	}
	Bench::setTimePerItem (state, calls);
}

// The gain alternates between two neighbouring positions, so every block brings a change
// that the engine has to follow.
void processBundle (benchmark::State& state)
{
	TestHost::PluginModule module;
	if (!module.load ())
	{
		state.SkipWithError (module.error ().c_str ());
		return;
	}
	auto instance = std::make_unique<TestHost::PluginInstance> (module.factory ());
	if (!instance->create () || !instance->start (kRate, kBlock))
	{
		state.SkipWithError (instance->error ().c_str ());
		return;
	}
	for (int32_t i = 0; i < kBlock; ++i)
	{
		instance->input (0)[i] = testSignal (i, 0.5f);
		instance->input (1)[i] = testSignal (i, -0.3f);
	}
	auto& changes = instance->inputChanges ();
	int64_t frames = 0;
	bool flip = false;
	for (auto _ : state)
	{
		changes.clear ();
		changes.add (kGainId, 0, (flip ? 33.0 : 32.0) / 64.0);
		flip = !flip;
		instance->process (kBlock);
		benchmark::DoNotOptimize (instance->output (0));
		benchmark::DoNotOptimize (instance->output (1));
		frames += kBlock;
	}
	Bench::setTimePerItem (state, frames);
	instance->destroy ();
}

void processEngine (benchmark::State& state)
{
	EqEngine engine;
	engine.prepare (kBlock, kRate);
	const std::vector<float> inL = signal (0.5f), inR = signal (-0.3f);
	std::vector<float> outL (kBlock), outR (kBlock);
	int32_t steps[kNumEqParams];
	std::copy (kDefaultSteps, kDefaultSteps + kNumEqParams, steps);
	int64_t frames = 0;
	bool flip = false;
	for (auto _ : state)
	{
		steps[kGainId] = flip ? 33 : 32;
		flip = !flip;
		engine.applySteps (steps);
		engine.process (inL.data (), inR.data (), outL.data (), outR.data (), kBlock);
		benchmark::DoNotOptimize (outL.data ());
		benchmark::DoNotOptimize (outR.data ());
		frames += kBlock;
	}
	Bench::setTimePerItem (state, frames);
}

} // namespace

int main (int argc, char** argv)
{
	const InstructionSet best = bestInstructionSet ();
	const bool sse2Too = best != InstructionSet::kSse2;
	auto ours = [] (InstructionSet set) {
		return [set] (const float* in, float* out) { tanh4 (set, in, out); };
	};

	benchmark::RegisterBenchmark ("EngineDefaults", runEngine, kDefaultSteps, best);
	benchmark::RegisterBenchmark ("EngineAllStages", runEngine, kAllStagesActive, best);
	if (sse2Too)
		benchmark::RegisterBenchmark ("EngineAllStagesSse2", runEngine, kAllStagesActive, InstructionSet::kSse2);
	benchmark::RegisterBenchmark ("TanhfFloor", tanhfFloor);
	for (bool chained : {false, true})
	{
		const std::string suffix = chained ? "Chained" : "";
		benchmark::RegisterBenchmark (("Tanh4" + suffix).c_str (), [=] (benchmark::State& s) {
			runTanh4 (s, ours (best), chained);
		});
		if (sse2Too)
			benchmark::RegisterBenchmark (("Tanh4Sse2" + suffix).c_str (), [=] (benchmark::State& s) {
				runTanh4 (s, ours (InstructionSet::kSse2), chained);
			});
		benchmark::RegisterBenchmark (("Tanhf4" + suffix).c_str (), [=] (benchmark::State& s) {
			runTanh4 (s, libmTanh4, chained);
		});
	}
	benchmark::RegisterBenchmark ("ProcessBundle", processBundle);
	benchmark::RegisterBenchmark ("ProcessEngine", processEngine);

	std::vector<char*> args (argv, argv + argc);
	char repetitions[] = "--benchmark_repetitions=9";
	char interleave[] = "--benchmark_enable_random_interleaving=true";
	args.insert (args.begin () + 1, {repetitions, interleave});
	int count = static_cast<int> (args.size ());
	benchmark::Initialize (&count, args.data ());
	if (benchmark::ReportUnrecognizedArguments (count, args.data ()))
		return 1;
	Bench::RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks (&reporter);
	benchmark::Shutdown ();

	const char* path = best == InstructionSet::kAvx2 ? "AVX2" : "SSE2";
	std::printf ("\nMedians, ns per stereo frame (48 kHz, blocks of %d) or per four values; %s path:\n",
	             kBlock, path);
	reporter.printRatio ("engine, defaults / 26 tanhf", "EngineDefaults", "TanhfFloor");
	reporter.printRatio ("engine, every stage active / 26 tanhf", "EngineAllStages", "TanhfFloor");
	reporter.printRatio ("  the same through SSE2 / 26 tanhf", "EngineAllStagesSse2", "TanhfFloor");
	reporter.printRatio ("four-lane tanh / four tanhf", "Tanh4", "Tanhf4");
	reporter.printRatio ("  SSE2 / four tanhf", "Tanh4Sse2", "Tanhf4");
	reporter.printRatio ("four-lane tanh / four tanhf, chained", "Tanh4Chained", "Tanhf4Chained");
	reporter.printRatio ("  SSE2 / four tanhf, chained", "Tanh4Sse2Chained", "Tanhf4Chained");
	reporter.printRatio ("process() through the bundle / engine", "ProcessBundle", "ProcessEngine");
	return 0;
}
