// process() as a host pays for it, through the loaded bundle, against the bare engine
// doing the same work: stereo, 48 kHz, 512-sample blocks, one parameter change per block.
#include "benchratio.h"
#include "eqengine.h"
#include "hostinstance.h"
#include "hostmodule.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Ardel;

// Also the block size the instance is started with and the length of every buffer filled below, so
// each process call covers exactly the samples that were filled.
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

// A sine that advances 0.031 rad per sample; scale sets its amplitude, and a negative scale
// inverts it, so the two channels differ (0.5 on the left, -0.3 on the right).
float testSignal (int32_t i, float scale)
{
	return scale * std::sin (0.031f * static_cast<float> (i));
}

// The gain alternates between two neighbouring positions, so every block brings a
// change that the engine has to follow.
constexpr double kGainA = 32.0 / 64.0;
// The bundle gets these normalized values (0.5 and 0.515625), while BM_Engine sets the steps 32
// and 33 directly.
constexpr double kGainB = 33.0 / 64.0;

// Loads the module, creates and starts one instance, then times one queued gain change plus one
// 512-frame block per iteration. A failed load, create or start skips the benchmark with the error
// text.
void BM_Bundle (benchmark::State& state)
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
	// Filled once, outside the timed loop.
	for (int32_t i = 0; i < kBlock; ++i)
	{
		instance->input (0)[i] = testSignal (i, 0.5f);
		instance->input (1)[i] = testSignal (i, -0.3f);
	}
	// Taken once. Clearing it each iteration leaves exactly one change per block; the first block
	// gets kGainA.
	auto& changes = instance->inputChanges ();
	int64_t frames = 0;
	bool flip = false;
	for (auto _ : state)
	{
		changes.clear ();
		changes.add (kGainId, 0, flip ? kGainB : kGainA);
		flip = !flip;
		instance->process (kBlock);
		// Keeps the outputs observable, so the work that writes them is not optimised away.
		benchmark::DoNotOptimize (instance->output (0));
		benchmark::DoNotOptimize (instance->output (1));
		frames += kBlock;
	}
	Bench::setNsPerFrame (state, frames);
	// Placed after the loop, so teardown is not timed.
	instance->destroy ();
}

// The same signal, block size and gain toggle as BM_Bundle, on an EqEngine called directly. All
// other steps stay at kDefaultSteps.
void BM_Engine (benchmark::State& state)
{
	EqEngine engine;
	engine.prepare (kBlock, kRate);
	std::vector<float> inL (kBlock), inR (kBlock), outL (kBlock), outR (kBlock);
	for (int32_t i = 0; i < kBlock; ++i)
	{
		inL[static_cast<size_t> (i)] = testSignal (i, 0.5f);
		inR[static_cast<size_t> (i)] = testSignal (i, -0.3f);
	}
	int32_t steps[kNumEqParams];
	for (int32_t i = 0; i < kNumEqParams; ++i)
		steps[i] = kDefaultSteps[i];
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
	Bench::setNsPerFrame (state, frames);
}

BENCHMARK (BM_Bundle);
BENCHMARK (BM_Engine);

// The two benchmarks take turns over several repetitions (a busy machine drifts), and
// the ratio is taken between their medians.
class MedianRatioReporter : public Bench::RatioReporter
{
public:
	// Calls the base reporter first, then keeps the "ns_per_frame" counter of each error-free
	// iteration run in this class's own samples map, keyed by function name. Aggregate runs are
	// skipped, so nine repetitions give up to nine values per benchmark.
	void ReportRuns (const std::vector<Run>& runs) override
	{
		RatioReporter::ReportRuns (runs);
		for (const auto& run : runs)
		{
			if (run.error_occurred || run.run_type != Run::RT_Iteration)
				continue;
			auto it = run.counters.find ("ns_per_frame");
			if (it != run.counters.end ())
				samples[run.run_name.function_name].push_back (it->second.value);
		}
	}

	// Sorts each list and takes its middle element; nine values give index 4. If num never ran,
	// samples[num] inserts an empty entry and the count printed is 0.
	void printMedians (const char* num, const char* den)
	{
		for (auto& [name, values] : samples)
		{
			std::sort (values.begin (), values.end ());
			nsPerFrame[name] = values[values.size () / 2];
		}
		std::printf ("\nns per stereo frame (median of %zu), bundle against engine:\n",
		             samples[num].size ());
		// printRatio works from the base reporter's medians and prints nothing when either one is
		// missing or 0.
		printRatio ("process() through the bundle / engine", num, den);
	}

private:
	std::map<std::string, std::vector<double>> samples;
};

} // namespace

int main (int argc, char** argv)
{
	// The two flags go in right after the program name, so any flag the user passes is parsed
	// after them.
	std::vector<char*> args (argv, argv + argc);
	// These are writable arrays because Initialize takes char** and may rearrange the argument
	// list.
	char repetitions[] = "--benchmark_repetitions=9";
	char interleave[] = "--benchmark_enable_random_interleaving=true";
	args.insert (args.begin () + 1, {repetitions, interleave});
	int count = static_cast<int> (args.size ());
	// Initialize removes the flags it recognises and lowers count; anything left over is reported,
	// and main returns 1.
	benchmark::Initialize (&count, args.data ());
	if (benchmark::ReportUnrecognizedArguments (count, args.data ()))
		return 1;
	MedianRatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks (&reporter);
	benchmark::Shutdown ();
	// Runs after Shutdown, using the samples collected during RunSpecifiedBenchmarks.
	reporter.printMedians ("BM_Bundle", "BM_Engine");
	return 0;
}
