// The X server the tests draw on and send real input to.
#pragma once

#include <string>

namespace TestHost {

// Points this process's DISPLAY at the display KOVRA_TEST_DISPLAY names or, without it, at
// a private Xvfb started on first use, which ends with the process. The DISPLAY the tests
// were started with is never used: the pointer and keys they send would go to the user's
// session. Returns an empty string, or why there is no display.
std::string useTestDisplay ();

} // namespace TestHost
