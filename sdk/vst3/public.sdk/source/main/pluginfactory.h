// Stands in for the VST 3 SDK's Steinberg::CPluginFactory (public.sdk/source/main/pluginfactory.h).
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <atomic>
#include <vector>

namespace Steinberg {

// The module's class factory: a table of class records, each with the function that
// creates an instance of its class. Answers IPluginFactory, IPluginFactory2 and
// IPluginFactory3; the 8-bit records are widened to UTF-16 for the last.
class CPluginFactory : public IPluginFactory3
{
public:
	using CreateFunc = FUnknown* (*) (void* context);

	// Copies the vendor record; the new factory holds one reference, its creator's.
	CPluginFactory (const PFactoryInfo& info);
	virtual ~CPluginFactory ();

	CPluginFactory (const CPluginFactory&) = delete;
	CPluginFactory& operator= (const CPluginFactory&) = delete;

	// Copies the record and keeps the create function with its context. False for a
	// missing record or function, or when the table cannot grow.
	bool registerClass (const PClassInfo* info, CreateFunc createFunc, void* context = nullptr);
	bool registerClass (const PClassInfo2* info, CreateFunc createFunc, void* context = nullptr);

	bool isClassRegistered (const FUID& cid) const;
	void removeAllClasses ();

	//---FUnknown
	tresult PLUGIN_API queryInterface (const TUID _iid, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE;
	uint32 PLUGIN_API release () SMTG_OVERRIDE;

	//---IPluginFactory
	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE;
	int32 PLUGIN_API countClasses () SMTG_OVERRIDE;
	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE;
	tresult PLUGIN_API createInstance (FIDString cid, FIDString _iid, void** obj) SMTG_OVERRIDE;

	//---IPluginFactory2
	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE;

	//---IPluginFactory3
	tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) SMTG_OVERRIDE;
	tresult PLUGIN_API setHostContext (FUnknown* context) SMTG_OVERRIDE;

	// The context the host gave with setHostContext (null when none).
	FUnknown* getHostContext () const { return hostContext; }

private:
	struct ClassEntry
	{
		PClassInfo2 info2;
		PClassInfoW infoW;
		CreateFunc createFunc;
		void* context;
	};

	const ClassEntry* entryAt (int32 index) const;

	std::atomic<uint32> refCount {1};
	PFactoryInfo factoryInfo;
	std::vector<ClassEntry> classes;
	FUnknown* hostContext = nullptr;
};

} // namespace Steinberg

// The module's one live factory, or null; its destructor resets it.
extern Steinberg::CPluginFactory* gPluginFactory;
