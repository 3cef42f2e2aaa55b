// Stands in for VSTGUI's IViewCreator and ViewCreatorAdapter.
#pragma once

#include "../lib/vstguifwd.h"
#include <list>
#include <string>

namespace VSTGUI {

// A creator stands for one view name. create builds a view from a description's attributes, and
// apply writes attributes onto an existing view. The remaining methods describe each attribute by
// its name, its type, its current text, its list of choices and its numeric range.
class IViewCreator
{
public:
	// The kind of text an attribute holds. kUnknownType is used for a name the creator does not
	// know.
	enum AttrType
	{
		kUnknownType,
		kBooleanType,
		kIntegerType,
		kFloatType,
		kStringType,
		kColorType,
		kFontType,
		kBitmapType,
		kPointType,
		kRectType,
		kTagType,
		kListType,
		kGradientType
	};

	using StringList = std::list<std::string>;
	using ConstStringPtrList = std::list<const std::string*>;

	virtual ~IViewCreator () noexcept = default;

	virtual IdStringPtr getViewName () const = 0;
	virtual IdStringPtr getBaseViewName () const = 0;
	// May return nullptr when the creator cannot build a view from these attributes.
	virtual CView* create (const UIAttributes& attributes, const IUIDescription* description) const = 0;
	virtual bool apply (CView* view, const UIAttributes& attributes,
	                    const IUIDescription* description) const = 0;
	virtual bool getAttributeNames (StringList& attributeNames) const = 0;
	virtual AttrType getAttributeType (const std::string& attributeName) const = 0;
	virtual bool getAttributeValue (CView* view, const std::string& attributeName,
	                                std::string& stringValue, const IUIDescription* desc) const = 0;
	virtual bool getPossibleListValues (const std::string& attributeName,
	                                    ConstStringPtrList& values) const = 0;
	virtual bool getAttributeValueRange (const std::string& attributeName, double& minValue,
	                                     double& maxValue) const = 0;
	virtual UTF8StringPtr getDisplayName () const = 0;
};

// Gives every method except getViewName a neutral answer. It creates nothing, accepts any apply
// without changing the view, lists no attributes, reports every type as unknown and fails every
// value query, so a subclass overrides only what it supports.
class ViewCreatorAdapter : public IViewCreator
{
public:
	IdStringPtr getBaseViewName () const override { return nullptr; }
	CView* create (const UIAttributes& /*attributes*/,
	               const IUIDescription* /*description*/) const override
	{
		return nullptr;
	}
	bool apply (CView* /*view*/, const UIAttributes& /*attributes*/,
	            const IUIDescription* /*description*/) const override
	{
		// Returns true although nothing is applied, so a creator without attributes is not
		// reported as failing.
		return true;
	}
	bool getAttributeNames (StringList& /*attributeNames*/) const override { return true; }
	AttrType getAttributeType (const std::string& /*attributeName*/) const override
	{
		return kUnknownType;
	}
	bool getAttributeValue (CView* /*view*/, const std::string& /*attributeName*/,
	                        std::string& /*stringValue*/,
	                        const IUIDescription* /*desc*/) const override
	{
		return false;
	}
	bool getPossibleListValues (const std::string& /*attributeName*/,
	                            ConstStringPtrList& /*values*/) const override
	{
		return false;
	}
	bool getAttributeValueRange (const std::string& /*attributeName*/, double& /*minValue*/,
	                             double& /*maxValue*/) const override
	{
		return false;
	}
	// With no display name of its own, a creator shows its view name.
	UTF8StringPtr getDisplayName () const override { return getViewName (); }
};

} // namespace VSTGUI
