// A console reporter that also keeps each benchmark's time per item, so a program can
// print ratios between benchmarks measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ardel::Bench {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns (const std::vector<Run>& runs) override
	{
		ConsoleReporter::ReportRuns (runs);
		for (const auto& run : runs)
		{
			if (run.error_occurred || run.run_type != Run::RT_Iteration)
				continue;
			auto it = run.counters.find ("ns_per_frame");
			if (it != run.counters.end ())
				nsPerFrame[run.benchmark_name ()] = it->second.value;
		}
	}

	void printRatio (const std::string& label, const std::string& num, const std::string& den) const
	{
		auto a = nsPerFrame.find (num);
		auto b = nsPerFrame.find (den);
		if (a == nsPerFrame.end () || b == nsPerFrame.end () || b->second <= 0.0)
			return;
		std::printf ("%-40s %8.2f ns / %8.2f ns = %6.2f\n", label.c_str (), a->second, b->second,
		             a->second / b->second);
	}

	std::map<std::string, double> nsPerFrame;
};

// ns per processed frame, from the frames counted in the benchmark's loop.
inline void setNsPerFrame (benchmark::State& state, int64_t frames)
{
	state.counters["ns_per_frame"] = benchmark::Counter (
	    static_cast<double> (frames) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace Ardel::Bench
