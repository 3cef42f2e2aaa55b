// Stands in for VSTGUI's UIDescription implementation (expat).
#include "uidescription.h"
#include "../lib/cbitmap.h"
#include "../lib/cfont.h"
#include "../lib/controls/ccontrol.h"
#include "../lib/cviewcontainer.h"
#include "../lib/platform/resourcepath.h"
#include "uiviewfactory.h"
#include <cstring>
#include <expat.h>
#include <fstream>

namespace VSTGUI {

namespace {
// The film strip's cut as a <bitmap> element gives it ("mulitframe" is the spelling of the
// attribute that VSTGUI reads); no frames unless the count and the size are both usable.
CMultiFrameBitmapDescription multiFrameDescription (const UIAttributes& a)
{
	// Frames need both a count between 1 and 0xffff, which fits the uint16_t field, and a positive
	// size. A missing or unusable frames-per-row falls back to 1.
	CMultiFrameBitmapDescription desc;
	int32_t frames = 0, perRow = 1;
	CPoint size;
	// Example: num-frames 8 with size "40, 40" gives 8 frames of 40x40. Without a size, numFrames
	// stays 0 and getBitmap loads a plain CBitmap.
	if (!a.getIntegerAttribute ("multiframe-num-frames", frames) || frames < 1 || frames > 0xffff ||
	    !a.getPointAttribute ("multiframe-size", size) || !(size.x > 0. && size.y > 0.))
		return desc;
	if (!a.getIntegerAttribute ("mulitframe-frames-per-row", perRow) || perRow < 1 || perRow > 0xffff)
		perRow = 1;
	desc.frameSize = size;
	desc.numFrames = static_cast<uint16_t> (frames);
	desc.framesPerRow = static_cast<uint16_t> (perRow);
	return desc;
}
} // namespace

// One XML element with its attributes and its child elements in document order. The children are
// owned through unique_ptr.
struct UIDescription::Node
{
	std::string element;
	UIAttributes attributes;
	std::vector<std::unique_ptr<Node>> children;
};

namespace Xml {
// With null data the size is 0, so every read returns nothing.
MemoryContentProvider::MemoryContentProvider (const void* d, int32_t dataSize)
: data (static_cast<const int8_t*> (d)), size (d ? dataSize : 0)
{
}

// Copies at most count bytes from pos onward and returns 0 at the end. Example: size 10 with pos 8
// returns 2 bytes whatever count is.
int32_t MemoryContentProvider::readRawXmlData (int8_t* buffer, int32_t count)
{
	int32_t n = std::min (count, size - pos);
	if (n <= 0)
		return 0;
	std::memcpy (buffer, data + pos, static_cast<size_t> (n));
	pos += n;
	return n;
}
} // namespace Xml

namespace {

// Elements nested deeper than kMaxDepth, or beyond kMaxNodes in total, are left out together with
// everything inside them.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxNodes = 100000;

int hexDigit (char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

// Collects the document as a tree; the sections are read from the tree afterwards.
struct Parser
{
	UIDescription::Node root;
	std::vector<UIDescription::Node*> stack;
	size_t nodes {0};
	int skipDepth {0};
	bool failed {false};

	static void XMLCALL start (void* userData, const XML_Char* name, const XML_Char** atts)
	{
		auto* self = static_cast<Parser*> (userData);
		// skipDepth counts the skipped elements that are still open. Each nested start adds one
		// and each end takes one away, so the tree is built again from the element after the
		// matching end.
		if (self->skipDepth > 0 || self->stack.size () >= kMaxDepth || self->nodes >= kMaxNodes)
		{
			++self->skipDepth;
			return;
		}
		UIDescription::Node* node;
		// An empty stack means the document's top-level element, which becomes root.
		if (self->stack.empty ())
			node = &self->root;
		else
		{
			self->stack.back ()->children.push_back (std::make_unique<UIDescription::Node> ());
			node = self->stack.back ()->children.back ().get ();
		}
		++self->nodes;
		node->element = name;
		// atts holds name and value pairs and ends with a null entry.
		for (int i = 0; atts[i] && atts[i + 1]; i += 2)
			node->attributes.setAttribute (atts[i], atts[i + 1]);
		self->stack.push_back (node);
	}

	static void XMLCALL end (void* userData, const XML_Char*)
	{
		auto* self = static_cast<Parser*> (userData);
		if (self->skipDepth > 0)
		{
			--self->skipDepth;
			return;
		}
		if (!self->stack.empty ())
			self->stack.pop_back ();
	}
};

// A function-local static that is built on first use and shared by every description that has no
// factory of its own.
const UIViewFactory& defaultFactory ()
{
	static UIViewFactory factory;
	return factory;
}

} // namespace

bool IUIDescription::parseColor (const std::string& text, CColor& color)
{
	// Accepts only "#RRGGBB" or "#RRGGBBAA": (size - 1) / 2 gives 3 or 4 pairs, and alpha stays
	// 255 for the short form. "#FF8000" gives (255, 128, 0, 255).
	if ((text.size () != 7 && text.size () != 9) || text[0] != '#')
		return false;
	uint8_t c[4] = {0, 0, 0, 255};
	for (size_t i = 0; i < (text.size () - 1) / 2; ++i)
	{
		int hi = hexDigit (text[1 + 2 * i]), lo = hexDigit (text[2 + 2 * i]);
		if (hi < 0 || lo < 0)
			return false;
		c[i] = static_cast<uint8_t> (hi * 16 + lo);
	}
	color = CColor (c[0], c[1], c[2], c[3]);
	return true;
}

UIDescription::UIDescription (const CResourceDescription& file, IViewFactory* factory)
: xmlFile (file), viewFactory (factory)
{
}

UIDescription::UIDescription (Xml::IContentProvider* provider, IViewFactory* factory)
: contentProvider (provider), viewFactory (factory)
{
}

UIDescription::~UIDescription () noexcept = default;

void UIDescription::reset ()
{
	isParsed = false;
	bitmapSources.clear ();
	bitmaps.clear ();
	colors.clear ();
	fonts.clear ();
	controlTags.clear ();
	templates.clear ();
}

bool UIDescription::parse ()
{
	// A description is parsed only once. reset clears what an earlier failed attempt left behind.
	if (isParsed)
		return true;
	reset ();
	std::ifstream file;
	if (!contentProvider)
	{
		// Without a content provider, only a resource given by name can be read, and a name that
		// does not resolve to a path fails.
		if (xmlFile.type != CResourceDescription::kStringType)
			return false;
		filePath = resolveResourcePath (xmlFile.name);
		if (filePath.empty ())
			return false;
		file.open (filePath, std::ios::binary);
		if (!file)
			return false;
	}
	else
		contentProvider->rewind ();

	Parser p;
	XML_Parser xml = XML_ParserCreate (nullptr);
	if (!xml)
		return false;
	XML_SetUserData (xml, &p);
	XML_SetElementHandler (xml, &Parser::start, &Parser::end);
	bool ok = true;
	char buffer[8192];
	// Chunks are passed to expat until a read returns 0. That final empty call marks the end of
	// the document, and the loop stops after it. A negative read fails the parse.
	while (ok)
	{
		int32_t n;
		if (contentProvider)
			n = contentProvider->readRawXmlData (reinterpret_cast<int8_t*> (buffer), sizeof (buffer));
		else
		{
			file.read (buffer, sizeof (buffer));
			n = static_cast<int32_t> (file.gcount ());
		}
		if (n < 0)
			ok = false;
		else if (XML_Parse (xml, buffer, n, n == 0) == XML_STATUS_ERROR)
			ok = false;
		if (n == 0)
			break;
	}
	XML_ParserFree (xml);
	// Any XML error, or a different root element, fails the whole parse. isParsed then stays false
	// and the tables stay empty, because the sections are read only after this point.
	if (!ok || p.root.element != "vstgui-ui-description")
		return false;

	// Named templates are moved out of the tree whole, with their subtrees, and unnamed ones are
	// dropped. In every other section, items without a name are skipped, and a repeated name
	// replaces the earlier entry.
	for (auto& section : p.root.children)
	{
		const std::string& s = section->element;
		if (s == "template")
		{
			if (section->attributes.getAttributeValue ("name"))
				templates.push_back (std::move (section));
			continue;
		}
		for (auto& item : section->children)
		{
			auto& a = item->attributes;
			auto* name = a.getAttributeValue ("name");
			if (!name)
				continue;
			if (s == "bitmaps" && item->element == "bitmap")
			{
				if (auto* path = a.getAttributeValue ("path"))
					bitmapSources[*name] = {*path, multiFrameDescription (a)};
			}
			else if (s == "colors" && item->element == "color")
			{
				CColor c;
				if (auto* rgba = a.getAttributeValue ("rgba"); rgba && parseColor (*rgba, c))
					colors[*name] = c;
			}
			else if (s == "fonts" && item->element == "font")
			{
				auto* fontName = a.getAttributeValue ("font-name");
				// The size defaults to 12 and falls back to 12 outside (0, 1000). A NaN fails the
				// comparison and is reset too.
				double size = 12.;
				a.getDoubleAttribute ("size", size);
				if (!(size > 0. && size < 1000.))
					size = 12.;
				bool bold = false, italic = false;
				a.getBooleanAttribute ("bold", bold);
				a.getBooleanAttribute ("italic", italic);
				// A font without font-name uses "sans-serif". bold and italic only add their face
				// bits when their text reads as true.
				fonts[*name] = makeOwned<CFontDesc> (fontName ? *fontName : std::string ("sans-serif"),
				                                      size, (bold ? kBoldFace : 0) | (italic ? kItalicFace : 0));
			}
			else if (s == "control-tags" && item->element == "control-tag")
			{
				// A control tag whose text is not an integer is left out, so getTagForName returns
				// -1 for it.
				int32_t tag;
				if (a.getIntegerAttribute ("tag", tag))
					controlTags[*name] = tag;
			}
		}
	}
	isParsed = true;
	return true;
}

// When several templates share a name, the first one wins. The result is the attributes of the
// template's top element.
const UIAttributes* UIDescription::getViewAttributes (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	for (auto& t : templates)
		if (auto* n = t->attributes.getAttributeValue ("name"); n && *n == name)
			return &t->attributes;
	return nullptr;
}

void UIDescription::collectTemplateViewNames (std::vector<std::string>& names) const
{
	// The dereference relies on parse keeping only templates that have a name.
	for (auto& t : templates)
		names.push_back (*t->attributes.getAttributeValue ("name"));
}

// Builds a new view tree on every call, so the caller owns what it gets.
CView* UIDescription::createView (UTF8StringPtr name, IController* controller) const
{
	if (!name)
		return nullptr;
	for (auto& t : templates)
		if (auto* n = t->attributes.getAttributeValue ("name"); n && *n == name)
			return buildView (*t, controller, 0);
	return nullptr;
}

CView* UIDescription::buildView (const Node& node, IController* controller, int depth) const
{
	// Stops at kMaxDepth even for trees that were not capped while parsing.
	if (depth > kMaxDepth)
		return nullptr;
	CView* view = getViewFactory ()->createView (node.attributes, this);
	if (!view)
		return nullptr;
	// Each control gets the listener that the controller returns for its control-tag name, or for
	// "" when it has none. Views that are not controls get no listener.
	if (auto* control = dynamic_cast<CControl*> (view); control && controller)
	{
		const std::string* tagName = node.attributes.getAttributeValue ("control-tag");
		control->setListener (controller->getControlListener (tagName ? tagName->c_str () : ""));
	}
	// Only "view" children are built. A child the factory cannot build is left out together with
	// its subtree, and its siblings are still added.
	if (auto* container = view->asViewContainer ())
	{
		for (auto& child : node.children)
		{
			if (child->element != "view")
				continue;
			if (CView* childView = buildView (*child, controller, depth + 1))
				container->addView (childView);
		}
	}
	return view;
}

CBitmap* UIDescription::getBitmap (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	// The cache also keeps failures: a bitmap that did not load is stored as null, so it is not
	// loaded again.
	auto cached = bitmaps.find (name);
	if (cached != bitmaps.end ())
		return cached->second;
	auto it = bitmapSources.find (name);
	if (it == bitmapSources.end ())
		return nullptr;
	const BitmapSource& source = it->second;
	const CResourceDescription file (source.path);
	// A multi-frame bitmap is made only when the <bitmap> element described usable frames.
	auto bitmap = owned (source.frames.numFrames > 0 ? new CMultiFrameBitmap (file, source.frames)
	                                                 : new CBitmap (file));
	if (!bitmap->isLoaded ())
		bitmap = nullptr;
	bitmaps[name] = bitmap;
	return bitmap;
}

CFontRef UIDescription::getFont (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	auto it = fonts.find (name);
	return it == fonts.end () ? nullptr : it->second.get ();
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	if (!name)
		return false;
	auto it = colors.find (name);
	if (it != colors.end ())
	{
		color = it->second;
		return true;
	}
	// A name that is not a named colour is tried as a "#RRGGBB" or "#RRGGBBAA" text.
	return parseColor (name, color);
}

int32_t UIDescription::getTagForName (UTF8StringPtr name) const
{
	if (!name)
		return -1;
	auto it = controlTags.find (name);
	return it == controlTags.end () ? -1 : it->second;
}

// Listeners come with createView: none is named in the file.
IControlListener* UIDescription::getControlListener (UTF8StringPtr) const { return nullptr; }

const IViewFactory* UIDescription::getViewFactory () const
{
	return viewFactory ? viewFactory : &defaultFactory ();
}

UTF8StringPtr UIDescription::lookupColorName (const CColor& color) const
{
	for (auto& c : colors)
		if (c.second == color)
			return c.first.c_str ();
	return nullptr;
}

UTF8StringPtr UIDescription::lookupFontName (const CFontRef font) const
{
	for (auto& f : fonts)
		if (f.second.get () == font)
			return f.first.c_str ();
	return nullptr;
}

// Searches only bitmaps already loaded through getBitmap, so a listed bitmap that was never
// requested has no name here.
UTF8StringPtr UIDescription::lookupBitmapName (const CBitmap* bitmap) const
{
	for (auto& b : bitmaps)
		if (b.second.get () == bitmap)
			return b.first.c_str ();
	return nullptr;
}

UTF8StringPtr UIDescription::lookupControlTagName (const int32_t tag) const
{
	// A reverse search that returns the first name holding this tag when several names share it.
	for (auto& t : controlTags)
		if (t.second == tag)
			return t.first.c_str ();
	return nullptr;
}

} // namespace VSTGUI
