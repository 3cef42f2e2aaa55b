// Stands in for VSTGUI's CPoint.
#pragma once

#include "vstguibase.h"
#include <cmath>

namespace VSTGUI {

// Declared ahead so that isInside can take a CRect.
struct CRect;

struct CPoint
{
	constexpr CPoint (CCoord ax = 0., CCoord ay = 0.) : x (ax), y (ay) {}

	// Sets both coordinates and returns the point, so calls can be chained.
	CPoint& operator() (CCoord _x, CCoord _y)
	{
		x = _x;
		y = _y;
		return *this;
	}
	// Exact floating-point comparison, with no tolerance.
	bool operator== (const CPoint& o) const { return x == o.x && y == o.y; }
	bool operator!= (const CPoint& o) const { return !(*this == o); }
	CPoint operator+ (const CPoint& o) const { return {x + o.x, y + o.y}; }
	CPoint operator- (const CPoint& o) const { return {x - o.x, y - o.y}; }
	CPoint operator- () const { return {-x, -y}; }
	CPoint& operator+= (const CPoint& o) { return offset (o.x, o.y); }
	CPoint& operator-= (const CPoint& o) { return offset (-o.x, -o.y); }

	CPoint& offset (CCoord dx, CCoord dy)
	{
		x += dx;
		y += dy;
		return *this;
	}
	CPoint& offset (const CPoint& o) { return offset (o.x, o.y); }
	CPoint& offsetInverse (const CPoint& o) { return offset (-o.x, -o.y); }
	// Rounds half up on each axis: 2.5 becomes 3 and -2.5 becomes -2.
	CPoint& makeIntegral ()
	{
		x = std::floor (x + 0.5);
		y = std::floor (y + 0.5);
		return *this;
	}
	bool isInside (const CRect& r) const;

	CCoord x;
	CCoord y;
};

} // namespace VSTGUI
