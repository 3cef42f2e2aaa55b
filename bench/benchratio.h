// A console reporter that keeps each benchmark's time per item and prints ratios between
// benchmarks of the same run. With repetitions it takes the median of each benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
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
			auto it = run.counters.find (kCounter);
			if (it != run.counters.end ())
				samples[run.run_name.function_name].push_back (it->second.value * 1e9);
		}
	}

	// Median ns per item of a benchmark, 0 when it did not run.
	double nanoseconds (const std::string& name) const
	{
		auto it = samples.find (name);
		if (it == samples.end () || it->second.empty ())
			return 0.0;
		std::vector<double> v = it->second;
		std::nth_element (v.begin (), v.begin () + static_cast<long> (v.size () / 2), v.end ());
		return v[v.size () / 2];
	}

	void printRatio (const std::string& label, const std::string& num, const std::string& den) const
	{
		const double a = nanoseconds (num), b = nanoseconds (den);
		if (a <= 0.0 || b <= 0.0)
			return;
		std::printf ("%-44s %8.2f ns / %8.2f ns = %5.2f\n", label.c_str (), a, b, a / b);
	}

	static constexpr const char* kCounter = "per_item";

private:
	std::map<std::string, std::vector<double>> samples;
};

// Time per item (a stereo frame, or a call of four values), from the items counted in the
// benchmark's loop; printed in seconds with a prefix, e.g. 241.005ns.
inline void setTimePerItem (benchmark::State& state, int64_t items)
{
	state.counters[RatioReporter::kCounter] = benchmark::Counter (
	    static_cast<double> (items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace Ardel::Bench
