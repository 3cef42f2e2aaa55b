// Stands in for VSTGUI's CGraphicsTransform, reduced to scale and translation.
#pragma once

#include "crect.h"

namespace VSTGUI {

// Only scale and translation are supported. m12 and m21 are never read by any member.
struct CGraphicsTransform
{
	CCoord m11 {1.};
	CCoord m12 {0.};
	CCoord m21 {0.};
	CCoord m22 {1.};
	CCoord dx {0.};
	CCoord dy {0.};

	CGraphicsTransform& translate (CCoord x, CCoord y)
	{
		dx += x;
		dy += y;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) { return translate (p.x, p.y); }
	CGraphicsTransform& scale (CCoord x, CCoord y)
	{
		m11 *= x;
		m22 *= y;
		// The offset is scaled as well, so scaling applies after earlier translations. translate
		// (10, 0) followed by scale (2, 2) gives dx 20.
		dx *= x;
		dy *= y;
		return *this;
	}
	/** This transform applied after t. */
	CGraphicsTransform operator* (const CGraphicsTransform& t) const
	{
		CGraphicsTransform r;
		r.m11 = m11 * t.m11;
		r.m22 = m22 * t.m22;
		// With this = scale 2 and t = translate 5, the result maps x to 2x + 10.
		r.dx = m11 * t.dx + dx;
		r.dy = m22 * t.dy + dy;
		return r;
	}
	bool isInvariant () const { return m11 == 1. && m22 == 1. && dx == 0. && dy == 0.; }

	CPoint& transform (CPoint& p) const
	{
		p.x = p.x * m11 + dx;
		p.y = p.y * m22 + dy;
		return p;
	}
	CRect& transform (CRect& r) const
	{
		CPoint a = r.getTopLeft ();
		CPoint b = r.getBottomRight ();
		transform (a);
		transform (b);
		r = CRect (a.x, a.y, b.x, b.y);
		// Normalizing keeps left ≤ right after a negative scale.
		return r.normalize ();
	}
	CGraphicsTransform inverse () const
	{
		CGraphicsTransform r;
		// A zero scale yields infinite factors here.
		r.m11 = 1. / m11;
		r.m22 = 1. / m22;
		r.dx = -dx / m11;
		r.dy = -dy / m22;
		return r;
	}
};

} // namespace VSTGUI
