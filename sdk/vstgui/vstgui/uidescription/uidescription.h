// Stands in for VSTGUI's UIDescription: a UI description read from its XML file with expat.
#pragma once

#include "../lib/cbitmap.h"
#include "../lib/cfont.h"
#include "../lib/cresourcedescription.h"
#include "icontroller.h"
#include "iuidescription.h"
#include "uiattributes.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

namespace Xml {
/** A source of the XML text. */
class IContentProvider
{
public:
	virtual ~IContentProvider () noexcept = default;
	/** Reads up to size bytes; the count read, 0 at the end, negative on error. */
	virtual int32_t readRawXmlData (int8_t* buffer, int32_t size) = 0;
	virtual void rewind () = 0;
};

class MemoryContentProvider : public IContentProvider
{
public:
	MemoryContentProvider (const void* data, int32_t dataSize);
	int32_t readRawXmlData (int8_t* buffer, int32_t size) override;
	void rewind () override { pos = 0; }

private:
	const int8_t* data;
	int32_t size;
	int32_t pos {0};
};
} // namespace Xml

class UIDescription : public CBaseObject, public IUIDescription
{
public:
	/** The file is looked up inside the resource folder. */
	explicit UIDescription (const CResourceDescription& xmlFile, IViewFactory* viewFactory = nullptr);
	explicit UIDescription (Xml::IContentProvider* xmlContentProvider,
	                        IViewFactory* viewFactory = nullptr);
	~UIDescription () noexcept override;

	/** Reads the description; false for a missing file or malformed XML (nothing is kept). */
	virtual bool parse ();
	bool parsed () const { return isParsed; }

	/** Builds the views of a template, each control with the listener that the controller
	    names for its control tag; nullptr when the template is unknown or its root cannot
	    be made. */
	CView* createView (UTF8StringPtr name, IController* controller) const;
	const UIAttributes* getViewAttributes (UTF8StringPtr name) const;
	void collectTemplateViewNames (std::vector<std::string>& names) const;
	const std::string& getFilePath () const { return filePath; }

	CBitmap* getBitmap (UTF8StringPtr name) const override;
	CFontRef getFont (UTF8StringPtr name) const override;
	bool getColor (UTF8StringPtr name, CColor& color) const override;
	int32_t getTagForName (UTF8StringPtr name) const override;
	IControlListener* getControlListener (UTF8StringPtr name) const override;
	const IViewFactory* getViewFactory () const override;
	UTF8StringPtr lookupColorName (const CColor& color) const override;
	UTF8StringPtr lookupFontName (const CFontRef font) const override;
	UTF8StringPtr lookupBitmapName (const CBitmap* bitmap) const override;
	UTF8StringPtr lookupControlTagName (const int32_t tag) const override;

	struct Node;

private:
	CView* buildView (const Node& node, IController* controller, int depth) const;
	void reset ();

	CResourceDescription xmlFile;
	Xml::IContentProvider* contentProvider {nullptr};
	IViewFactory* viewFactory;
	std::string filePath;
	bool isParsed {false};

	struct BitmapSource
	{
		std::string path;
		CMultiFrameBitmapDescription frames; // no frames: a plain bitmap
	};
	std::map<std::string, BitmapSource> bitmapSources;
	mutable std::map<std::string, SharedPointer<CBitmap>> bitmaps;
	std::map<std::string, CColor> colors;
	std::map<std::string, SharedPointer<CFontDesc>> fonts;
	std::map<std::string, int32_t> controlTags;
	std::vector<std::unique_ptr<Node>> templates;
};

} // namespace VSTGUI
