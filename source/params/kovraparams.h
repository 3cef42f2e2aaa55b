// The parameter grid shared by the engine, the processor, the controller and the
// UI description's control tags, and the one table of the eleven stepped parameters that
// the engine maps and the controller shows. Plain C++: the engine must not see VST 3.
#pragma once

#include <algorithm>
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

// Position nearest to a normalised value on a grid of numPositions positions.
inline int32_t normalizedToStep (int32_t numPositions, double value)
{
	const int32_t last = numPositions - 1;
	if (last <= 0)
		return 0;
	const double x = value * last + 0.5;
	// Clamped before the conversion, which would be undefined out of range (and for NaN).
	if (!(x > -1.0))
		return 0;
	if (x >= last)
		return last;
	return std::max (0, static_cast<int32_t> (x));
}

// How the positions spread over a range: evenly in plain value, or in a constant ratio.
enum ParameterScale : int32_t
{
	kLinear = 0,
	kLogarithmic = 1,
};

// The end stop at which a pass filter switches itself off.
enum class OffAt : int32_t
{
	kNever,
	kFirstStep,
	kLastStep,
};

struct SteppedParameter
{
	ParameterId id;
	const char16_t* title;
	double minPlain; // at position 0
	double maxPlain; // at position kNumSteps - 1
	ParameterScale scale;
	const char* unit;
	int32_t defaultStep;
	OffAt offAt;
};

// In identifier order. Every gain defaults to 0 dB, both pass filters to off, every band
// to the middle of its range.
constexpr SteppedParameter kSteppedParameters[kNumEqParams] = {
    {kGainId, u"Gain", -20.0, 20.0, kLinear, "dB", 32, OffAt::kNever},
    {kHpfId, u"HPF", 20.0, 2000.0, kLogarithmic, "Hz", 0, OffAt::kFirstStep},
    {kLpfId, u"LPF", 2000.0, 20000.0, kLogarithmic, "Hz", 64, OffAt::kLastStep},
    {kHfGainId, u"HF Gain", -15.0, 15.0, kLinear, "dB", 32, OffAt::kNever},
    {kHfFreqId, u"HF Freq", 1500.0, 22000.0, kLogarithmic, "Hz", 32, OffAt::kNever},
    {kHmfGainId, u"HMF Gain", -15.0, 15.0, kLinear, "dB", 32, OffAt::kNever},
    {kHmfFreqId, u"HMF Freq", 400.0, 10000.0, kLogarithmic, "Hz", 32, OffAt::kNever},
    {kLmfGainId, u"LMF Gain", -15.0, 15.0, kLinear, "dB", 32, OffAt::kNever},
    {kLmfFreqId, u"LMF Freq", 100.0, 4000.0, kLogarithmic, "Hz", 32, OffAt::kNever},
    {kLfGainId, u"LF Gain", -15.0, 15.0, kLinear, "dB", 32, OffAt::kNever},
    {kLfFreqId, u"LF Freq", 30.0, 600.0, kLogarithmic, "Hz", 32, OffAt::kNever},
};

constexpr bool inIdentifierOrder ()
{
	for (int32_t id = 0; id < kNumEqParams; ++id)
		if (kSteppedParameters[id].id != id)
			return false;
	return true;
}
static_assert (inIdentifierOrder (), "the table is indexed by parameter identifier");

// Whether a position switches the parameter's stage off. The position is taken as given, not
// limited to the grid, so a position beyond an end stop switches off too.
constexpr bool switchesOff (const SteppedParameter& parameter, int32_t position)
{
	return (parameter.offAt == OffAt::kFirstStep && position <= 0) ||
	       (parameter.offAt == OffAt::kLastStep && position >= kNumSteps - 1);
}

struct PositionSet
{
	int32_t steps[kNumEqParams];
};

constexpr PositionSet defaultPositions ()
{
	PositionSet set {};
	for (int32_t id = 0; id < kNumEqParams; ++id)
		set.steps[id] = kSteppedParameters[id].defaultStep;
	return set;
}

inline constexpr PositionSet kDefaultPositions = defaultPositions ();
// The table's defaults as the eleven positions in identifier order.
inline constexpr const int32_t (&kDefaultSteps)[kNumEqParams] = kDefaultPositions.steps;

} // namespace Ardel
