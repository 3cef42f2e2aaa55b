// Stands in for the VST 3 SDK's Steinberg::CPluginFactory (public.sdk/source/main/pluginfactory.cpp).
#include "public.sdk/source/main/pluginfactory.h"

#include <cstring>
#include <new>

Steinberg::CPluginFactory* gPluginFactory = nullptr;

namespace Steinberg {

CPluginFactory::CPluginFactory (const PFactoryInfo& info) : factoryInfo (info) {}

// Clears the global only if it points to this factory, then drops the reference that
// setHostContext took.
CPluginFactory::~CPluginFactory ()
{
	if (gPluginFactory == this)
		gPluginFactory = nullptr;
	if (hostContext)
		hostContext->release ();
}

// Widens the info to PClassInfo2, with the added fields set to 0 or null, so both overloads store
// entries of one form.
bool CPluginFactory::registerClass (const PClassInfo* info, CreateFunc createFunc, void* context)
{
	if (!info)
		return false;
	PClassInfo2 info2 (info->cid, info->cardinality, info->category, info->name, 0, nullptr,
	                   nullptr, nullptr, nullptr);
	return registerClass (&info2, createFunc, context);
}

// Stores a copy of the info, a wide copy built by fromAscii, the creator and its context. Null
// info or a null creator is refused, and an allocation failure returns false. Duplicate cids are
// not checked here.
bool CPluginFactory::registerClass (const PClassInfo2* info, CreateFunc createFunc, void* context)
{
	if (!info || !createFunc)
		return false;
	ClassEntry entry;
	entry.info2 = *info;
	entry.infoW.fromAscii (*info);
	entry.createFunc = createFunc;
	entry.context = context;
	try
	{
		classes.push_back (entry);
	}
	catch (const std::bad_alloc&)
	{
		return false;
	}
	return true;
}

bool CPluginFactory::isClassRegistered (const FUID& cid) const
{
	for (const auto& entry : classes)
	{
		if (FUnknownPrivate::iidEqual (entry.info2.cid, cid.toTUID ()))
			return true;
	}
	return false;
}

void CPluginFactory::removeAllClasses ()
{
	classes.clear ();
}

// Rejects any index outside [0, size). The returned pointer stays valid only until classes
// changes.
const CPluginFactory::ClassEntry* CPluginFactory::entryAt (int32 index) const
{
	if (index < 0 || index >= static_cast<int32> (classes.size ()))
		return nullptr;
	return &classes[static_cast<size_t> (index)];
}

// All four interface IDs get the same IPluginFactory3 pointer with one added reference; for any
// other ID, *obj is set to null.
tresult PLUGIN_API CPluginFactory::queryInterface (const TUID _iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (FUnknownPrivate::iidEqual (_iid, FUnknown::iid) ||
	    FUnknownPrivate::iidEqual (_iid, IPluginFactory::iid) ||
	    FUnknownPrivate::iidEqual (_iid, IPluginFactory2::iid) ||
	    FUnknownPrivate::iidEqual (_iid, IPluginFactory3::iid))
	{
		addRef ();
		*obj = static_cast<IPluginFactory3*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef ()
{
	return ++refCount;
}

// The return value is the count after the decrement; the factory deletes itself at 0.
uint32 PLUGIN_API CPluginFactory::release ()
{
	const uint32 left = --refCount;
	if (left == 0)
		delete this;
	return left;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses ()
{
	return static_cast<int32> (classes.size ());
}

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	// A bad index and a null info both return kInvalidArgument.
	const ClassEntry* entry = entryAt (index);
	if (!info)
		return kInvalidArgument;
	if (!entry)
		return kInvalidArgument;
	*info = PClassInfo (entry->info2.cid, entry->info2.cardinality, entry->info2.category,
	                    entry->info2.name);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	*info = entry->info2;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	*info = entry->infoW;
	return kResultOk;
}

// Uses the first entry whose cid matches. For example, a new object's count goes 1, then 2 after
// queryInterface, then 1 after release, which is the host's reference. A null from the creator
// gives kOutOfMemory; no matching cid gives kNoInterface.
tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString _iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !_iid)
		return kInvalidArgument;

	for (const auto& entry : classes)
	{
		if (!FUnknownPrivate::iidEqual (entry.info2.cid, cid))
			continue;
		FUnknown* instance = entry.createFunc (entry.context);
		if (!instance)
			return kOutOfMemory;
		// The host keeps the reference that queryInterface adds; the creator's goes.
		const tresult result = instance->queryInterface (_iid, obj);
		instance->release ();
		if (result != kResultOk)
		{
			*obj = nullptr;
			return kNoInterface;
		}
		return kResultOk;
	}
	return kNoInterface;
}

// The new context gets its reference before the old one is released, so passing the current
// context again keeps it alive. Passing null drops the stored context.
tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* context)
{
	if (context)
		context->addRef ();
	if (hostContext)
		hostContext->release ();
	hostContext = context;
	return kResultOk;
}

} // namespace Steinberg
