// The host's side of a controller's edits: records every call in arrival order.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace TestHost {

class ComponentHandler : public Steinberg::Vst::IComponentHandler,
                         public Steinberg::Vst::IComponentHandler2
{
public:
	enum class Call
	{
		BeginEdit,
		PerformEdit,
		EndEdit,
		RestartComponent,
		SetDirty,
		RequestOpenEditor,
		StartGroupEdit,
		FinishGroupEdit,
	};

	struct Event
	{
		Call call = Call::BeginEdit;
		Steinberg::Vst::ParamID id = 0;
		Steinberg::Vst::ParamValue value = 0.0; // performEdit's value, setDirty's state
		Steinberg::int32 flags = 0;             // restartComponent's flags
		std::string name;                       // requestOpenEditor's view name

		bool operator== (const Event& o) const
		{
			return call == o.call && id == o.id && value == o.value && flags == o.flags &&
			       name == o.name;
		}
	};

	// Made with one reference, its creator's (use Steinberg::owned).
	ComponentHandler () = default;
	virtual ~ComponentHandler () = default;

	const std::vector<Event>& events () const { return recorded; }
	void clear () { recorded.clear (); }
	// The events of one kind, in order.
	std::vector<Event> eventsOf (Call call) const;
	// The reference count as it stands (for leak checks).
	Steinberg::uint32 refCount () const { return refs.load (); }
	// Called with each beginEdit, performEdit and endEdit once it is recorded: what a host
	// does on an edit (it may close the editor that sent it).
	std::function<void (Event)> onEdit;

	//---IComponentHandler
	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue valueNormalized) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

	//---IComponentHandler2
	Steinberg::tresult PLUGIN_API setDirty (Steinberg::TBool state) override;
	Steinberg::tresult PLUGIN_API requestOpenEditor (Steinberg::FIDString name) override;
	Steinberg::tresult PLUGIN_API startGroupEdit () override;
	Steinberg::tresult PLUGIN_API finishGroupEdit () override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return ++refs; }
	Steinberg::uint32 PLUGIN_API release () override;

private:
	std::atomic<Steinberg::uint32> refs {1};
	std::vector<Event> recorded;
};

} // namespace TestHost
