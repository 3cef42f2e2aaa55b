// The class factory as a host sees it through the loaded bundle.
#include "hostmodule.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using namespace Steinberg;
using TestHost::PluginModule;

using Cid = std::array<uint8_t, 16>;

// The expected class ids, compared with what the factory reports as 16 raw bytes.
const Cid kProcessorCid = {0x7A, 0x31, 0xF4, 0xC2, 0x1D, 0x8B, 0x4E, 0x56,
                           0xA0, 0xC3, 0x9B, 0x7E, 0x2F, 0x6D, 0x81, 0x04};
const Cid kControllerCid = {0x3E, 0x9C, 0x05, 0xAB, 0x6F, 0x27, 0x4D, 0x19,
                            0xB8, 0x5A, 0x1C, 0x0F, 0x74, 0xE2, 0xD9, 0x63};

Cid toCid (const TUID tuid)
{
	Cid cid;
	std::memcpy (cid.data (), tuid, cid.size ());
	return cid;
}

// A view of the array's bytes for createInstance, with no copy, so it is valid only while the Cid
// lives.
const char* asTuid (const Cid& cid)
{
	return reinterpret_cast<const char*> (cid.data ());
}

// Reads up to the terminating zero; any unit outside ASCII becomes '?', so only ASCII expectations
// can match.
std::string narrow (const char16* s)
{
	std::string out;
	for (; *s; ++s)
		out += *s < 128 ? static_cast<char> (*s) : '?';
	return out;
}

struct ClassRecord
{
	Cid cid;
	const char* category;
	const char* name;
	uint32 classFlags;
	const char* subCategories;
};

// Expected records in factory index order: the processor at 0 and the controller at 1.
const ClassRecord kClasses[] = {
	{kProcessorCid, "Audio Module Class", "Kovra", 1, "Fx|EQ"},
	{kControllerCid, "Component Controller Class", "KovraController", 0, ""},
};

class FactoryTest : public ::testing::Test
{
protected:
	// A failed load stops the test and prints the module's error.
	void SetUp () override { ASSERT_TRUE (module.load ()) << module.error (); }

	// queryInterface hands back a reference that owned() adopts, so the IPtr releases it. A failed
	// query gives an empty IPtr after a failed EXPECT.
	template <typename I>
	IPtr<I> factoryAs ()
	{
		I* out = nullptr;
		EXPECT_EQ (module.factory ()->queryInterface (I::iid, reinterpret_cast<void**> (&out)),
		           kResultOk);
		return owned (out);
	}

	// Calls the exported entry point directly, past the module's own factory pointer, and gets
	// null when the symbol is not found. Each call returns holding a reference for the caller.
	IPluginFactory* callGetPluginFactory ()
	{
		auto get = reinterpret_cast<GetFactoryProc> (module.symbol ("GetPluginFactory"));
		return get ? get () : nullptr;
	}

	PluginModule module;
};

TEST_F (FactoryTest, VendorRecord)
{
	PFactoryInfo info;
	ASSERT_EQ (module.factory ()->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "Ardel");
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
	// Pins both the named flag and its value of 16, which also rules out any other flag bit.
	EXPECT_EQ (info.flags, 16);
	EXPECT_NE (std::string (info.url), "");
	// rfind from position 0 is a starts-with check; the next line asks for text after the prefix.
	EXPECT_EQ (std::string (info.email).rfind ("mailto:", 0), 0u) << info.email;
	EXPECT_GT (std::strlen (info.email), std::strlen ("mailto:"));
}

TEST_F (FactoryTest, ClassRecordsThroughEveryFactoryVersion)
{
	auto f2 = factoryAs<IPluginFactory2> ();
	auto f3 = factoryAs<IPluginFactory3> ();
	ASSERT_TRUE (f2 && f3);
	ASSERT_EQ (module.factory ()->countClasses (), 2);

	for (int32 i = 0; i < 2; ++i)
	{
		SCOPED_TRACE (i);
		const ClassRecord& want = kClasses[i];

		PClassInfo info1;
		ASSERT_EQ (module.factory ()->getClassInfo (i, &info1), kResultOk);
		EXPECT_EQ (toCid (info1.cid), want.cid);
		EXPECT_EQ (info1.cardinality, PClassInfo::kManyInstances);
		// As with the flags, the constant is pinned to its value.
		EXPECT_EQ (info1.cardinality, 0x7FFFFFFF);
		EXPECT_STREQ (info1.category, want.category);
		EXPECT_STREQ (info1.name, want.name);

		PClassInfo2 info2;
		ASSERT_EQ (f2->getClassInfo2 (i, &info2), kResultOk);
		EXPECT_EQ (toCid (info2.cid), want.cid);
		EXPECT_EQ (info2.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (info2.category, want.category);
		EXPECT_STREQ (info2.name, want.name);
		EXPECT_EQ (info2.classFlags, want.classFlags);
		EXPECT_STREQ (info2.subCategories, want.subCategories);
		EXPECT_STREQ (info2.vendor, "");
		EXPECT_STREQ (info2.version, "1.2.0.0");
		EXPECT_STREQ (info2.sdkVersion, "VST 3.8.1");

		PClassInfoW infoW;
		ASSERT_EQ (f3->getClassInfoUnicode (i, &infoW), kResultOk);
		EXPECT_EQ (toCid (infoW.cid), want.cid);
		EXPECT_EQ (infoW.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (infoW.category, want.category);
		EXPECT_EQ (narrow (infoW.name), want.name);
		EXPECT_EQ (infoW.classFlags, want.classFlags);
		EXPECT_STREQ (infoW.subCategories, want.subCategories);
		EXPECT_EQ (narrow (infoW.vendor), "");
		EXPECT_EQ (narrow (infoW.version), "1.2.0.0");
		EXPECT_EQ (narrow (infoW.sdkVersion), "VST 3.8.1");
	}

	PClassInfo2 none;
	// Indexes just past either end must be refused.
	EXPECT_NE (f2->getClassInfo2 (2, &none), kResultOk);
	EXPECT_NE (f2->getClassInfo2 (-1, &none), kResultOk);
}

TEST_F (FactoryTest, AcceptsAHostContext)
{
	auto f3 = factoryAs<IPluginFactory3> ();
	ASSERT_TRUE (f3);
	EXPECT_EQ (f3->setHostContext (nullptr), kResultOk);
}

TEST_F (FactoryTest, OneFactoryWhileReferencedThenAFreshOne)
{
	IPluginFactory* again = callGetPluginFactory ();
	ASSERT_EQ (again, module.factory ());
	// The module's reference, ours, and this one.
	EXPECT_EQ (again->addRef (), 3u);
	// The module's reference, ours and the addRef made 3, so these two releases leave only the
	// module's.
	again->release ();
	again->release ();

	// With every reference gone the next call must build a new factory, not hand out the
	// destroyed one (ASan reports the latter).
	module.releaseFactory ();
	// releaseFactory dropped the last reference, so this call must build a new factory. It starts
	// with one reference, goes to 2 after addRef and back to 1, and the final release must reach
	// 0.
	IPluginFactory* fresh = callGetPluginFactory ();
	ASSERT_NE (fresh, nullptr);
	EXPECT_EQ (fresh->addRef (), 2u);
	fresh->release ();
	ASSERT_EQ (fresh->countClasses (), 2);
	PClassInfo first;
	ASSERT_EQ (fresh->getClassInfo (0, &first), kResultOk);
	EXPECT_EQ (toCid (first.cid), kProcessorCid);
	EXPECT_EQ (fresh->release (), 0u);
}

TEST_F (FactoryTest, CreatesANewObjectPerRequest)
{
	struct Case
	{
		const char* what;
		const Cid& cid;
		const TUID& iid;
	};
	const Case cases[] = {
		{"processor as IComponent", kProcessorCid, Vst::IComponent::iid.toTUID ()},
		{"processor as IAudioProcessor", kProcessorCid, Vst::IAudioProcessor::iid.toTUID ()},
		{"controller as IEditController", kControllerCid, Vst::IEditController::iid.toTUID ()},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		FUnknown* a = nullptr;
		FUnknown* b = nullptr;
		ASSERT_EQ (module.factory ()->createInstance (asTuid (c.cid), c.iid, reinterpret_cast<void**> (&a)),
		           kResultOk);
		ASSERT_EQ (module.factory ()->createInstance (asTuid (c.cid), c.iid, reinterpret_cast<void**> (&b)),
		           kResultOk);
		ASSERT_TRUE (a && b);
		// Two calls must give two objects, not one shared instance.
		EXPECT_NE (a, b);
		// The host holds the only reference.
		EXPECT_EQ (a->release (), 0u);
		EXPECT_EQ (b->release (), 0u);
	}
}

TEST_F (FactoryTest, RefusesWhatItDoesNotMake)
{
	// This id differs from kProcessorCid only in its final byte, so the factory must compare all
	// 16 bytes to refuse it.
	const Cid unknown = {0x7A, 0x31, 0xF4, 0xC2, 0x1D, 0x8B, 0x4E, 0x56,
	                     0xA0, 0xC3, 0x9B, 0x7E, 0x2F, 0x6D, 0x81, 0x05};
	// Preset to a non-null value, so the test sees createInstance clear the out pointer on
	// failure.
	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (module.factory ()->createInstance (asTuid (unknown), Vst::IComponent::iid,
	                                              &obj),
	           kNoInterface);
	EXPECT_EQ (obj, nullptr);

	// The controller is no audio processor.
	obj = reinterpret_cast<void*> (0x1);
	// Any failure code passes here; only kResultOk is ruled out.
	EXPECT_NE (module.factory ()->createInstance (asTuid (kControllerCid),
	                                              Vst::IAudioProcessor::iid, &obj),
	           kResultOk);
	EXPECT_EQ (obj, nullptr);
}

TEST_F (FactoryTest, ProcessorNamesItsController)
{
	Vst::IComponent* component = nullptr;
	ASSERT_EQ (module.factory ()->createInstance (asTuid (kProcessorCid), Vst::IComponent::iid,
	                                              reinterpret_cast<void**> (&component)),
	           kResultOk);
	TUID controller {};
	EXPECT_EQ (component->getControllerClassId (controller), kResultTrue);
	EXPECT_EQ (toCid (controller), kControllerCid);
	// Zero here means createInstance and getControllerClassId leave the host holding the only
	// reference.
	EXPECT_EQ (component->release (), 0u);
}

} // namespace
