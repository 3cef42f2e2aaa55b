// The typed getters of UIAttributes on good and bad texts.
#include "vstgui/uidescription/uiattributes.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

TEST (UIAttributesTest, IntegerGetterReadsOnlyWholeIntegers)
{
	struct Case
	{
		const char* text;
		bool ok;
		int32_t value;
	};
	// Surrounding spaces are allowed and INT32_MAX is accepted, while one past it, hex, decimals,
	// trailing text, inner spaces and the empty text are refused.
	const Case cases[] = {
	    {"12", true, 12},       {"-3", true, -3},     {" 7 ", true, 7},
	    {"2147483647", true, 2147483647},             {"2147483648", false, 0},
	    {"12abc", false, 0},    {"1.5", false, 0},    {"", false, 0},
	    {"abc", false, 0},      {"0x10", false, 0},   {"1 2", false, 0},
	};
	for (const auto& c : cases)
	{
		UIAttributes a;
		a.setAttribute ("n", c.text);
		// The sentinel 99 shows whether a failed read touched the output.
		int32_t v = 99;
		EXPECT_EQ (a.getIntegerAttribute ("n", v), c.ok) << c.text;
		EXPECT_EQ (v, c.ok ? c.value : 99) << c.text; // a failure leaves the value alone
	}
	int32_t v = 5;
	// An absent attribute also fails and leaves the output alone.
	EXPECT_FALSE (UIAttributes ().getIntegerAttribute ("absent", v));
	EXPECT_EQ (v, 5);
}

TEST (UIAttributesTest, DoubleGetterReadsNumbersAndRejectsTrailingText)
{
	struct Case
	{
		const char* text;
		bool ok;
		double value;
	};
	// Exponents are read. A unit suffix, a doubled sign and a decimal comma all fail.
	const Case cases[] = {
	    {"-60", true, -60.},  {"0.25", true, 0.25}, {"1e3", true, 1000.}, {" 6 ", true, 6.},
	    {"6 dB", false, 0.},  {"", false, 0.},      {"--1", false, 0.},   {"1,5", false, 0.},
	};
	for (const auto& c : cases)
	{
		UIAttributes a;
		a.setAttribute ("d", c.text);
		double v = -1.;
		EXPECT_EQ (a.getDoubleAttribute ("d", v), c.ok) << c.text;
		EXPECT_EQ (v, c.ok ? c.value : -1.) << c.text;
	}
	UIAttributes a;
	// "nan" is accepted. The result is checked with isnan because NaN never compares equal, even
	// to itself.
	a.setAttribute ("d", "nan");
	double v = 0.;
	EXPECT_TRUE (a.getDoubleAttribute ("d", v));
	EXPECT_TRUE (std::isnan (v));
}

TEST (UIAttributesTest, BooleanGetterKnowsTrueAndFalseOnly)
{
	struct Case
	{
		const char* text;
		bool ok;
		bool value;
	};
	// Only lowercase "true" and "false" are read; capitals, digits and "yes" fail.
	for (const auto& c : {Case {"true", true, true}, Case {"false", true, false}, Case {"TRUE", false, false},
	                      Case {"1", false, false}, Case {"yes", false, false}, Case {"", false, false}})
	{
		UIAttributes a;
		a.setAttribute ("b", c.text);
		// It starts true so a failed read visibly leaves it true.
		bool v = true;
		EXPECT_EQ (a.getBooleanAttribute ("b", v), c.ok) << c.text;
		if (c.ok)
			EXPECT_EQ (v, c.value) << c.text;
		else
			EXPECT_TRUE (v) << c.text;
	}
}

TEST (UIAttributesTest, PointGetterReadsTwoNumbersSeparatedByAComma)
{
	struct Case
	{
		const char* text;
		bool ok;
		CPoint value;
	};
	// Exactly two numbers are required: one or three are refused, as is a non-number in either
	// place.
	const Case cases[] = {
	    {"10, 20", true, {10, 20}}, {"1.5,-2", true, {1.5, -2}}, {"10", false, {}},
	    {"10, 20, 30", false, {}},  {"a, 1", false, {}},          {"", false, {}},
	};
	for (const auto& c : cases)
	{
		UIAttributes a;
		a.setAttribute ("p", c.text);
		CPoint v (-1, -1);
		EXPECT_EQ (a.getPointAttribute ("p", v), c.ok) << c.text;
		EXPECT_EQ (v, c.ok ? c.value : CPoint (-1, -1)) << c.text;
	}
}

TEST (UIAttributesTest, SettersWriteTextsTheGettersReadBack)
{
	UIAttributes a;
	// 0.1 must be stored as the short text "0.1" (checked below) and read back as exactly the same
	// double.
	a.setDoubleAttribute ("d", 0.1);
	a.setIntegerAttribute ("i", -42);
	a.setBooleanAttribute ("b", false);
	a.setPointAttribute ("p", CPoint (3.25, 4));
	double d = 0;
	int32_t i = 0;
	bool b = true;
	CPoint p;
	EXPECT_TRUE (a.getDoubleAttribute ("d", d));
	EXPECT_EQ (d, 0.1);
	EXPECT_EQ (*a.getAttributeValue ("d"), "0.1");
	EXPECT_TRUE (a.getIntegerAttribute ("i", i));
	EXPECT_EQ (i, -42);
	EXPECT_TRUE (a.getBooleanAttribute ("b", b));
	EXPECT_FALSE (b);
	EXPECT_TRUE (a.getPointAttribute ("p", p));
	EXPECT_EQ (p, CPoint (3.25, 4));
	// getAttributeValue gives a pointer to the stored text, and null for a missing name.
	EXPECT_EQ (a.getAttributeValue ("none"), nullptr);
}

} // namespace
