// The class identifiers: the processor names the controller's, the factory makes both.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace Ardel {

inline const Steinberg::FUID kProcessorUID (0x7A31F4C2, 0x1D8B4E56, 0xA0C39B7E, 0x2F6D8104);
inline const Steinberg::FUID kControllerUID (0x3E9C05AB, 0x6F274D19, 0xB85A1C0F, 0x74E2D963);

} // namespace Ardel
