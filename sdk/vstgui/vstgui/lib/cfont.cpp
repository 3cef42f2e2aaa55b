// Stands in for VSTGUI's stock fonts.
#include "cfont.h"

namespace VSTGUI {

namespace {
// These objects have static storage and are never deleted here. The exported pointers below
// address them directly.
CFontDesc gSystemFont ("sans-serif", 12);
CFontDesc gNormalFontVeryBig ("sans-serif", 18);
CFontDesc gNormalFontBig ("sans-serif", 14);
CFontDesc gNormalFont ("sans-serif", 12);
CFontDesc gNormalFontSmall ("sans-serif", 11);
CFontDesc gNormalFontSmaller ("sans-serif", 10);
CFontDesc gNormalFontVerySmall ("sans-serif", 9);
CFontDesc gSymbolFont ("Symbol", 12);
} // namespace

// Taking an address is a constant expression, so these pointers are set before any dynamic
// initialization runs. The objects they point at are built during this file's dynamic
// initialization.
const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFontVeryBig = &gNormalFontVeryBig;
const CFontRef kNormalFontBig = &gNormalFontBig;
const CFontRef kNormalFont = &gNormalFont;
const CFontRef kNormalFontSmall = &gNormalFontSmall;
const CFontRef kNormalFontSmaller = &gNormalFontSmaller;
const CFontRef kNormalFontVerySmall = &gNormalFontVerySmall;
const CFontRef kSymbolFont = &gSymbolFont;

} // namespace VSTGUI
