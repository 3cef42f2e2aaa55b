// Stands in for VSTGUI's UIViewFactory implementation.
#include "uiviewfactory.h"
#include "../lib/cview.h"
#include "uiattributes.h"
#include <map>

namespace VSTGUI {

void registerStockViewCreators (void (*add) (const IViewCreator&));

namespace {
using Registry = std::map<std::string, const IViewCreator*>;

// Only holds the map. Stock creators are added by registry(), so lookups should go through that
// function.
Registry& rawRegistry ()
{
	static Registry registry;
	return registry;
}

// The static initializer runs stock registration exactly once, on first use. The lambda writes to
// rawRegistry directly, because calling registry() from inside its own static initialization would
// re-enter it. Since every public entry calls registry() first, a creator registered later under a
// stock name replaces the stock one.
Registry& registry ()
{
	// the stock creators are there before anyone looks a name up
	static bool stock = (registerStockViewCreators ([] (const IViewCreator& c) {
		                     rawRegistry ()[c.getViewName ()] = &c;
	                     }),
	                     true);
	(void)stock;
	return rawRegistry ();
}

// Reads the creator name pointer that createView stores on the view. A view without that
// attribute, or with a name no longer registered, yields nullptr.
const IViewCreator* creatorOfView (CView* view)
{
	if (!view)
		return nullptr;
	const char* name = nullptr;
	uint32_t outSize = 0;
	if (!view->getAttribute (kCViewClassNameAttribute, sizeof (name), &name, outSize) ||
	    outSize != sizeof (name) || !name)
		return nullptr;
	return UIViewFactory::getViewCreator (name);
}
} // namespace

// A creator without a name is ignored; registering under an existing name replaces the previous
// creator.
void UIViewFactory::registerViewCreator (const IViewCreator& viewCreator)
{
	if (auto* name = viewCreator.getViewName ())
		registry ()[name] = &viewCreator;
}

// Removes only the first entry that points at this creator and does nothing when it is absent.
void UIViewFactory::unregisterViewCreator (const IViewCreator& viewCreator)
{
	auto& r = registry ();
	for (auto it = r.begin (); it != r.end (); ++it)
		if (it->second == &viewCreator)
		{
			r.erase (it);
			return;
		}
}

const IViewCreator* UIViewFactory::getViewCreator (const std::string& viewName)
{
	auto& r = registry ();
	auto it = r.find (viewName);
	return it == r.end () ? nullptr : it->second;
}

// The "class" attribute selects the creator. A missing class, an unregistered class, or a failed
// create all give nullptr.
CView* UIViewFactory::createView (const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
	auto* className = attributes.getAttributeValue ("class");
	if (!className)
		return nullptr;
	const IViewCreator* creator = getViewCreator (*className);
	if (!creator)
		return nullptr;
	CView* view = creator->create (attributes, description);
	if (!view)
		return nullptr;
	// the pointer has static storage: the creator's own name constant
	const char* viewName = creator->getViewName ();
	view->setAttribute (kCViewClassNameAttribute, sizeof (viewName), &viewName);
	applyAttributeValues (view, attributes, description);
	return view;
}

// Applies the view's own creator first and then each base in turn, stopping at the first apply
// that fails. The counter caps the walk at 64 steps in case base names form a loop. Reaching that
// cap returns false, and so does a view with no creator at all.
bool UIViewFactory::applyAttributeValues (CView* view, const UIAttributes& attributes,
                                          const IUIDescription* desc) const
{
	const IViewCreator* creator = creatorOfView (view);
	int guard = 0;
	while (creator && guard++ < 64)
	{
		if (!creator->apply (view, attributes, desc))
			return false;
		auto* base = creator->getBaseViewName ();
		creator = base ? getViewCreator (base) : nullptr;
	}
	return creator == nullptr;
}

IdStringPtr UIViewFactory::getViewName (CView* view)
{
	const IViewCreator* creator = creatorOfView (view);
	return creator ? creator->getViewName () : nullptr;
}

// Walks from the view's creator towards its bases; the first creator that answers wins.
bool UIViewFactory::getAttributeValue (CView* view, const std::string& attributeName,
                                       std::string& stringValue, const IUIDescription* desc) const
{
	const IViewCreator* creator = creatorOfView (view);
	int guard = 0;
	while (creator && guard++ < 64)
	{
		if (creator->getAttributeValue (view, attributeName, stringValue, desc))
			return true;
		auto* base = creator->getBaseViewName ();
		creator = base ? getViewCreator (base) : nullptr;
	}
	return false;
}

IViewCreator::AttrType UIViewFactory::getAttributeType (CView* view,
                                                        const std::string& attributeName) const
{
	const IViewCreator* creator = creatorOfView (view);
	int guard = 0;
	while (creator && guard++ < 64)
	{
		auto type = creator->getAttributeType (attributeName);
		if (type != IViewCreator::kUnknownType)
			return type;
		auto* base = creator->getBaseViewName ();
		creator = base ? getViewCreator (base) : nullptr;
	}
	return IViewCreator::kUnknownType;
}

// Names are appended leaf first, then bases. The result is true whenever the view has a creator,
// even if no names were added.
bool UIViewFactory::getAttributeNamesForView (CView* view,
                                              IViewCreator::StringList& attributeNames) const
{
	const IViewCreator* creator = creatorOfView (view);
	if (!creator)
		return false;
	int guard = 0;
	while (creator && guard++ < 64)
	{
		creator->getAttributeNames (attributeNames);
		auto* base = creator->getBaseViewName ();
		creator = base ? getViewCreator (base) : nullptr;
	}
	return true;
}

} // namespace VSTGUI
