// The module's class factory: the vendor record, the two class records and the
// exported GetPluginFactory.
#include "kovraids.h"
#include "kovraprocessor.h"
#include "kovracontroller.h"
#include "kovraversion.h"

#include "public.sdk/source/main/pluginfactory.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

using namespace Steinberg;

namespace {

constexpr const char* kVendor = "Ardel";
constexpr const char* kVendorUrl = "https://ardel.example";
constexpr const char* kVendorEmail = "mailto:support@ardel.example";

const PClassInfo2& processorClass ()
{
	// Built on the first call as a function-local static, so the record lives to program exit and
	// the address handed to registerClass stays valid; it describes a many-instance, distributable
	// audio effect of the EQ type.
	static const PClassInfo2 info (Ardel::kProcessorUID.toTUID (), PClassInfo::kManyInstances,
	                               kVstAudioEffectClass, "Kovra", Vst::kDistributable,
	                               Vst::PlugType::kFxEQ, nullptr, Ardel::kVersion, kVstVersionString);
	return info;
}

const PClassInfo2& controllerClass ()
{
	// The controller's record, built the same way, with no class flags and an empty subcategory.
	static const PClassInfo2 info (Ardel::kControllerUID.toTUID (), PClassInfo::kManyInstances,
	                               kVstComponentControllerClass, "KovraController", 0, "",
	                               nullptr, Ardel::kVersion, kVstVersionString);
	return info;
}

} // namespace

SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory ()
{
	// Later calls hand back the existing factory with one more reference. Only the first call
	// creates one, publishes it in gPluginFactory and registers the processor and controller
	// classes.
	if (gPluginFactory)
	{
		gPluginFactory->addRef ();
		return gPluginFactory;
	}

	static const PFactoryInfo factoryInfo (kVendor, kVendorUrl, kVendorEmail,
	                                       PFactoryInfo::kUnicode);
	auto* factory = new CPluginFactory (factoryInfo);
	gPluginFactory = factory;
	factory->registerClass (&processorClass (), Ardel::KovraProcessor::createInstance, nullptr);
	factory->registerClass (&controllerClass (), Ardel::KovraController::createInstance, nullptr);
	return factory;
}
