#include "paramchanges.h"

namespace TestHost {

using namespace Steinberg;

void ParamValueQueue::reset (ParamID id)
{
	paramId = id;
	numPoints = 0;
	failingPoint = -1;
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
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
	points[static_cast<size_t> (numPoints)] = {sampleOffset, value};
	index = numPoints++;
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID queried, void** obj)
{
	QUERY_INTERFACE (queried, obj, FUnknown::iid, Vst::IParamValueQueue)
	QUERY_INTERFACE (queried, obj, Vst::IParamValueQueue::iid, Vst::IParamValueQueue)
	*obj = nullptr;
	return kNoInterface;
}

ParamValueQueue* ParameterChanges::add (ParamID id, int32 sampleOffset, ParamValue value)
{
	int32 index = 0;
	auto* queue = static_cast<ParamValueQueue*> (addParameterData (id, index));
	if (!queue)
		return nullptr;
	int32 pointIndex = 0;
	queue->addPoint (sampleOffset, value, pointIndex);
	return queue;
}

ParamValueQueue* ParameterChanges::find (ParamID id)
{
	for (int32 i = 0; i < numQueues; ++i)
	{
		if (queues[static_cast<size_t> (i)].getParameterId () == id)
			return &queues[static_cast<size_t> (i)];
	}
	return nullptr;
}

bool ParameterChanges::lastPoint (ParamID id, ParamValue& value, int32* sampleOffset)
{
	auto* queue = find (id);
	if (!queue || queue->getPointCount () == 0)
		return false;
	int32 offset = 0;
	if (queue->getPoint (queue->getPointCount () - 1, offset, value) != kResultOk)
		return false;
	if (sampleOffset)
		*sampleOffset = offset;
	return true;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	if (index < 0 || index >= numQueues)
		return nullptr;
	return &queues[static_cast<size_t> (index)];
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id,
                                                                      int32& index)
{
	for (int32 i = 0; i < numQueues; ++i)
	{
		if (queues[static_cast<size_t> (i)].getParameterId () == id)
		{
			index = i;
			return &queues[static_cast<size_t> (i)];
		}
	}
	if (numQueues >= kMaxQueues)
		return nullptr;
	index = numQueues;
	auto& queue = queues[static_cast<size_t> (numQueues++)];
	queue.reset (id);
	return &queue;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID queried, void** obj)
{
	QUERY_INTERFACE (queried, obj, FUnknown::iid, Vst::IParameterChanges)
	QUERY_INTERFACE (queried, obj, Vst::IParameterChanges::iid, Vst::IParameterChanges)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace TestHost
