#include "kovracontroller.h"

#include "kovraparams.h"
#include "processorstate.h"
#include "textmessage.h"

#include "pluginterfaces/base/ustring.h"
#include "viewcreators.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Ardel {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr const char* kEditorTemplate = "view";
constexpr const char* kEditorDescription = "kovraeditor.uidesc";
const std::vector<double> kAllowedZoomFactors = {0.75, 1.0, 1.25};

// A value held within 0 to 1; NaN gives 0.
double withinUnit (double value)
{
	return value > 0.0 ? std::min (value, 1.0) : 0.0;
}

// A typed text as read from the host: up to its terminator, never past a String128's
// 128 units, and always terminated.
using HostText = std::array<TChar, str16BufferSize (String128) + 1>;

// The number a typed text starts with; false for no text or no number. The SDK's parse
// reads up to a terminator whatever size it is given, so it only sees the bounded copy.
bool scanNumber (const TChar* string, HostText& text, double& value)
{
	if (!string)
		return false;
	text.fill (0);
	for (size_t i = 0; i + 1 < text.size () && string[i] != 0; ++i)
		text[i] = string[i];
	try
	{
		return UString (text.data (), static_cast<int32> (text.size ())).scanFloat (value);
	}
	catch (const std::range_error&)
	{
		// Text that is not valid UTF-16 holds no number either.
		return false;
	}
}

// A parameter on a fixed grid of positions whose texts show the plain value of the
// nearest position; the plain value a host reads stays the normalised one.
class SteppedUnitParameter : public Parameter
{
public:
	SteppedUnitParameter (int32 positions, double plainAtFirst, double plainAtLast,
	                      ParameterScale positionScale, const char* label)
	: numSteps (positions)
	, minPlain (plainAtFirst)
	, maxPlain (plainAtLast)
	, scale (positionScale)
	, unitLabel (label)
	{
	}

	void toString (ParamValue normalized, String128 string) const SMTG_OVERRIDE;
	bool fromString (const TChar* string, ParamValue& normalized) const SMTG_OVERRIDE;

private:
	double plainValue (int32 position) const;

	const int32 numSteps;
	const double minPlain;
	const double maxPlain;
	const ParameterScale scale;
	const char* const unitLabel;
};

double SteppedUnitParameter::plainValue (int32 position) const
{
	if (numSteps < 2)
		return minPlain;
	const double last = numSteps - 1;
	if (scale == kLinear)
		return minPlain + (position * (maxPlain - minPlain)) / last;
	return minPlain * std::pow (maxPlain / minPlain, position / last);
}

void SteppedUnitParameter::toString (ParamValue normalized, String128 string) const
{
	const double plain = plainValue (normalizedToStep (numSteps, normalized));
	char text[64];
	if (scale == kLinear)
		std::snprintf (text, sizeof (text), "%+.1f %s", plain, unitLabel);
	else if (plain < 1000.0)
		std::snprintf (text, sizeof (text), "%.0f %s", plain, unitLabel);
	else
		std::snprintf (text, sizeof (text), "%.2f k%s", plain * 0.001, unitLabel);
	UString (string, str16BufferSize (String128)).fromAscii (text);
}

bool SteppedUnitParameter::fromString (const TChar* string, ParamValue& normalized) const
{
	HostText text;
	double parsed = 0.0;
	if (!scanNumber (string, text, parsed) || std::isnan (parsed))
		return false;

	if (scale == kLogarithmic)
	{
		for (size_t i = 0; text[i] != 0; ++i)
		{
			if (text[i] == 'k' || text[i] == 'K')
			{
				parsed *= 1000.0;
				break;
			}
		}
	}

	// Of two equally near positions the lower one wins.
	int32 best = 0;
	if (numSteps > 1)
	{
		// A value beyond an end of the range takes that end's position, however far: at
		// such sizes every position's distance would round to the same number.
		const double first = plainValue (0);
		const double last = plainValue (numSteps - 1);
		parsed = std::clamp (parsed, std::min (first, last), std::max (first, last));
		double bestDistance = 1e30;
		for (int32 position = 0; position < numSteps; ++position)
		{
			const double distance = std::fabs (plainValue (position) - parsed);
			if (distance < bestDistance)
			{
				best = position;
				bestDistance = distance;
			}
		}
	}
	normalized = numSteps < 2 ? 0.0 : best / static_cast<double> (numSteps - 1);
	return true;
}

// A read-only peak level. Its text shows the value as the parameter keeps it, within
// 0 to 1, so that no value a host asks about can make it longer than a String128; a
// typed value is held there too, and a text without a finite number is refused.
class MeterParameter : public Parameter
{
public:
	MeterParameter (const TChar* title, ParamID id)
	: Parameter (title, id, nullptr, 0.0, 0, ParameterInfo::kIsReadOnly, kRootUnitId, nullptr)
	{
	}

	void toString (ParamValue normalized, String128 string) const SMTG_OVERRIDE
	{
		const double shown = withinUnit (normalized);
		char text[32];
		std::snprintf (text, sizeof (text), "%.*f", static_cast<int> (precision), shown);
		UString (string, str16BufferSize (String128)).fromAscii (text);
	}

	bool fromString (const TChar* string, ParamValue& normalized) const SMTG_OVERRIDE
	{
		HostText text;
		double parsed = 0.0;
		if (!scanNumber (string, text, parsed) || !std::isfinite (parsed))
			return false;
		normalized = withinUnit (parsed);
		return true;
	}
};

void addSteppedParameter (ParameterContainer& parameters, ParamID id, const TChar* title,
                          int32 numSteps, int32 defaultStep, double minPlain, double maxPlain,
                          ParameterScale scale, const char* unitLabel)
{
	auto* parameter = new SteppedUnitParameter (numSteps, minPlain, maxPlain, scale, unitLabel);
	ParameterInfo& info = parameter->getInfo ();
	UString (info.title, str16BufferSize (String128)).assign (title);
	info.id = id;
	info.stepCount = numSteps - 1;
	info.defaultNormalizedValue = numSteps < 2 ? 0.0 : defaultStep / static_cast<double> (numSteps - 1);
	info.unitId = kRootUnitId;
	info.flags = ParameterInfo::kCanAutomate;
	parameter->setNormalized (info.defaultNormalizedValue);
	parameters.addParameter (parameter);
}

void addMeterParameter (ParameterContainer& parameters, ParamID id, const TChar* title)
{
	parameters.addParameter (new MeterParameter (title, id));
}

} // namespace

FUnknown* KovraController::createInstance (void* /*context*/)
{
	return static_cast<IEditController*> (new KovraController ());
}

tresult PLUGIN_API KovraController::initialize (FUnknown* context)
{
	if (initialized)
		return kResultFalse;
	const tresult result = EditControllerEx1::initialize (context);
	if (result != kResultOk)
		return result;
	initialized = true;

	registerCustomViews ();

	// Every parameter names the root unit, so the unit queries answer it.
	addUnit (new Unit (STR16 ("Root"), kRootUnitId, kNoParentUnitId, kNoProgramListId));

	for (const SteppedParameter& p : kSteppedParameters)
		addSteppedParameter (parameters, p.id, p.title, kNumSteps, p.defaultStep, p.minPlain,
		                     p.maxPlain, p.scale, p.unit);

	addMeterParameter (parameters, kInputMeterLId, STR16 ("Input Meter L"));
	addMeterParameter (parameters, kInputMeterRId, STR16 ("Input Meter R"));
	addMeterParameter (parameters, kOutputMeterLId, STR16 ("Output Meter L"));
	addMeterParameter (parameters, kOutputMeterRId, STR16 ("Output Meter R"));

	return kResultOk;
}

tresult PLUGIN_API KovraController::terminate ()
{
	initialized = false;
	// The peer may call disconnect back from inside the base's call on it (as in the
	// processor).
	IPtr<IConnectionPoint> peer (peerConnection);
	return EditControllerEx1::terminate ();
}

tresult PLUGIN_API KovraController::setComponentState (IBStream* state)
{
	StateRecord record;
	if (!readStateRecord (state, record))
		return kResultFalse;
	// A position the record lacks takes its default, as in the processor, so that both
	// show the sound that plays.
	int32_t restored[kNumEqParams];
	record.withDefaults (restored);
	for (int32 id = 0; id < kNumEqParams; ++id)
		setParamNormalized (static_cast<ParamID> (id), restored[id] / static_cast<double> (kNumSteps - 1));
	return kResultOk;
}

// The controller's own state is empty.
tresult PLUGIN_API KovraController::setState (IBStream* /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API KovraController::getState (IBStream* /*state*/)
{
	return kResultOk;
}

IPlugView* PLUGIN_API KovraController::createView (FIDString name)
{
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	auto* editor = new VSTGUI::VST3Editor (this, kEditorTemplate, kEditorDescription);
	editor->setAllowedZoomFactors (kAllowedZoomFactors);
	return editor;
}

// The base's lookups by index throw for an index past the end.
tresult PLUGIN_API KovraController::getParameterInfo (int32 paramIndex, ParameterInfo& info)
{
	if (paramIndex < 0 || paramIndex >= getParameterCount ())
		return kInvalidArgument;
	return EditControllerEx1::getParameterInfo (paramIndex, info);
}

tresult PLUGIN_API KovraController::getUnitInfo (int32 unitIndex, UnitInfo& info)
{
	if (unitIndex < 0 || unitIndex >= getUnitCount ())
		return kInvalidArgument;
	return EditControllerEx1::getUnitInfo (unitIndex, info);
}

// The controller has no program list; the queries about one answer alike.
tresult PLUGIN_API KovraController::getProgramListInfo (int32 listIndex, ProgramListInfo& info)
{
	if (listIndex < 0 || listIndex >= getProgramListCount ())
		return kInvalidArgument;
	return EditControllerEx1::getProgramListInfo (listIndex, info);
}

tresult PLUGIN_API KovraController::getProgramName (ProgramListID listId, int32 programIndex,
                                                    String128 name)
{
	if (!getProgramList (listId))
		return kInvalidArgument;
	return EditControllerEx1::getProgramName (listId, programIndex, name);
}

tresult PLUGIN_API KovraController::getProgramInfo (ProgramListID listId, int32 programIndex,
                                                    Vst::CString attributeId, String128 attributeValue)
{
	if (!getProgramList (listId) || !attributeId)
		return kInvalidArgument;
	return EditControllerEx1::getProgramInfo (listId, programIndex, attributeId, attributeValue);
}

tresult PLUGIN_API KovraController::hasProgramPitchNames (ProgramListID listId, int32 programIndex)
{
	if (!getProgramList (listId))
		return kInvalidArgument;
	return EditControllerEx1::hasProgramPitchNames (listId, programIndex);
}

tresult PLUGIN_API KovraController::getProgramPitchName (ProgramListID listId, int32 programIndex,
                                                         int16 midiPitch, String128 name)
{
	if (!getProgramList (listId))
		return kInvalidArgument;
	return EditControllerEx1::getProgramPitchName (listId, programIndex, midiPitch, name);
}

// The base stores NaN, which the editor and the host then read back.
tresult PLUGIN_API KovraController::setParamNormalized (ParamID tag, ParamValue value)
{
	if (std::isnan (value))
		return kInvalidArgument;
	return EditControllerEx1::setParamNormalized (tag, value);
}

tresult PLUGIN_API KovraController::setKnobMode (KnobMode mode)
{
	if (mode != kCircularMode && mode != kRelativCircularMode && mode != kLinearMode)
		return kResultFalse;
	return EditControllerEx1::setKnobMode (mode);
}

// Every parameter's plain value is its normalised value; the base hands either back as
// it came, NaN and 2000 included.
ParamValue PLUGIN_API KovraController::normalizedParamToPlain (ParamID tag, ParamValue valueNormalized)
{
	return withinUnit (EditControllerEx1::normalizedParamToPlain (tag, valueNormalized));
}

ParamValue PLUGIN_API KovraController::plainParamToNormalized (ParamID tag, ParamValue plainValue)
{
	return withinUnit (EditControllerEx1::plainParamToNormalized (tag, plainValue));
}

tresult PLUGIN_API KovraController::notify (IMessage* message)
{
	std::string text;
	const tresult result = readTextMessage (message, text);
	return result == kResultOk ? receiveText (text.c_str ()) : result;
}

} // namespace Ardel
