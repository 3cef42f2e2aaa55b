// Floats as bit patterns and as steps along the number line, for the accuracy checks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace KovraTest {

inline float fromBits (uint32_t u)
{
	float f;
	std::memcpy (&f, &u, sizeof f);
	return f;
}

inline uint32_t bits (float f)
{
	uint32_t u;
	std::memcpy (&u, &f, sizeof u);
	return u;
}

// Floats in order on one integer line, -0 one step below +0.
inline int64_t ordered (float f)
{
	const uint32_t u = bits (f);
	return (u & 0x80000000u) ? -1 - static_cast<int64_t> (u & 0x7fffffffu) : static_cast<int64_t> (u);
}

// How many steps apart two floats are.
inline int64_t steps (float a, float b)
{
	return std::llabs (ordered (a) - ordered (b));
}

} // namespace KovraTest
