// Every one of the 2^32 floats through our tanh: against the correctly rounded value (long
// double tanhl, with MPFR where that lies too near a rounding boundary to decide), against
// glibc's tanhf, and every four-lane path against the scalar one, bit for bit.
//
//   tanh_exhaustive [threads]
//
// Takes minutes on all cores; exits with 1 when a result is not the correctly rounded
// value or a path differs.
#include "floatbits.h"
#include "instructionset.h"
#include "saturation.h"
#include "tanhreference.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Ardel::InstructionSet;
using KovraTest::bits;
using KovraTest::fromBits;

// 2^32 bit patterns, handed out in work units of 2^20, which makes 4096 chunks for the threads.
constexpr uint64_t kAll = uint64_t (1) << 32;
constexpr uint64_t kChunk = uint64_t (1) << 20;
// glibc's tanhl is within a few units of 2^-63; this leaves a wide margin.
constexpr long double kReferenceError = 0x1p-56L;
// Every this many inputs, MPFR checks the reference itself.
constexpr uint32_t kSelfCheckStride = 65521;

// Each thread counts into its own Tally, and the tallies are merged once under the mutex. The
// first… fields hold the bits of the first offending input the thread met.
struct Tally
{
	uint64_t nan = 0;
	uint64_t notCorrectlyRounded = 0;
	uint64_t beyondOneStep = 0;
	uint64_t settledByMpfr = 0;
	uint64_t selfChecks = 0;
	uint64_t selfCheckFailures = 0;
	uint64_t differFromLibm = 0;
	uint64_t libmNotCorrectlyRounded = 0;
	uint64_t pathMismatches = 0;
	int64_t maxSteps = 0;
	long double maxUlp = 0.0L;
	float worstInput = 0.0f;
	uint32_t firstMismatch = 0;
	uint32_t firstBeyond = 0;
	uint32_t firstNotCorrectlyRounded = 0;

	// A first… value from o is taken only when this tally had none yet, so the reported input
	// comes from whichever thread merged first. For a tie in maxUlp, the input already held is
	// kept.
	void add (const Tally& o)
	{
		nan += o.nan;
		if (o.notCorrectlyRounded && !notCorrectlyRounded)
			firstNotCorrectlyRounded = o.firstNotCorrectlyRounded;
		notCorrectlyRounded += o.notCorrectlyRounded;
		beyondOneStep += o.beyondOneStep;
		settledByMpfr += o.settledByMpfr;
		selfChecks += o.selfChecks;
		selfCheckFailures += o.selfCheckFailures;
		differFromLibm += o.differFromLibm;
		libmNotCorrectlyRounded += o.libmNotCorrectlyRounded;
		if (o.pathMismatches && !pathMismatches)
			firstMismatch = o.firstMismatch;
		pathMismatches += o.pathMismatches;
		if (o.beyondOneStep && !beyondOneStep)
			firstBeyond = o.firstBeyond;
		maxSteps = std::max (maxSteps, o.maxSteps);
		if (o.maxUlp > maxUlp)
		{
			maxUlp = o.maxUlp;
			worstInput = o.worstInput;
		}
	}
};

// The correctly rounded tanh of x, from tanhl unless that is too near a midpoint.
float correctlyRounded (float x, long double r, Tally& t)
{
	// f is tanhl rounded to float, and lo and hi are the midpoints to its float neighbours. When r
	// lies within the error margin of either midpoint, it cannot decide the rounding, and MPFR
	// settles it. For r near 0.5 the margin is about 2^-57.
	const float f = static_cast<float> (r);
	const long double lo = (static_cast<long double> (f) + std::nextafter (f, -INFINITY)) / 2;
	const long double hi = (static_cast<long double> (f) + std::nextafter (f, INFINITY)) / 2;
	const long double margin = kReferenceError * std::fabs (r);
	if (std::fabs (r - lo) <= margin || std::fabs (r - hi) <= margin)
	{
		++t.settledByMpfr;
		return KovraTest::correctlyRoundedTanh (x);
	}
	return f;
}

// Our error in units of the last place at the exact value (estimated by tanhl).
long double ulpError (float y, long double r)
{
	// One ulp is 2^(exponent of r - 23), floored at 2^-149 for the subnormals. For r = 0.75 the
	// ulp is 2^-24, and r = 0 uses -1000 so the floor applies.
	const int e = r == 0.0L ? -1000 : std::ilogb (r);
	const long double ulp = std::ldexp (1.0L, std::max (e - 23, -149));
	return std::fabs (static_cast<long double> (y) - r) / ulp;
}

void checkRange (uint64_t begin, uint64_t end, const std::vector<InstructionSet>& sets, Tally& t)
{
	// Four consecutive bit patterns per pass; kChunk is a multiple of 4, so no chunk leaves a
	// tail.
	for (uint64_t base = begin; base < end; base += 4)
	{
		float in[4];
		float scalar[4];
		for (int j = 0; j < 4; ++j)
		{
			in[j] = fromBits (static_cast<uint32_t> (base + j));
			scalar[j] = Ardel::tanhFloat (in[j]);
		}
		// Each available path is compared lane by lane with the scalar results, so one input can
		// add a mismatch for each path.
		for (InstructionSet set : sets)
		{
			float lanes[4];
			Ardel::tanh4 (set, in, lanes);
			for (int j = 0; j < 4; ++j)
			{
				if (bits (lanes[j]) != bits (scalar[j]))
				{
					if (!t.pathMismatches)
						t.firstMismatch = bits (in[j]);
					++t.pathMismatches;
				}
			}
		}

		for (int j = 0; j < 4; ++j)
		{
			const float x = in[j];
			const float y = scalar[j];
			// For a NaN input only a NaN result is required, and anything else counts as beyond
			// one step.
			if (std::isnan (x))
			{
				++t.nan;
				if (!std::isnan (y))
				{
					++t.beyondOneStep;
					t.firstBeyond = bits (x);
				}
				continue;
			}
			const long double r = tanhl (static_cast<long double> (x));
			const float cr = correctlyRounded (x, r, t);
			// On every 65521st bit pattern, MPFR recomputes the value independently to check the
			// shortcut through tanhl and the midpoints.
			if ((bits (x) % kSelfCheckStride) == 0)
			{
				++t.selfChecks;
				if (bits (KovraTest::correctlyRoundedTanh (x)) != bits (cr))
					++t.selfCheckFailures;
			}

			// Bits, so that the sign of a zero counts.
			if (bits (y) != bits (cr))
			{
				if (!t.notCorrectlyRounded)
					t.firstNotCorrectlyRounded = bits (x);
				++t.notCorrectlyRounded;
			}
			// The distance is measured on the ordered integer line, so a zero of the wrong sign
			// counts as one step.
			const int64_t steps = KovraTest::steps (y, cr);
			if (steps > 1 && !t.beyondOneStep)
				t.firstBeyond = bits (x);
			if (steps > 1)
				++t.beyondOneStep;
			t.maxSteps = std::max (t.maxSteps, steps);
			const long double err = ulpError (y, r);
			if (err > t.maxUlp)
			{
				t.maxUlp = err;
				t.worstInput = x;
			}

			// The libm comparisons are only reported and never change the exit status.
			const float libm = std::tanh (x);
			if (bits (libm) != bits (y))
				++t.differFromLibm;
			if (bits (libm) != bits (cr))
				++t.libmNotCorrectlyRounded;
		}
	}
}

const char* name (InstructionSet set)
{
	// Any set other than AVX2 is printed as SSE2.
	return set == InstructionSet::kAvx2 ? "AVX2" : "SSE2";
}

} // namespace

int main (int argc, char** argv)
{
	// hardware_concurrency may return 0, hence the max with 1; a nonnumeric argument also ends up
	// as 1 thread.
	unsigned threads = std::max (1u, std::thread::hardware_concurrency ());
	if (argc > 1)
		threads = static_cast<unsigned> (std::max (1, std::atoi (argv[1])));

	std::vector<InstructionSet> sets;
	// Only the sets this processor can run are checked, and the others are left out of the path
	// comparison.
	for (InstructionSet set : Ardel::kInstructionSets)
		if (Ardel::isAvailable (set))
			sets.push_back (set);

	std::atomic<uint64_t> next {0};
	std::mutex mutex;
	Tally total;
	std::vector<std::thread> pool;
	for (unsigned i = 0; i < threads; ++i)
	{
		// The workers take chunks with fetch_add until the counter passes 2^32, then merge their
		// tallies one at a time under the lock.
		pool.emplace_back ([&] {
			// Called on each worker thread itself before any tanh, as the gtest check does before
			// its loop.
			KovraTest::useSingleRange ();
			Tally t;
			for (uint64_t begin; (begin = next.fetch_add (kChunk)) < kAll;)
				checkRange (begin, begin + kChunk, sets, t);
			std::lock_guard<std::mutex> lock (mutex);
			total.add (t);
		});
	}
	for (auto& t : pool)
		t.join ();

	// NaN inputs are excluded from the count of numbers used as the denominator below.
	const uint64_t numbers = kAll - total.nan;
	std::printf ("tanh over all %" PRIu64 " floats (%" PRIu64 " NaN, each giving NaN: %s), %u threads\n",
	             kAll, total.nan, total.beyondOneStep == 0 ? "yes" : "see below", threads);
	std::printf ("  against the correctly rounded value: at most %" PRId64 " step; %" PRIu64
	             " of %" PRIu64 " differ (%.2e); %" PRIu64 " more than one step\n",
	             total.maxSteps, total.notCorrectlyRounded, numbers,
	             static_cast<double> (total.notCorrectlyRounded) / static_cast<double> (numbers),
	             total.beyondOneStep);
	std::printf ("  largest error %.9Lf ulp, at %a\n", total.maxUlp, static_cast<double> (total.worstInput));
	std::printf ("  glibc tanhf: differs from ours on %" PRIu64 ", from the correctly rounded value on %" PRIu64 "\n",
	             total.differFromLibm, total.libmNotCorrectlyRounded);
	std::printf ("  reference: %" PRIu64 " inputs settled by MPFR; MPFR self-check on %" PRIu64
	             " inputs: %" PRIu64 " disagree\n",
	             total.settledByMpfr, total.selfChecks, total.selfCheckFailures);
	std::printf ("  four-lane paths against the scalar one:");
	for (InstructionSet set : sets)
		std::printf (" %s", name (set));
	std::printf (": %" PRIu64 " differ\n", total.pathMismatches);
	if (total.pathMismatches)
		std::printf ("  first differing input: 0x%08" PRIx32 "\n", total.firstMismatch);
	if (total.notCorrectlyRounded)
		std::printf ("  first input not correctly rounded: 0x%08" PRIx32 "\n", total.firstNotCorrectlyRounded);
	if (total.beyondOneStep)
		std::printf ("  first input beyond one step: 0x%08" PRIx32 "\n", total.firstBeyond);

	// Differences from libm and the number settled by MPFR do not fail the run; only wrong
	// rounding, path mismatches and failed self-checks do.
	const bool ok = total.notCorrectlyRounded == 0 && total.beyondOneStep == 0 && total.pathMismatches == 0 &&
	                total.selfCheckFailures == 0;
	std::printf ("%s\n", ok ? "PASS" : "FAIL");
	return ok ? 0 : 1;
}
