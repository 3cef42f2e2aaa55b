/*
 * Implements the host application object that both components are initialised with. It reports a
 * fixed name, makes message and attribute-list objects when asked, answers queries for FUnknown
 * and IHostApplication, and deletes itself when its atomic count reaches zero.
 */
#include "hostcontext.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/base/ustring.h"

namespace TestHost {

using namespace Steinberg;

tresult PLUGIN_API HostContext::getName (Vst::String128 name)
{
	UString (name, 128).assign ("Kovra Test Host");
	return kResultOk;
}

// Makes an object only when the class id and the interface id both name IMessage, or both name
// IAttributeList; any other pair nulls *obj and gives kNoInterface.
tresult PLUGIN_API HostContext::createInstance (TUID cid, TUID interfaceId, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	const FUID classId = FUID::fromTUID (cid);
	const FUID wanted = FUID::fromTUID (interfaceId);
	if (classId == Vst::IMessage::iid && wanted == Vst::IMessage::iid)
	{
		*obj = static_cast<Vst::IMessage*> (new Vst::HostMessage);
		return kResultOk;
	}
	if (classId == Vst::IAttributeList::iid && wanted == Vst::IAttributeList::iid)
	{
		*obj = static_cast<Vst::IAttributeList*> (new Vst::HostAttributeList);
		return kResultOk;
	}
	return kNoInterface;
}

tresult PLUGIN_API HostContext::queryInterface (const TUID queried, void** obj)
{
	QUERY_INTERFACE (queried, obj, FUnknown::iid, Vst::IHostApplication)
	QUERY_INTERFACE (queried, obj, Vst::IHostApplication::iid, Vst::IHostApplication)
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API HostContext::release ()
{
	const uint32 left = --refs;
	if (left == 0)
		delete this;
	return left;
}

} // namespace TestHost
