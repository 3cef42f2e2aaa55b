// Settings the engine's tests and benchmarks share.
#pragma once

#include "kovraparams.h"

#include <cstdint>

namespace KovraTest {

// Every stage of both channels active: both pass filters on, every band gain away from 0 dB.
constexpr int32_t kAllStagesActive[Ardel::kNumEqParams] = {40, 10, 50, 44, 30, 20, 36, 50, 24, 12, 40};

} // namespace KovraTest
