// The test host's window never opens on the display the tests were started from: real
// input sent there would land in the user's desktop session.
#include "hostwindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv
{
public:
	ScopedEnv (const char* variable, const char* value) : name (variable)
	{
		if (const char* old = std::getenv (name))
			previous = old;
		if (value)
			setenv (name, value, 1);
		else
			unsetenv (name);
	}
	~ScopedEnv ()
	{
		if (previous)
			setenv (name, previous->c_str (), 1);
		else
			unsetenv (name);
	}

private:
	const char* name;
	std::optional<std::string> previous;
};

// Display numbers no server here listens on.
constexpr const char* kDesktop = ":9871";
constexpr const char* kAskedFor = ":9872";

struct DisplayCase
{
	const char* name;
	const char* testDisplay; // KOVRA_TEST_DISPLAY, or null for unset
	bool opens;              // the window opens (on a private server)
	const char* display;     // DISPLAY afterwards, when it must be this one
};

void PrintTo (const DisplayCase& c, std::ostream* os)
{
	*os << c.name;
}

class TestDisplay : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P (TestDisplay, ComesFromKovraTestDisplayOrAPrivateServer)
{
	const DisplayCase& c = GetParam ();
	ScopedEnv desktop ("DISPLAY", kDesktop);
	ScopedEnv asked ("KOVRA_TEST_DISPLAY", c.testDisplay);

	TestHost::HostWindow window (40, 30);
	EXPECT_EQ (window.valid (), c.opens) << window.error ();
	const char* now = std::getenv ("DISPLAY");
	ASSERT_NE (now, nullptr);
	EXPECT_STRNE (now, kDesktop);
	if (c.display)
	{
		EXPECT_STREQ (now, c.display);
	}
}

INSTANTIATE_TEST_SUITE_P (
    Variable, TestDisplay,
    ::testing::Values (DisplayCase {"Unset", nullptr, true, nullptr},
                       DisplayCase {"Empty", "", true, nullptr},
                       // the display asked for is used even when nothing answers there
                       DisplayCase {"Given", kAskedFor, false, kAskedFor}),
    [] (const ::testing::TestParamInfo<DisplayCase>& row) { return std::string (row.param.name); });

} // namespace
