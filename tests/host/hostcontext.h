// The host context that both components are initialised with: IHostApplication, with
// real reference counting so that tests can see every reference come back.
#pragma once

#include "pluginterfaces/vst/ivsthostapplication.h"

#include <atomic>

namespace TestHost {

class HostContext : public Steinberg::Vst::IHostApplication
{
public:
	// Made with one reference, its creator's (use Steinberg::owned).
	HostContext () = default;
	virtual ~HostContext () = default;

	// The reference count as it stands (for leak checks).
	Steinberg::uint32 refCount () const { return refs.load (); }

	// "Kovra Test Host".
	Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
	// Makes IMessage and IAttributeList objects (the SDK's host classes).
	Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID interfaceId,
	                                              void** obj) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return ++refs; }
	Steinberg::uint32 PLUGIN_API release () override;

private:
	std::atomic<Steinberg::uint32> refs {1};
};

} // namespace TestHost
