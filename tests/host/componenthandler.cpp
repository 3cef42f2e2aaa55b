/*
 * Appends each IComponentHandler and IComponentHandler2 call to recorded as an Event and answers
 * kResultOk to every one. The three edit calls pass their event to onEdit only after storing it,
 * so a reaction already finds the call in events(). Reference counting is atomic, and the release
 * that reaches zero deletes the object.
 */
#include "componenthandler.h"

namespace TestHost {

using namespace Steinberg;

namespace {

// Fields a call has no use for stay zero or empty, so tests can compare against Events built the
// same way.
ComponentHandler::Event event (ComponentHandler::Call call, Vst::ParamID id = 0,
                               Vst::ParamValue value = 0.0, int32 flags = 0,
                               std::string name = {})
{
	ComponentHandler::Event e;
	e.call = call;
	e.id = id;
	e.value = value;
	e.flags = flags;
	e.name = std::move (name);
	return e;
}

} // namespace

std::vector<ComponentHandler::Event> ComponentHandler::eventsOf (Call call) const
{
	std::vector<Event> out;
	for (const auto& e : recorded)
	{
		if (e.call == call)
			out.push_back (e);
	}
	return out;
}

tresult PLUGIN_API ComponentHandler::beginEdit (Vst::ParamID id)
{
	// onEdit takes a copy, so the callback may clear() or add to recorded without spoiling its
	// argument.
	recorded.push_back (event (Call::BeginEdit, id));
	if (onEdit)
		onEdit (recorded.back ());
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit (Vst::ParamID id, Vst::ParamValue valueNormalized)
{
	recorded.push_back (event (Call::PerformEdit, id, valueNormalized));
	if (onEdit)
		onEdit (recorded.back ());
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit (Vst::ParamID id)
{
	recorded.push_back (event (Call::EndEdit, id));
	if (onEdit)
		onEdit (recorded.back ());
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32 flags)
{
	recorded.push_back (event (Call::RestartComponent, 0, 0.0, flags));
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::setDirty (TBool state)
{
	recorded.push_back (event (Call::SetDirty, 0, state ? 1.0 : 0.0));
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::requestOpenEditor (FIDString name)
{
	// A null name is kept as an empty string.
	recorded.push_back (event (Call::RequestOpenEditor, 0, 0.0, 0, name ? name : ""));
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::startGroupEdit ()
{
	recorded.push_back (event (Call::StartGroupEdit));
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::finishGroupEdit ()
{
	recorded.push_back (event (Call::FinishGroupEdit));
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::queryInterface (const TUID queried, void** obj)
{
	// FUnknown resolves through IComponentHandler because both bases derive from it; each match
	// adds a reference.
	QUERY_INTERFACE (queried, obj, FUnknown::iid, Vst::IComponentHandler)
	QUERY_INTERFACE (queried, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
	QUERY_INTERFACE (queried, obj, Vst::IComponentHandler2::iid, Vst::IComponentHandler2)
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API ComponentHandler::release ()
{
	const uint32 left = --refs;
	if (left == 0)
		delete this;
	return left;
}

} // namespace TestHost
