// Stands in for VSTGUI's IViewFactory and UIViewFactory: the registry of view creators by name.
#pragma once

#include "iviewcreator.h"
#include <string>

namespace VSTGUI {

class IViewFactory
{
public:
	virtual ~IViewFactory () noexcept = default;
	virtual CView* createView (const UIAttributes& attributes,
	                           const IUIDescription* description) const = 0;
	virtual bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                                   const IUIDescription* desc) const = 0;
};

class UIViewFactory : public CBaseObject, public IViewFactory
{
public:
	UIViewFactory () = default;

	/** Builds the view that the "class" attribute names: the creator's create, then its
	    apply and the apply of each base creator in turn while apply returns true.
	    No creator for the name gives no view. */
	CView* createView (const UIAttributes& attributes,
	                   const IUIDescription* description) const override;
	/** Applies the attributes along the view's creator chain. */
	bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                           const IUIDescription* desc) const override;

	/** The view name of the creator that made the view, or nullptr. */
	static IdStringPtr getViewName (CView* view);
	/** The text of one attribute: the first creator along the chain that gives one. */
	bool getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
	                        const IUIDescription* desc) const;
	IViewCreator::AttrType getAttributeType (CView* view, const std::string& attributeName) const;
	bool getAttributeNamesForView (CView* view, IViewCreator::StringList& attributeNames) const;

	/** The creator stays registered (by its view name) until it is unregistered. */
	static void registerViewCreator (const IViewCreator& viewCreator);
	static void unregisterViewCreator (const IViewCreator& viewCreator);
	static const IViewCreator* getViewCreator (const std::string& viewName);
};

} // namespace VSTGUI
