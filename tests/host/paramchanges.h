// The host's parameter change lists for one block, in both directions. Storage is
// taken up front, so filling and reading them on the audio thread never allocates.
// Beside what hosts do, a list can misbehave as some hosts do: null entries, a count
// that is not the number of entries, queues refused, points that cannot be read.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace TestHost {

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

// Lives inside a ParameterChanges, which owns it: reference counting is a no-op.
class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
	friend class ParameterChanges;

public:
	static constexpr int32 kMaxPoints = 64;

	struct Point
	{
		int32 offset;
		ParamValue value;
	};

	void reset (ParamID id);

	// Points are kept in the order they are added; a full queue refuses more.
	ParamID PLUGIN_API getParameterId () override { return paramId; }
	int32 PLUGIN_API getPointCount () override { return numPoints; }
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) override;
	tresult PLUGIN_API addPoint (int32 sampleOffset, ParamValue value, int32& index) override;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	// Makes the point at index unreadable: getPoint reports kResultFalse for it.
	void failPoint (int32 index) { failingPoint = index; }
	// The point at index (0 to the count less one) as it was added, readable or not.
	const Point& point (int32 index) const { return points[static_cast<size_t> (index)]; }

private:
	ParamID paramId = 0;
	int32 numPoints = 0;
	int32 failingPoint = -1;
	std::array<Point, kMaxPoints> points {};
};

class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
	static constexpr int32 kMaxQueues = 64;
	using Point = ParamValueQueue::Point;

	// Empties the list; the storage stays, and so do overrideCount and refuseQueues.
	void clear ();

	// Appends a point to the queue of id (made when missing), as a host gathers a block's
	// changes; the queue, or null when the list is full.
	ParamValueQueue* add (ParamID id, int32 sampleOffset, ParamValue value);
	// A queue of its own for id after the others, even when id has one already, with these
	// points; null when the list is full.
	ParamValueQueue* addQueue (ParamID id, std::initializer_list<Point> queuePoints);
	// An entry that getParameterData hands out as null.
	void addNull ();

	// getParameterCount answers count from now on, whatever the entries.
	void overrideCount (int32 count);
	// addParameterData answers null from now on.
	void refuseQueues () { refusing = true; }

	// The first queue of id, or null.
	ParamValueQueue* find (ParamID id);
	// The last point of id's queue; false when id has no point.
	bool lastPoint (ParamID id, ParamValue& value, int32* sampleOffset = nullptr);
	// The identifiers of the queues in their order (not on the audio thread).
	std::vector<ParamID> ids () const;

	int32 PLUGIN_API getParameterCount () override;
	// The entry at index: a queue, or null for a null entry or an index out of range.
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override;
	// As hosts do: one queue per identifier, found again on a second request.
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id,
	                                                              int32& index) override;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	// The index of the first queue of id, or -1.
	int32 indexOf (ParamID id) const;
	// A new entry with a fresh queue for id; null when the list is full.
	ParamValueQueue* append (ParamID id);

	int32 numEntries = 0;
	int32 numQueues = 0;
	std::array<ParamValueQueue*, kMaxQueues> entries {};
	std::array<ParamValueQueue, kMaxQueues> queues {};
	bool countOverridden = false;
	int32 countOverride = 0;
	bool refusing = false;
};

} // namespace TestHost
