// A test run once for every vector path of the engine; a path this CPU lacks shows as
// skipped, not as passed. A suite derives from EachPath and is instantiated with
//   INSTANTIATE_TEST_SUITE_P (, Suite, ::testing::ValuesIn (kInstructionSets), pathTestName);
#pragma once

#include "instructionset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace KovraTest {

inline std::string pathName (Ardel::InstructionSet set)
{
	return set == Ardel::InstructionSet::kAvx2 ? "Avx2" : "Sse2";
}

inline std::string pathTestName (const ::testing::TestParamInfo<Ardel::InstructionSet>& info)
{
	return pathName (info.param);
}

class EachPath : public ::testing::TestWithParam<Ardel::InstructionSet>
{
protected:
	void SetUp () override
	{
		if (!Ardel::isAvailable (GetParam ()))
			GTEST_SKIP () << "this CPU has no " << pathName (GetParam ()) << " path";
	}
};

} // namespace KovraTest

namespace Ardel {

// How gtest names the parameter in its output.
inline void PrintTo (InstructionSet set, std::ostream* os)
{
	*os << KovraTest::pathName (set);
}

} // namespace Ardel
