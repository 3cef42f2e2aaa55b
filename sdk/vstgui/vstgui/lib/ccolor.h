// Stands in for VSTGUI's CColor.
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

// Four 8-bit channels where alpha 255 is opaque; a default-constructed colour is opaque white.
struct CColor
{
	constexpr CColor (uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255)
	: red (r), green (g), blue (b), alpha (a)
	{
	}

	constexpr bool operator== (const CColor& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	constexpr bool operator!= (const CColor& o) const { return !(*this == o); }

	// Each channel is scaled to the range 0 to 1; 127 gives about 0.498.
	float normRed () const { return red / 255.f; }
	float normGreen () const { return green / 255.f; }
	float normBlue () const { return blue / 255.f; }
	float normAlpha () const { return alpha / 255.f; }

	uint8_t red;
	uint8_t green;
	uint8_t blue;
	uint8_t alpha;
};

// Transparent is white with zero alpha; since equality compares all four channels, it differs from
// a transparent black.
constexpr const CColor kTransparentCColor = CColor (255, 255, 255, 0);
constexpr const CColor kBlackCColor = CColor (0, 0, 0, 255);
constexpr const CColor kWhiteCColor = CColor (255, 255, 255, 255);
constexpr const CColor kGreyCColor = CColor (127, 127, 127, 255);
constexpr const CColor kRedCColor = CColor (255, 0, 0, 255);
constexpr const CColor kGreenCColor = CColor (0, 255, 0, 255);
constexpr const CColor kBlueCColor = CColor (0, 0, 255, 255);
constexpr const CColor kYellowCColor = CColor (255, 255, 0, 255);
constexpr const CColor kMagentaCColor = CColor (255, 0, 255, 255);
constexpr const CColor kCyanCColor = CColor (0, 255, 255, 255);

} // namespace VSTGUI
