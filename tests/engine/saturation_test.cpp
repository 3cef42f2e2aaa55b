// Our tanh and the soft clip on it: accuracy over a sample of every float, the edge values,
// and the same bits on every instruction-set path. tanh_exhaustive checks all 2^32 floats.
#include "floatbits.h"
#include "instructionset.h"
#include "saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace Ardel {
namespace {

using KovraTest::bits;
using KovraTest::fromBits;
using KovraTest::steps;

std::vector<InstructionSet> availableSets ()
{
	std::vector<InstructionSet> sets;
	for (InstructionSet set : kInstructionSets)
		if (isAvailable (set))
			sets.push_back (set);
	return sets;
}

// Every path gives the scalar functions' bits for four inputs.
void expectPathsMatchScalar (const float (&in)[4])
{
	for (InstructionSet set : availableSets ())
	{
		float t[4], s[4];
		tanh4 (set, in, t);
		saturate4 (set, in, s);
		for (int j = 0; j < 4; ++j)
		{
			ASSERT_EQ (bits (t[j]), bits (tanhFloat (in[j])))
			    << "tanh, path " << static_cast<int> (set) << ", input " << std::hexfloat << in[j];
			ASSERT_EQ (bits (s[j]), bits (saturate (in[j])))
			    << "saturate, path " << static_cast<int> (set) << ", input " << std::hexfloat << in[j];
		}
	}
}

TEST (Tanh, WithinOneStepOfTheCorrectlyRoundedValueAcrossAllFloats)
{
	// A stride that is prime to every power of two visits every binade of both signs.
	constexpr uint64_t kStride = 8191;
	float in[4];
	int lanes = 0;
	for (uint64_t u = 0; u < (uint64_t (1) << 32); u += kStride)
	{
		const float x = fromBits (static_cast<uint32_t> (u));
		const float y = tanhFloat (x);
		if (std::isnan (x))
			ASSERT_TRUE (std::isnan (y)) << std::hexfloat << x;
		else
		{
			// Rounding the long double tanh lands on the correctly rounded value, or on
			// its neighbour when the exact value lies within a hair of a midpoint.
			const float reference = static_cast<float> (tanhl (static_cast<long double> (x)));
			ASSERT_LE (steps (y, reference), 1) << std::hexfloat << x << " gives " << y;
		}
		in[lanes++] = x;
		if (lanes == 4)
		{
			expectPathsMatchScalar (in);
			lanes = 0;
		}
	}
}

TEST (Tanh, EdgeValues)
{
	const float inf = std::numeric_limits<float>::infinity ();
	const float tiny = std::numeric_limits<float>::denorm_min ();
	const float maxSubnormal = fromBits (0x007fffffu);
	const float belowOne = std::nextafter (1.0f, 0.0f);
	struct Case
	{
		float x;
		float tanh;
	};
	const Case cases[] = {
	    {0.0f, 0.0f},
	    {-0.0f, -0.0f},
	    // Below 2^-12 tanh x rounds to x, subnormals included.
	    {tiny, tiny},
	    {-tiny, -tiny},
	    {maxSubnormal, maxSubnormal},
	    {std::numeric_limits<float>::min (), std::numeric_limits<float>::min ()},
	    {0x1p-13f, 0x1p-13f},
	    // Correctly rounded, where Debian 12's tanhf is a step off: a render no longer
	    // depends on the C library.
	    {0x1p-7f, 0x1.fffd56p-8f},
	    {0x1p-3f, 0x1.fd5992p-4f},
	    {0x1.000184p+0f, 0x1.85f0f2p-1f},
	    {-0x1.002b32p+1f, -0x1.eda136p-1f},
	    // Either side of 9.0109, where tanh starts to round to 1.
	    {9.0f, belowOne},
	    {-9.0f, -belowOne},
	    {9.011f, 1.0f},
	    {9.1f, 1.0f},
	    {std::nextafter (9.1f, inf), 1.0f},
	    {-20.0f, -1.0f},
	    {std::numeric_limits<float>::max (), 1.0f},
	    {-std::numeric_limits<float>::max (), -1.0f},
	    {inf, 1.0f},
	    {-inf, -1.0f},
	};
	for (const Case& c : cases)
		EXPECT_EQ (bits (tanhFloat (c.x)), bits (c.tanh)) << std::hexfloat << c.x;

	EXPECT_TRUE (std::isnan (tanhFloat (std::numeric_limits<float>::quiet_NaN ())));
	EXPECT_TRUE (std::isnan (tanhFloat (-std::numeric_limits<float>::quiet_NaN ())));

	for (size_t i = 0; i + 4 <= std::size (cases); i += 4)
		expectPathsMatchScalar ({cases[i].x, cases[i + 1].x, cases[i + 2].x, cases[i + 3].x});
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	expectPathsMatchScalar ({nan, -inf, -0.0f, 1.0f});
}

TEST (Saturate, IsTheTanhOfTheDrivenInputTimesTheLimit)
{
	EXPECT_EQ (saturate (std::numeric_limits<float>::infinity ()), 2.6f);
	EXPECT_EQ (saturate (-std::numeric_limits<float>::infinity ()), -2.6f);
	EXPECT_EQ (bits (saturate (-0.0f)), bits (-0.0f));
	// The drive is applied in float before the tanh, the limit in float after it.
	for (float x : {1.0f, -0.3f, 7.5f, 1e-20f})
		EXPECT_EQ (bits (saturate (x)), bits (tanhFloat (x * 0.3846154f) * 2.6f)) << x;
}

} // namespace
} // namespace Ardel
