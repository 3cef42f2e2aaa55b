// Stands in for VSTGUI's UIAttributes: the attributes of one element of a UI description.
#pragma once

#include "../lib/crect.h"
#include <map>
#include <string>
#include <vector>

namespace VSTGUI {

class UIAttributes : public CBaseObject
{
public:
	using StringArray = std::vector<std::string>;
	using Map = std::map<std::string, std::string>;

	UIAttributes () = default;

	bool hasAttribute (const std::string& name) const;
	/** The text of the attribute, or nullptr when it is absent. */
	const std::string* getAttributeValue (const std::string& name) const;
	void setAttribute (const std::string& name, const std::string& value);
	void setAttribute (const std::string& name, std::string&& value);
	void removeAttribute (const std::string& name);

	// Each getter succeeds only when the attribute is present and its whole text reads as
	// that type; otherwise the value is left as it was.
	void setBooleanAttribute (const std::string& name, bool value);
	bool getBooleanAttribute (const std::string& name, bool& value) const;
	void setIntegerAttribute (const std::string& name, int32_t value);
	bool getIntegerAttribute (const std::string& name, int32_t& value) const;
	void setDoubleAttribute (const std::string& name, double value);
	bool getDoubleAttribute (const std::string& name, double& value) const;
	/** "x, y" */
	void setPointAttribute (const std::string& name, const CPoint& p);
	bool getPointAttribute (const std::string& name, CPoint& p) const;
	/** "left, top, right, bottom" */
	void setRectAttribute (const std::string& name, const CRect& r);
	bool getRectAttribute (const std::string& name, CRect& r) const;
	/** Comma-separated texts. */
	void setAttributeArray (const std::string& name, const StringArray& values);
	bool getAttributeArray (const std::string& name, StringArray& values) const;

	Map::const_iterator begin () const { return attributes.begin (); }
	Map::const_iterator end () const { return attributes.end (); }
	size_t size () const { return attributes.size (); }

	/** The number a text reads as, when the whole text is one (surrounding blanks allowed). */
	static bool stringToInteger (const std::string& text, int32_t& value);
	static bool stringToDouble (const std::string& text, double& value);
	static bool stringToBool (const std::string& text, bool& value);
	static bool stringToPoint (const std::string& text, CPoint& p);
	static std::string doubleToString (double value);
	/** With this many significant digits at the most, trailing zeros dropped. */
	static std::string doubleToString (double value, uint32_t precision);

private:
	Map attributes;
};

} // namespace VSTGUI
