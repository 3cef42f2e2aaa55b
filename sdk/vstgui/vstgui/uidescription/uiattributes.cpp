// Stands in for VSTGUI's UIAttributes implementation.
#include "uiattributes.h"
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace VSTGUI {

namespace {
// Only these four characters count as blanks to trim; other whitespace such as a form feed stays
// in the text.
bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed (const std::string& s)
{
	size_t b = 0, e = s.size ();
	while (b < e && isBlank (s[b]))
		++b;
	while (e > b && isBlank (s[e - 1]))
		--e;
	return s.substr (b, e - b);
}
} // namespace

bool UIAttributes::stringToInteger (const std::string& text, int32_t& value)
{
	std::string t = trimmed (text);
	if (t.empty ())
		return false;
	// errno is cleared first so that a range error can be traced to this strtoll call. The end
	// check rejects trailing text such as "12px" or "1 2", and the bounds reject "3000000000".
	errno = 0;
	char* end = nullptr;
	long long v = std::strtoll (t.c_str (), &end, 10);
	if (errno != 0 || end != t.c_str () + t.size () || v < INT32_MIN || v > INT32_MAX)
		return false;
	value = static_cast<int32_t> (v);
	return true;
}

bool UIAttributes::stringToDouble (const std::string& text, double& value)
{
	std::string t = trimmed (text);
	if (t.empty ())
		return false;
	char* end = nullptr;
	// The whole trimmed text must be read: " 1.5 " succeeds, while "1.5x" and "" fail.
	double v = std::strtod (t.c_str (), &end);
	if (end != t.c_str () + t.size ())
		return false;
	value = v;
	return true;
}

bool UIAttributes::stringToBool (const std::string& text, bool& value)
{
	std::string t = trimmed (text);
	// Only the exact lowercase words are read. "True", "1" and "yes" fail.
	if (t == "true")
		value = true;
	else if (t == "false")
		value = false;
	else
		return false;
	return true;
}

bool UIAttributes::stringToPoint (const std::string& text, CPoint& p)
{
	auto comma = text.find (',');
	// Exactly one comma is allowed. "1, 2" reads as (1, 2), while "1,2,3" and "12" fail, and
	// stringToDouble trims each half.
	if (comma == std::string::npos || text.find (',', comma + 1) != std::string::npos)
		return false;
	double x, y;
	if (!stringToDouble (text.substr (0, comma), x) || !stringToDouble (text.substr (comma + 1), y))
		return false;
	p = CPoint (x, y);
	return true;
}

std::string UIAttributes::doubleToString (double value)
{
	char buffer[64];
	// Whole numbers below 1e15 print without a fraction: 3.0 gives "3".
	if (value == std::floor (value) && std::fabs (value) < 1e15)
	{
		std::snprintf (buffer, sizeof (buffer), "%.0f", value);
		return buffer;
	}
	std::snprintf (buffer, sizeof (buffer), "%.17g", value);
	// the shortest text that reads back as the same number
	for (int precision = 1; precision < 17; ++precision)
	{
		char shorter[64];
		std::snprintf (shorter, sizeof (shorter), "%.*g", precision, value);
		if (std::strtod (shorter, nullptr) == value)
			return shorter;
	}
	return buffer;
}

std::string UIAttributes::doubleToString (double value, uint32_t precision)
{
	std::ostringstream text;
	// The classic locale keeps '.' as the decimal point whatever the global locale is. The default
	// float format applies, so with precision 3 the value 1234.5 gives "1.23e+03".
	text.imbue (std::locale::classic ());
	text.precision (static_cast<std::streamsize> (precision));
	text << value;
	return text.str ();
}

bool UIAttributes::hasAttribute (const std::string& name) const
{
	return attributes.find (name) != attributes.end ();
}

const std::string* UIAttributes::getAttributeValue (const std::string& name) const
{
	auto it = attributes.find (name);
	return it == attributes.end () ? nullptr : &it->second;
}

void UIAttributes::setAttribute (const std::string& name, const std::string& value)
{
	// Replaces any value the name already has, so each name holds a single value.
	attributes[name] = value;
}

void UIAttributes::setAttribute (const std::string& name, std::string&& value)
{
	attributes[name] = std::move (value);
}

void UIAttributes::removeAttribute (const std::string& name) { attributes.erase (name); }

void UIAttributes::setBooleanAttribute (const std::string& name, bool value)
{
	setAttribute (name, value ? "true" : "false");
}

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	auto* s = getAttributeValue (name);
	return s && stringToBool (*s, value);
}

void UIAttributes::setIntegerAttribute (const std::string& name, int32_t value)
{
	setAttribute (name, std::to_string (value));
}

bool UIAttributes::getIntegerAttribute (const std::string& name, int32_t& value) const
{
	auto* s = getAttributeValue (name);
	return s && stringToInteger (*s, value);
}

void UIAttributes::setDoubleAttribute (const std::string& name, double value)
{
	setAttribute (name, doubleToString (value));
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	auto* s = getAttributeValue (name);
	return s && stringToDouble (*s, value);
}

void UIAttributes::setPointAttribute (const std::string& name, const CPoint& p)
{
	// Written as "x, y", which stringToPoint reads back because it trims each half.
	setAttribute (name, doubleToString (p.x) + ", " + doubleToString (p.y));
}

bool UIAttributes::getPointAttribute (const std::string& name, CPoint& p) const
{
	auto* s = getAttributeValue (name);
	return s && stringToPoint (*s, p);
}

void UIAttributes::setRectAttribute (const std::string& name, const CRect& r)
{
	// Four numbers joined by ", ", which getRectAttribute reads back part by part.
	setAttributeArray (name, {doubleToString (r.left), doubleToString (r.top),
	                          doubleToString (r.right), doubleToString (r.bottom)});
}

bool UIAttributes::getRectAttribute (const std::string& name, CRect& r) const
{
	StringArray parts;
	// Exactly four parts are required: "0, 0, 10" fails, and so does any part that does not read
	// as a number.
	if (!getAttributeArray (name, parts) || parts.size () != 4)
		return false;
	double v[4];
	for (size_t i = 0; i < 4; ++i)
		if (!stringToDouble (parts[i], v[i]))
			return false;
	r = CRect (v[0], v[1], v[2], v[3]);
	return true;
}

void UIAttributes::setAttributeArray (const std::string& name, const StringArray& values)
{
	std::string s;
	for (size_t i = 0; i < values.size (); ++i)
	{
		if (i)
			s += ", ";
		s += values[i];
	}
	setAttribute (name, s);
}

bool UIAttributes::getAttributeArray (const std::string& name, StringArray& values) const
{
	auto* s = getAttributeValue (name);
	if (!s)
		return false;
	values.clear ();
	size_t start = 0;
	// Splits at each comma and trims each part. When no comma is left, substr takes the rest of
	// the text. "a, b," gives {"a", "b", ""}, and an empty text gives one empty part.
	while (true)
	{
		size_t comma = s->find (',', start);
		values.push_back (trimmed (s->substr (start, comma - start)));
		if (comma == std::string::npos)
			break;
		start = comma + 1;
	}
	return true;
}

} // namespace VSTGUI
