// Stands in for VSTGUI's UTF8String.
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI {

class UTF8String
{
public:
	// A null pointer becomes the empty string, so null and "" compare equal.
	UTF8String (UTF8StringPtr str = nullptr) : string (str ? str : "") {}
	UTF8String (const std::string& str) : string (str) {}
	UTF8String (std::string&& str) noexcept : string (std::move (str)) {}

	size_t length () const noexcept { return string.length (); }
	bool empty () const noexcept { return string.empty (); }
	UTF8StringPtr data () const noexcept { return string.data (); }
	const std::string& getString () const noexcept { return string; }
	operator const std::string& () const noexcept { return string; }
	// The pointer stays valid only while this string is alive and unchanged.
	operator UTF8StringPtr () const noexcept { return string.c_str (); }
	bool operator== (const UTF8String& o) const noexcept { return string == o.string; }
	bool operator!= (const UTF8String& o) const noexcept { return string != o.string; }
	// A null pointer compares as the empty string.
	bool operator== (UTF8StringPtr o) const noexcept { return string == (o ? o : ""); }
	bool operator!= (UTF8StringPtr o) const noexcept { return !(*this == o); }

private:
	std::string string;
};

} // namespace VSTGUI
