// The host's parameter change lists for one block, in both directions. Storage is
// taken up front, so filling and reading them on the audio thread never allocates.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <array>

namespace TestHost {

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

// Lives inside a ParameterChanges, which owns it: reference counting is a no-op.
class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
	static constexpr int32 kMaxPoints = 64;

	void reset (ParamID id);

	// Points are kept in the order they are added.
	ParamID PLUGIN_API getParameterId () override { return paramId; }
	int32 PLUGIN_API getPointCount () override { return numPoints; }
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) override;
	tresult PLUGIN_API addPoint (int32 sampleOffset, ParamValue value, int32& index) override;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	// Makes the point at index unreadable: getPoint reports kResultFalse for it.
	void failPoint (int32 index) { failingPoint = index; }

private:
	struct Point
	{
		int32 offset;
		ParamValue value;
	};
	ParamID paramId = 0;
	int32 numPoints = 0;
	int32 failingPoint = -1;
	std::array<Point, kMaxPoints> points {};
};

class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
	static constexpr int32 kMaxQueues = 64;

	// Empties the list; the storage stays.
	void clear () { numQueues = 0; }

	// Appends a point to the queue of id (made when missing); the queue, or null when full.
	ParamValueQueue* add (ParamID id, int32 sampleOffset, ParamValue value);

	// The queue of id, or null.
	ParamValueQueue* find (ParamID id);
	// The last point of id's queue; false when id has no point.
	bool lastPoint (ParamID id, ParamValue& value, int32* sampleOffset = nullptr);

	int32 PLUGIN_API getParameterCount () override { return numQueues; }
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override;
	// As hosts do: one queue per identifier, found again on a second request.
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id,
	                                                              int32& index) override;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	int32 numQueues = 0;
	std::array<ParamValueQueue, kMaxQueues> queues {};
};

} // namespace TestHost
