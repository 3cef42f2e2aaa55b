// The SDK pieces we supply ourselves, linked directly: factory, audio effect base,
// module initialisation and the module's paths.
#include "public.sdk/source/main/moduleinit.h"
#include "public.sdk/source/main/modulepath.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "public.sdk/source/vst/vstaudioeffect.h"

#include "pluginterfaces/base/keycodes.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

// Declared with C linkage so the test calls the module entry points linked into this binary
// directly.
extern "C" bool ModuleEntry (void*);
extern "C" bool ModuleExit ();

namespace {

using namespace Steinberg;

//------------------------------------------------------------------------ factory

class Counted : public FObject, public Vst::IComponentHandler
{
public:
	// A function-local static, so the count exists before any object is built; TearDown expects it
	// back at 0, which catches leaked objects.
	static int& live ()
	{
		static int n = 0;
		return n;
	}
	Counted () { ++live (); }
	~Counted () override { --live (); }

	tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
	tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
	tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
	tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }

	// These macros give the class FObject's reference counting and make queryInterface answer
	// IComponentHandler as well as FObject's own interfaces.
	OBJ_METHODS (Counted, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Vst::IComponentHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

// Records the context handed to the create function, so a test can check it is the one given at
// registration.
void* lastContext = nullptr;

FUnknown* createCounted (void* context)
{
	lastContext = context;
	// Returned through the IComponentHandler base, so the FUnknown pointer is that base's
	// subobject.
	return static_cast<Vst::IComponentHandler*> (new Counted);
}

// Two identifiers that differ only in the last word; SetUp registers only kCid.
const TUID kCid = INLINE_UID (0x11111111, 0x22222222, 0x33333333, 0x44444444);
const TUID kOtherCid = INLINE_UID (0x11111111, 0x22222222, 0x33333333, 0x44444445);

class FactoryTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		factory = new CPluginFactory (PFactoryInfo ("Vendor", "https://v.example", "mailto:a@v.example", 0));
		// Cardinality kManyInstances, class flags 3 and subcategories "A|B", with an empty vendor.
		PClassInfo2 info (kCid, PClassInfo::kManyInstances, "Service", "Thing", 3, "A|B", "",
		                  "1.0", "VST 3.8.1");
		// Registered with &context as the creation context that createCounted later receives.
		ASSERT_TRUE (factory->registerClass (&info, createCounted, &context));
	}
	void TearDown () override
	{
		if (factory)
		{
			// A release that reaches 0 shows that no reference taken during the test was left
			// behind.
			EXPECT_EQ (factory->release (), 0u);
		}
		EXPECT_EQ (Counted::live (), 0);
	}

	int context = 0;
	CPluginFactory* factory = nullptr;
};

TEST_F (FactoryTest, CreatesWithTheKeptContextAndHandsOverOneReference)
{
	Vst::IComponentHandler* obj = nullptr;
	ASSERT_EQ (factory->createInstance (kCid, Vst::IComponentHandler::iid, reinterpret_cast<void**> (&obj)),
	           kResultOk);
	ASSERT_NE (obj, nullptr);
	EXPECT_EQ (lastContext, &context);
	EXPECT_EQ (Counted::live (), 1);
	// The created object carries exactly one reference, so a single release destroys it.
	EXPECT_EQ (obj->release (), 0u);
	EXPECT_EQ (Counted::live (), 0);
}

TEST_F (FactoryTest, AnInterfaceTheClassLacksLeavesNoObjectBehind)
{
	// Preset to a non-null value so the test sees that a failure writes null.
	void* obj = reinterpret_cast<void*> (0x1);
	// Counted lacks IComponent, so the object built for the query must be destroyed again, leaving
	// live at 0.
	EXPECT_EQ (factory->createInstance (kCid, Vst::IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
	EXPECT_EQ (Counted::live (), 0);

	obj = reinterpret_cast<void*> (0x1);
	// An unregistered class answers kNoInterface too.
	EXPECT_EQ (factory->createInstance (kOtherCid, Vst::IComponentHandler::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
}

TEST_F (FactoryTest, RefusesIncompleteRegistrations)
{
	PClassInfo2 info;
	// A null record or a null create function is refused, and the class count stays at the one
	// from SetUp.
	EXPECT_FALSE (factory->registerClass (static_cast<const PClassInfo2*> (nullptr), createCounted));
	EXPECT_FALSE (factory->registerClass (&info, nullptr));
	EXPECT_EQ (factory->countClasses (), 1);
}

TEST_F (FactoryTest, EveryRecordVersionCarriesTheSameClass)
{
	// The oldest record, with cardinality 1 and none of the newer fields.
	PClassInfo plain (kOtherCid, 1, "Old", "Plain");
	ASSERT_TRUE (factory->registerClass (&plain, createCounted));
	ASSERT_EQ (factory->countClasses (), 2);
	EXPECT_TRUE (factory->isClassRegistered (FUID::fromTUID (kOtherCid)));

	PClassInfoW w;
	// Index 0 is the SetUp class; name and version come back as wide strings while the
	// subcategories stay narrow.
	ASSERT_EQ (factory->getClassInfoUnicode (0, &w), kResultOk);
	char name[64] = {};
	UString (w.name, 64).toAscii (name, 64);
	EXPECT_STREQ (name, "Thing");
	UString (w.version, 64).toAscii (name, 64);
	EXPECT_STREQ (name, "1.0");
	EXPECT_STREQ (w.subCategories, "A|B");
	EXPECT_EQ (w.classFlags, 3u);

	// A class registered with the oldest record has empty newer fields.
	PClassInfo2 two;
	// Index 1 is the class registered just above.
	ASSERT_EQ (factory->getClassInfo2 (1, &two), kResultOk);
	EXPECT_STREQ (two.name, "Plain");
	EXPECT_EQ (two.cardinality, 1);
	EXPECT_STREQ (two.subCategories, "");
	EXPECT_STREQ (two.version, "");
	EXPECT_EQ (two.classFlags, 0u);

	// With two classes, index 2 and index -1 are both out of range.
	EXPECT_EQ (factory->getClassInfo (2, &plain), kInvalidArgument);
	EXPECT_EQ (factory->getClassInfo2 (-1, &two), kInvalidArgument);
}

TEST_F (FactoryTest, AnswersEveryFactoryVersionAsOneObject)
{
	// Each factory version answers with the same IPluginFactory3 pointer; each successful query
	// adds a reference, released at once so TearDown's release still reaches 0.
	for (const auto* iid : {&FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid})
	{
		void* obj = nullptr;
		ASSERT_EQ (factory->queryInterface (iid->toTUID (), &obj), kResultOk);
		EXPECT_EQ (obj, static_cast<IPluginFactory3*> (factory));
		factory->release ();
	}
	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->queryInterface (Vst::IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
}

TEST_F (FactoryTest, DestructionClearsOnlyItsOwnModulePointer)
{
	// A second factory built with default info, while gPluginFactory points at the first.
	auto* other = new CPluginFactory (PFactoryInfo ());
	gPluginFactory = factory;
	// Releasing the other factory must leave gPluginFactory pointing at the first.
	EXPECT_EQ (other->release (), 0u);
	EXPECT_EQ (gPluginFactory, factory);
	EXPECT_EQ (factory->release (), 0u);
	// Set to null so TearDown does not release a factory that is already gone.
	factory = nullptr;
	EXPECT_EQ (gPluginFactory, nullptr);
}

TEST_F (FactoryTest, KeepsTheHostContextUntilReplaced)
{
	// Each starts with one reference from new.
	auto* first = new Counted;
	auto* second = new Counted;
	EXPECT_EQ (factory->setHostContext (first->unknownCast ()), kResultOk);
	// Release answering 1 shows the factory took its own reference to the first context.
	EXPECT_EQ (first->release (), 1u);
	EXPECT_EQ (factory->setHostContext (second->unknownCast ()), kResultOk);
	// Replacing the context dropped the factory's reference, destroying the first object and
	// leaving only the second alive.
	EXPECT_EQ (Counted::live (), 1);
	EXPECT_EQ (factory->getHostContext (), second->unknownCast ());
	second->release ();
	EXPECT_EQ (Counted::live (), 1); // the factory's reference, dropped in TearDown
}

//------------------------------------------------------------------------ audio effect

class Effect : public Vst::AudioEffect
{
public:
	// Does nothing, as these tests exercise only the base class.
	tresult PLUGIN_API process (Vst::ProcessData&) override { return kResultOk; }
	// Exposes the protected processSetup so a test can read what setupProcessing stored.
	const Vst::ProcessSetup& setup () const { return processSetup; }
};

TEST (AudioEffect, BusArrangementsNeedTheBuses)
{
	IPtr<Effect> effect = owned (new Effect);
	Vst::SpeakerArrangement in = Vst::SpeakerArr::kMono, out = Vst::SpeakerArr::kMono;
	// Without buses there is nothing to arrange, so one arrangement per side is refused.
	EXPECT_EQ (effect->setBusArrangements (&in, 1, &out, 1), kResultFalse);

	static const char16 inName[] = {'I', 'n', 0};
	static const char16 outName[] = {'O', 'u', 't', 0};
	ASSERT_NE (effect->addAudioInput (inName, Vst::SpeakerArr::kStereo), nullptr);
	ASSERT_NE (effect->addAudioOutput (outName, Vst::SpeakerArr::kStereo), nullptr);
	EXPECT_EQ (effect->getBusCount (Vst::kAudio, Vst::kInput), 1);
	EXPECT_EQ (effect->getBusCount (Vst::kAudio, Vst::kOutput), 1);

	Vst::SpeakerArrangement arr = 0;
	EXPECT_EQ (effect->getBusArrangement (Vst::kInput, 0, arr), kResultTrue);
	EXPECT_EQ (arr, Vst::SpeakerArr::kStereo);

	// Counts match the buses, so the stereo buses become mono and report one channel.
	EXPECT_EQ (effect->setBusArrangements (&in, 1, &out, 1), kResultTrue);
	EXPECT_EQ (effect->getBusArrangement (Vst::kOutput, 0, arr), kResultTrue);
	EXPECT_EQ (arr, Vst::SpeakerArr::kMono);
	Vst::BusInfo info {};
	ASSERT_EQ (effect->getBusInfo (Vst::kAudio, Vst::kInput, 0, info), kResultTrue);
	EXPECT_EQ (info.channelCount, 1);
	EXPECT_EQ (info.flags, static_cast<uint32> (Vst::BusInfo::kDefaultActive));

	Vst::SpeakerArrangement two[2] = {Vst::SpeakerArr::kMono, Vst::SpeakerArr::kMono};
	// Two input arrangements for one input bus are refused, and index 1 has no bus to read.
	EXPECT_EQ (effect->setBusArrangements (two, 2, &out, 1), kResultFalse);
	EXPECT_EQ (effect->getBusArrangement (Vst::kInput, 1, arr), kResultFalse);
	EXPECT_EQ (effect->getAudioInput (1), nullptr);
}

TEST (AudioEffect, SetupStoresOnlyWhatItCanProcess)
{
	IPtr<Effect> effect = owned (new Effect);
	Vst::ProcessSetup setup {Vst::kRealtime, Vst::kSample64, 256, 44100.0};
	EXPECT_EQ (effect->canProcessSampleSize (Vst::kSample64), kResultFalse);
	// Refused at 64-bit samples, the setup stays untouched: maxSamplesPerBlock is still 0.
	EXPECT_EQ (effect->setupProcessing (setup), kResultFalse);
	EXPECT_EQ (effect->setup ().maxSamplesPerBlock, 0);

	setup.symbolicSampleSize = Vst::kSample32;
	EXPECT_EQ (effect->canProcessSampleSize (Vst::kSample32), kResultTrue);
	EXPECT_EQ (effect->setupProcessing (setup), kResultOk);
	EXPECT_EQ (effect->setup ().maxSamplesPerBlock, 256);
	EXPECT_EQ (effect->setup ().sampleRate, 44100.0);

	// Defaults of the base: no latency, no tail, setProcessing not implemented and no process
	// context requirements.
	EXPECT_EQ (effect->getLatencySamples (), 0u);
	EXPECT_EQ (effect->getTailSamples (), Vst::kNoTail);
	EXPECT_EQ (effect->setProcessing (true), kNotImplemented);
	EXPECT_EQ (effect->getProcessContextRequirements (), 0u);
}

TEST (AudioEffect, AnswersItsInterfaces)
{
	IPtr<Effect> effect = owned (new Effect);
	for (const auto* iid : {&Vst::IComponent::iid, &Vst::IAudioProcessor::iid,
	                        &Vst::IProcessContextRequirements::iid, &Vst::IConnectionPoint::iid,
	                        &IPluginBase::iid})
	{
		FUnknown* obj = nullptr;
		// Every successful query adds a reference, released right after it.
		ASSERT_EQ (effect->queryInterface (iid->toTUID (), reinterpret_cast<void**> (&obj)), kResultOk);
		ASSERT_NE (obj, nullptr);
		obj->release ();
	}
	// IPtr's one reference plus this addRef gives 2, showing the queries above were balanced.
	EXPECT_EQ (effect->addRef (), 2u);
	effect->release ();
}

//------------------------------------------------------------------------ module init

std::vector<std::string>& calls ()
{
	// A function-local static so the initializers built at load time can push into it before the
	// tests run.
	static std::vector<std::string> list;
	return list;
}

// Per the expected order below, lower priorities run first, equal priorities in construction
// order, and the default runs after 10 and before 90.
ModuleInitializer initLate ([] { calls ().push_back ("init 90"); }, 90);
ModuleInitializer initFirst ([] { calls ().push_back ("init 10 a"); }, 10);
ModuleInitializer initSecond ([] { calls ().push_back ("init 10 b"); }, 10);
ModuleInitializer initDefault ([] { calls ().push_back ("init default"); });
// Terminators also run from the lowest priority: 5 before 90.
ModuleTerminator exitLate ([] { calls ().push_back ("exit 90"); }, 90);
ModuleTerminator exitEarly ([] { calls ().push_back ("exit 5"); }, 5);

TEST (ModuleInit, FirstEntryAndLastExitRunTheRegisteredFunctionsInOrder)
{
	calls ().clear ();
	int handle = 0;
	// No module handle is kept before the first entry.
	EXPECT_EQ (getModuleHandle (), nullptr);
	ASSERT_TRUE (ModuleEntry (&handle));
	EXPECT_EQ (getModuleHandle (), &handle);
	EXPECT_EQ (calls (), (std::vector<std::string> {"init 10 a", "init 10 b", "init default", "init 90"}));

	calls ().clear ();
	// A nested entry and its exit run no functions and keep the handle from the first entry.
	ASSERT_TRUE (ModuleEntry (&handle));
	ASSERT_TRUE (ModuleExit ());
	EXPECT_TRUE (calls ().empty ());
	EXPECT_EQ (getModuleHandle (), &handle);

	ASSERT_TRUE (ModuleExit ());
	EXPECT_EQ (calls (), (std::vector<std::string> {"exit 5", "exit 90"}));
	EXPECT_EQ (getModuleHandle (), nullptr);
	// An exit with no entry outstanding fails.
	EXPECT_FALSE (ModuleExit ());

	// A module entered again after its last exit starts afresh.
	calls ().clear ();
	ASSERT_TRUE (ModuleEntry (&handle));
	// All four initializers run again on the fresh entry.
	EXPECT_EQ (calls ().size (), 4u);
	ASSERT_TRUE (ModuleExit ());
}

TEST (ModulePath, ResourcesSitBesideTheBinaryFolder)
{
	char self[PATH_MAX];
	// The SDK code is linked into this executable, so its module path is the test binary's
	// canonical path.
	ASSERT_NE (realpath ("/proc/self/exe", self), nullptr);
	EXPECT_EQ (getModulePath (), self);
	std::string expected = self;
	// Drops the file name, then its folder: for a binary at /a/b/bin/test the expected path is
	// /a/b/Resources.
	expected = expected.substr (0, expected.find_last_of ('/'));
	expected = expected.substr (0, expected.find_last_of ('/')) + "/Resources";
	EXPECT_EQ (getModuleResourcePath (), expected);
}

TEST (KeyCodes, DigitsLettersAndSpaceConvertBothWays)
{
	struct Case
	{
		tchar character;
		uint8 code;
	};
	// Each pair is checked in both directions: character to key code and back.
	for (const Case& c : {Case {'0', VKEY_FIRST_ASCII}, Case {'9', VKEY_FIRST_ASCII + 9},
	                      Case {'A', VKEY_FIRST_ASCII + 0x11}, Case {'Z', VKEY_FIRST_ASCII + 0x2a},
	                      Case {' ', KEY_SPACE}})
	{
		EXPECT_EQ (CharToVirtualKeyCode (c.character), c.code) << static_cast<char> (c.character);
		EXPECT_EQ (VirtualKeyCodeToChar (c.code), c.character) << static_cast<int> (c.code);
	}
	// other characters and keys have no counterpart
	for (tchar character : {tchar ('a'), tchar ('/'), tchar (':'), tchar ('@'), tchar ('[')})
		EXPECT_EQ (CharToVirtualKeyCode (character), 0) << static_cast<char> (character);
	// Keys without a character, and code 0, give character 0.
	for (uint8 code : {uint8 (KEY_UP), uint8 (KEY_ESCAPE), uint8 (KEY_SUPER), uint8 (0)})
		EXPECT_EQ (VirtualKeyCodeToChar (code), 0) << static_cast<int> (code);
}

} // namespace
