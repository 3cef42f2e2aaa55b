// The parameter grid shared by the engine, the processor, the controller and the
// UI description's control tags. Plain C++: the engine must not see VST 3.
#pragma once

#include <cstdint>

namespace Ardel {

enum ParameterId : int32_t
{
	kGainId = 0,
	kHpfId = 1,
	kLpfId = 2,
	kHfGainId = 3,
	kHfFreqId = 4,
	kHmfGainId = 5,
	kHmfFreqId = 6,
	kLmfGainId = 7,
	kLmfFreqId = 8,
	kLfGainId = 9,
	kLfFreqId = 10,
	kInputMeterLId = 11,
	kInputMeterRId = 12,
	kOutputMeterLId = 13,
	kOutputMeterRId = 14,
};

constexpr int32_t kNumEqParams = 11;
constexpr int32_t kNumSteps = 65;
constexpr int32_t kNumMeters = 4;

// Every gain at 0 dB, both pass filters off, every band at the middle of its range.
constexpr int32_t kDefaultSteps[kNumEqParams] = {32, 0, 64, 32, 32, 32, 32, 32, 32, 32, 32};

} // namespace Ardel
