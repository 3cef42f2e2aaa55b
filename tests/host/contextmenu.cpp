/*
 * Keeps a host menu as a list of Entry values, each holding its own reference to its target,
 * released on removal or when the menu is destroyed. A menu starts with one host item that has no
 * target, and the plug-in's items are appended in order. group() reads one submenu back by walking
 * the group flags. ContextMenuHandler makes a new menu for each createContextMenu call, drops its
 * reference to the previous one, and returns the new menu holding two references: its own and the
 * plug-in's.
 */
#include "contextmenu.h"

#include "pluginterfaces/gui/iplugview.h"

namespace TestHost {

using namespace Steinberg;
using Vst::IContextMenuItem;
using Vst::IContextMenuTarget;

namespace {

// Only ASCII survives: every code unit at or above 0x80 becomes '?', and reading stops at the
// first zero or after 128 units.
std::string toUtf8 (const Vst::String128 text)
{
	std::string out;
	for (int i = 0; i < 128 && text[i]; ++i)
		out += text[i] < 0x80 ? static_cast<char> (text[i]) : '?';
	return out;
}

// Each byte becomes one char16, at most 127 of them, so the terminator still fits in the 128
// units.
void fromUtf8 (const std::string& text, Vst::String128 out)
{
	size_t i = 0;
	for (; i < text.size () && i < 127; ++i)
		out[i] = static_cast<char16> (static_cast<unsigned char> (text[i]));
	out[i] = 0;
}

} // namespace

ContextMenu::ContextMenu ()
{
	Entry own;
	own.name = kHostItem;
	items.push_back (own);
}

ContextMenu::~ContextMenu ()
{
	for (auto& e : items)
		if (e.target)
			e.target->release ();
}

// Flags are compared as whole masks, so every bit of kIsGroupStart or kIsGroupEnd must be set. For
// the items Host item, Mode (start), A, B (checked), end, group("Mode") returns A and B and sets
// checked to B. An unknown title returns nothing and leaves checked alone.
std::vector<std::string> ContextMenu::group (const std::string& title, std::string* checked) const
{
	std::vector<std::string> names;
	bool inside = false;
	int depth = 0;
	for (const auto& e : items)
	{
		const bool starts = (e.flags & IContextMenuItem::kIsGroupStart) == IContextMenuItem::kIsGroupStart;
		const bool ends = (e.flags & IContextMenuItem::kIsGroupEnd) == IContextMenuItem::kIsGroupEnd;
		if (!inside)
		{
			inside = starts && e.name == title;
			continue;
		}
		if (ends && depth-- == 0)
			break;
		if (starts)
			++depth;
		if (depth == 0 && !starts)
		{
			names.push_back (e.name);
			if (checked && (e.flags & IContextMenuItem::kIsChecked))
				*checked = e.name;
		}
	}
	return names;
}

bool ContextMenu::choose (const std::string& name)
{
	for (const auto& e : items)
		if (e.name == name && e.target)
			return e.target->executeMenuItem (e.tag) == kResultOk;
	return false;
}

int32 PLUGIN_API ContextMenu::getItemCount () { return static_cast<int32> (items.size ()); }

// A returned target carries a reference of its own, which the caller must release.
tresult PLUGIN_API ContextMenu::getItem (int32 index, Item& item, IContextMenuTarget** target)
{
	if (index < 0 || index >= getItemCount ())
		return kInvalidArgument;
	const Entry& e = items[static_cast<size_t> (index)];
	fromUtf8 (e.name, item.name);
	item.tag = e.tag;
	item.flags = e.flags;
	if (target)
	{
		*target = e.target;
		if (e.target)
			e.target->addRef ();
	}
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::addItem (const Item& item, IContextMenuTarget* target)
{
	Entry e;
	e.name = toUtf8 (item.name);
	e.tag = item.tag;
	e.flags = item.flags;
	e.target = target;
	if (target)
		target->addRef ();
	items.push_back (e);
	return kResultOk;
}

// Only the first entry whose tag, target pointer and converted name all match is removed.
tresult PLUGIN_API ContextMenu::removeItem (const Item& item, IContextMenuTarget* target)
{
	for (auto it = items.begin (); it != items.end (); ++it)
	{
		if (it->tag == item.tag && it->target == target && it->name == toUtf8 (item.name))
		{
			if (it->target)
				it->target->release ();
			items.erase (it);
			return kResultOk;
		}
	}
	return kResultFalse;
}

tresult PLUGIN_API ContextMenu::popup (UCoord x, UCoord y)
{
	shown.emplace_back (x, y);
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::queryInterface (const TUID queried, void** obj)
{
	QUERY_INTERFACE (queried, obj, FUnknown::iid, Vst::IContextMenu)
	QUERY_INTERFACE (queried, obj, Vst::IContextMenu::iid, Vst::IContextMenu)
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API ContextMenu::release ()
{
	const uint32 left = --refs;
	if (left == 0)
		delete this;
	return left;
}

ContextMenuHandler::~ContextMenuHandler () { forgetMenu (); }

void ContextMenuHandler::forgetMenu ()
{
	if (menu)
		menu->release ();
	menu = nullptr;
}

// The new menu's first reference belongs to the handler and is kept until forgetMenu. A null
// paramID is recorded as no parameter, with parameter 0.
Vst::IContextMenu* PLUGIN_API ContextMenuHandler::createContextMenu (IPlugView* plugView, const Vst::ParamID* paramID)
{
	forgetMenu ();
	++made;
	view = plugView;
	hadParameter = paramID != nullptr;
	parameter = paramID ? *paramID : 0;
	menu = new ContextMenu;
	menu->addRef (); // the plug-in's
	return menu;
}

tresult PLUGIN_API ContextMenuHandler::queryInterface (const TUID queried, void** obj)
{
	QUERY_INTERFACE (queried, obj, Vst::IComponentHandler3::iid, Vst::IComponentHandler3)
	return ComponentHandler::queryInterface (queried, obj);
}

} // namespace TestHost
