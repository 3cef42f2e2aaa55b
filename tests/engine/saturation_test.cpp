// Our tanh and the soft clip on it: accuracy over a sample of every float, the edge values,
// and the same bits on every instruction-set path. tanh_exhaustive checks all 2^32 floats.
#include "eachpath.h"
#include "floatbits.h"
#include "instructionset.h"
#include "saturation.h"
#include "tanhreference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace Ardel {
namespace {

using KovraTest::bits;
using KovraTest::fromBits;

// A stride that is prime to every power of two visits every binade of both signs.
constexpr uint64_t kStride = 8191;

struct EdgeCase
{
	float x;
	float tanh;
};

const float kInf = std::numeric_limits<float>::infinity ();

const EdgeCase kEdges[] = {
    {0.0f, 0.0f},
    {-0.0f, -0.0f},
    // Below 2^-12 tanh x rounds to x, subnormals included.
    {std::numeric_limits<float>::denorm_min (), std::numeric_limits<float>::denorm_min ()},
    {-std::numeric_limits<float>::denorm_min (), -std::numeric_limits<float>::denorm_min ()},
    {fromBits (0x007fffffu), fromBits (0x007fffffu)},
    {std::numeric_limits<float>::min (), std::numeric_limits<float>::min ()},
    {0x1p-13f, 0x1p-13f},
    // Correctly rounded, where Debian 12's tanhf is a step off: a render no longer
    // depends on the C library.
    {0x1p-7f, 0x1.fffd56p-8f},
    {0x1p-3f, 0x1.fd5992p-4f},
    {0x1.000184p+0f, 0x1.85f0f2p-1f},
    {-0x1.002b32p+1f, -0x1.eda136p-1f},
    // Either side of 9.0109, where tanh starts to round to 1.
    {9.0f, std::nextafter (1.0f, 0.0f)},
    {-9.0f, -std::nextafter (1.0f, 0.0f)},
    {9.011f, 1.0f},
    {9.1f, 1.0f},
    {std::nextafter (9.1f, kInf), 1.0f},
    {-20.0f, -1.0f},
    {std::numeric_limits<float>::max (), 1.0f},
    {-std::numeric_limits<float>::max (), -1.0f},
    {kInf, 1.0f},
    {-kInf, -1.0f},
};

TEST (Tanh, CorrectlyRoundedAcrossAllFloats)
{
	KovraTest::useSingleRange ();
	for (uint64_t u = 0; u < (uint64_t (1) << 32); u += kStride)
	{
		const float x = fromBits (static_cast<uint32_t> (u));
		const float y = tanhFloat (x);
		if (std::isnan (x))
			ASSERT_TRUE (std::isnan (y)) << std::hexfloat << x;
		else
			ASSERT_EQ (bits (y), bits (KovraTest::correctlyRoundedTanh (x))) << std::hexfloat << x << " gives " << y;
	}
}

TEST (Tanh, EdgeValues)
{
	for (const EdgeCase& c : kEdges)
		EXPECT_EQ (bits (tanhFloat (c.x)), bits (c.tanh)) << std::hexfloat << c.x;

	EXPECT_TRUE (std::isnan (tanhFloat (std::numeric_limits<float>::quiet_NaN ())));
	EXPECT_TRUE (std::isnan (tanhFloat (-std::numeric_limits<float>::quiet_NaN ())));
}

// Each path gives the scalar functions' bits, four inputs at a time.
class TanhPaths : public KovraTest::EachPath
{
protected:
	void expectScalarBits (const float (&in)[4])
	{
		float t[4], s[4];
		tanh4 (GetParam (), in, t);
		saturate4 (GetParam (), in, s);
		for (int j = 0; j < 4; ++j)
		{
			ASSERT_EQ (bits (t[j]), bits (tanhFloat (in[j]))) << "tanh of " << std::hexfloat << in[j];
			ASSERT_EQ (bits (s[j]), bits (saturate (in[j]))) << "saturate of " << std::hexfloat << in[j];
		}
	}
};

TEST_P (TanhPaths, GiveTheScalarBitsAcrossAllFloats)
{
	float in[4];
	int lanes = 0;
	for (uint64_t u = 0; u < (uint64_t (1) << 32); u += kStride)
	{
		in[lanes++] = fromBits (static_cast<uint32_t> (u));
		if (lanes == 4)
		{
			ASSERT_NO_FATAL_FAILURE (expectScalarBits (in));
			lanes = 0;
		}
	}
}

TEST_P (TanhPaths, GiveTheScalarBitsAtTheEdges)
{
	for (size_t i = 0; i + 4 <= std::size (kEdges); i += 4)
		expectScalarBits ({kEdges[i].x, kEdges[i + 1].x, kEdges[i + 2].x, kEdges[i + 3].x});
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	expectScalarBits ({nan, -kInf, -0.0f, 1.0f});
}

INSTANTIATE_TEST_SUITE_P (, TanhPaths, ::testing::ValuesIn (kInstructionSets), KovraTest::pathTestName);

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
