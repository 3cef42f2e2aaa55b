/*
 * Implements the host's parameter change lists with fixed storage: a ParameterChanges holds up to
 * 64 entries, each a pointer into its own array of 64 queues or null, and each queue holds up to
 * 64 points in the order they were added. The host-side helpers (add, addQueue, addNull) and the
 * plugin-side addParameterData all fill the same entries, and new queues come from append, which
 * resets a queue slot before handing it out. Lookups by identifier go through indexOf, a linear
 * scan that skips null entries and stops at the first match. The switches for misbehaving lists
 * are consulted only on the read or request path each one affects.
 */
#include "paramchanges.h"

namespace TestHost {

using namespace Steinberg;

void ParamValueQueue::reset (ParamID id)
{
	// Also drops any failPoint setting, so a slot reused after clear starts readable.
	paramId = id;
	numPoints = 0;
	failingPoint = -1;
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	// Index -1 never matches failingPoint here, because the range check rejects it first.
	if (index < 0 || index >= numPoints || index == failingPoint)
		return kResultFalse;
	sampleOffset = points[static_cast<size_t> (index)].offset;
	value = points[static_cast<size_t> (index)].value;
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, ParamValue value, int32& index)
{
	if (numPoints >= kMaxPoints)
		return kResultFalse;
	// Slots at or after numPoints keep old values from earlier use; only the first numPoints are
	// read.
	points[static_cast<size_t> (numPoints)] = {sampleOffset, value};
	index = numPoints++;
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID queried, void** obj)
{
	// Both identifiers hand out the same pointer; the reference the macro takes is a no-op here.
	QUERY_INTERFACE (queried, obj, FUnknown::iid, Vst::IParamValueQueue)
	QUERY_INTERFACE (queried, obj, Vst::IParamValueQueue::iid, Vst::IParamValueQueue)
	*obj = nullptr;
	return kNoInterface;
}

void ParameterChanges::clear ()
{
	numEntries = 0;
	numQueues = 0;
}

ParamValueQueue* ParameterChanges::append (ParamID id)
{
	// Null entries count toward the limit too, so numQueues never exceeds numEntries, and this
	// check also bounds the queue array.
	if (numEntries >= kMaxQueues)
		return nullptr;
	auto& queue = queues[static_cast<size_t> (numQueues++)];
	queue.reset (id);
	entries[static_cast<size_t> (numEntries++)] = &queue;
	return &queue;
}

ParamValueQueue* ParameterChanges::add (ParamID id, int32 sampleOffset, ParamValue value)
{
	// Reuses the first queue of id, so repeated adds of one identifier gather into a single queue.
	ParamValueQueue* queue = find (id);
	if (!queue)
		queue = append (id);
	if (!queue)
		return nullptr;
	int32 pointIndex = 0;
	queue->addPoint (sampleOffset, value, pointIndex);
	return queue;
}

ParamValueQueue* ParameterChanges::addQueue (ParamID id, std::initializer_list<Point> queuePoints)
{
	// Never looks up id: a second queue for the same identifier is shadowed by the first in find
	// and addParameterData.
	ParamValueQueue* queue = append (id);
	if (!queue)
		return nullptr;
	for (const Point& p : queuePoints)
	{
		int32 pointIndex = 0;
		queue->addPoint (p.offset, p.value, pointIndex);
	}
	return queue;
}

void ParameterChanges::addNull ()
{
	// On a full list the null entry is silently dropped.
	if (numEntries < kMaxQueues)
		entries[static_cast<size_t> (numEntries++)] = nullptr;
}

void ParameterChanges::overrideCount (int32 count)
{
	countOverridden = true;
	countOverride = count;
}

int32 ParameterChanges::indexOf (ParamID id) const
{
	for (int32 i = 0; i < numEntries; ++i)
	{
		const ParamValueQueue* queue = entries[static_cast<size_t> (i)];
		// Null entries are skipped, so they never match an identifier.
		if (queue && queue->paramId == id)
			return i;
	}
	return -1;
}

ParamValueQueue* ParameterChanges::find (ParamID id)
{
	const int32 i = indexOf (id);
	return i < 0 ? nullptr : entries[static_cast<size_t> (i)];
}

bool ParameterChanges::lastPoint (ParamID id, ParamValue& value, int32* sampleOffset)
{
	auto* queue = find (id);
	if (!queue || queue->getPointCount () == 0)
		return false;
	int32 offset = 0;
	// An unreadable last point (failPoint) makes this report false, just as the plugin would see
	// it.
	if (queue->getPoint (queue->getPointCount () - 1, offset, value) != kResultOk)
		return false;
	if (sampleOffset)
		*sampleOffset = offset;
	return true;
}

std::vector<ParamID> ParameterChanges::ids () const
{
	std::vector<ParamID> result;
	for (int32 i = 0; i < numEntries; ++i)
	{
		if (ParamValueQueue* queue = entries[static_cast<size_t> (i)])
			result.push_back (queue->getParameterId ());
	}
	return result;
}

int32 PLUGIN_API ParameterChanges::getParameterCount ()
{
	// An overridden count can exceed numEntries; getParameterData still bounds by the real entries
	// and answers null beyond them.
	return countOverridden ? countOverride : numEntries;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	if (index < 0 || index >= numEntries)
		return nullptr;
	return entries[static_cast<size_t> (index)];
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id,
                                                                      int32& index)
{
	// Leaves index untouched when refusing or when append fails.
	if (refusing)
		return nullptr;
	if (const int32 i = indexOf (id); i >= 0)
	{
		index = i;
		return entries[static_cast<size_t> (i)];
	}
	ParamValueQueue* queue = append (id);
	// The new queue is always the last entry, e.g. the third entry gets index 2.
	if (queue)
		index = numEntries - 1;
	return queue;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID queried, void** obj)
{
	QUERY_INTERFACE (queried, obj, FUnknown::iid, Vst::IParameterChanges)
	QUERY_INTERFACE (queried, obj, Vst::IParameterChanges::iid, Vst::IParameterChanges)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace TestHost
