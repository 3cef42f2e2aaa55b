// The host's context menus for a plug-in's editor (IComponentHandler3): a component handler
// that records edits like ComponentHandler and makes menus that keep what the plug-in adds.
#pragma once

#include "componenthandler.h"

#include "pluginterfaces/vst/ivstcontextmenu.h"

#include <string>
#include <utility>
#include <vector>

namespace TestHost {

// A host's menu: starts with one item of the host's own and records where it pops up.
class ContextMenu : public Steinberg::Vst::IContextMenu
{
public:
	struct Entry
	{
		std::string name;
		Steinberg::int32 tag = 0;
		Steinberg::int32 flags = 0;
		Steinberg::Vst::IContextMenuTarget* target = nullptr; // a reference is held
	};
	static constexpr const char* kHostItem = "Host item";

	// Made with one reference, its creator's.
	ContextMenu ();
	virtual ~ContextMenu ();

	const std::vector<Entry>& entries () const { return items; }
	// The names inside the group (submenu) of this title, and the one of them checked.
	std::vector<std::string> group (const std::string& title, std::string* checked = nullptr) const;
	// Every popup, in view coordinates.
	const std::vector<std::pair<Steinberg::int32, Steinberg::int32>>& popups () const { return shown; }
	// What a host does when the user picks the item of this name: its target's
	// executeMenuItem with its tag. False when there is no such item or it has no target.
	bool choose (const std::string& name);

	//---IContextMenu
	Steinberg::int32 PLUGIN_API getItemCount () override;
	Steinberg::tresult PLUGIN_API getItem (Steinberg::int32 index, Item& item,
	                                       Steinberg::Vst::IContextMenuTarget** target) override;
	Steinberg::tresult PLUGIN_API addItem (const Item& item, Steinberg::Vst::IContextMenuTarget* target) override;
	Steinberg::tresult PLUGIN_API removeItem (const Item& item, Steinberg::Vst::IContextMenuTarget* target) override;
	Steinberg::tresult PLUGIN_API popup (Steinberg::UCoord x, Steinberg::UCoord y) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return ++refs; }
	Steinberg::uint32 PLUGIN_API release () override;

private:
	std::atomic<Steinberg::uint32> refs {1};
	std::vector<Entry> items;
	std::vector<std::pair<Steinberg::int32, Steinberg::int32>> shown;
};

// A component handler that also offers IComponentHandler3 and keeps the last menu it made.
class ContextMenuHandler : public ComponentHandler, public Steinberg::Vst::IComponentHandler3
{
public:
	ContextMenuHandler () = default;
	~ContextMenuHandler () override;

	// The last menu made (null before the first), with the view and parameter it was for.
	ContextMenu* lastMenu () const { return menu; }
	Steinberg::IPlugView* lastView () const { return view; }
	bool lastHadParameter () const { return hadParameter; }
	Steinberg::Vst::ParamID lastParameter () const { return parameter; }
	size_t menusMade () const { return made; }
	// Drops the last menu, and what it holds of the plug-in.
	void forgetMenu ();

	//---IComponentHandler3
	Steinberg::Vst::IContextMenu* PLUGIN_API createContextMenu (Steinberg::IPlugView* plugView,
	                                                            const Steinberg::Vst::ParamID* paramID) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return ComponentHandler::addRef (); }
	Steinberg::uint32 PLUGIN_API release () override { return ComponentHandler::release (); }

private:
	ContextMenu* menu = nullptr;
	Steinberg::IPlugView* view = nullptr;
	bool hadParameter = false;
	Steinberg::Vst::ParamID parameter = 0;
	size_t made = 0;
};

} // namespace TestHost
