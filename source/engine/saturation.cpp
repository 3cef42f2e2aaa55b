#include "saturation.h"

#include "softclip.h"

namespace Ardel {

float tanhFloat (float x)
{
	// The vector paths' minps and maxps, operand for operand: a NaN passes through.
	x = kTanhClamp < x ? kTanhClamp : x;
	x = -kTanhClamp > x ? -kTanhClamp : x;
	return static_cast<float> (tanhRational (static_cast<double> (x)));
}

float saturate (float x)
{
	return tanhFloat (x * kSaturationDrive) * kSaturationLimit;
}

} // namespace Ardel
