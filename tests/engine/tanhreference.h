// The correctly rounded single-precision tanh, from MPFR, that the accuracy checks hold our
// tanh to.
#pragma once

#include <mpfr.h>

namespace KovraTest {

// MPFR's exponents as IEEE single's, subnormals included. Set in every thread that rounds.
inline void useSingleRange ()
{
	mpfr_set_emin (-148);
	mpfr_set_emax (128);
}

inline float correctlyRoundedTanh (float x)
{
	mpfr_t in, out;
	mpfr_init2 (in, 24);
	mpfr_init2 (out, 24);
	mpfr_set_flt (in, x, MPFR_RNDN);
	const int inexact = mpfr_tanh (out, in, MPFR_RNDN);
	mpfr_subnormalize (out, inexact, MPFR_RNDN);
	const float y = mpfr_get_flt (out, MPFR_RNDN);
	mpfr_clear (in);
	mpfr_clear (out);
	return y;
}

} // namespace KovraTest
