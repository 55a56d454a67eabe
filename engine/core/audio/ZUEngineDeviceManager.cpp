/*
 * Looks up the device settings resource, builds the Core Audio device manager from its tree and
 * releases the resource again. A failed lookup falls back to an empty tree, and a throwing
 * constructor is logged and gives null. Both failure paths log through the engine, so it must not
 * be null.
 */
#include "engine/core/audio/ZUEngineDeviceManager.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#if __has_include("audio/coreaudio/ZCTQCoreAudioDeviceManager.h")
#include "audio/coreaudio/ZCTQCoreAudioDeviceManager.h"
#define TQ_HAVE_CORE_AUDIO_DEVICE_MANAGER 1
#endif

using namespace zxZefraV9_7;

namespace
{
const char* const kSource = "engine/core/audio/ZUEngineDeviceManager";
const short kDeviceSettingsId = 1000;
} // namespace

ZCTQAudioDeviceManager* CreateEngineDeviceManager(ZCTrelliqCore* engine, ZTResContainerType container)
{
    XML::CXMLElement* settings = nullptr;
    ZTResourceType resource = nullptr;
    XML::CXMLElement empty("XZAD");
    if (GetXMLResource(container, ZCFixedString<31>("XZAD"), kDeviceSettingsId, settings, resource) !=
            eNoErr ||
        settings == nullptr)
    {
        engine->LogString(2, "No 'XZAD' 1000 device settings: the device manager starts from an empty tree",
                          kSource, __LINE__);
        settings = &empty;
    }
    ZCTQAudioDeviceManager* manager = nullptr;
#ifdef TQ_HAVE_CORE_AUDIO_DEVICE_MANAGER
    try
    {
        manager = new ZCTQCoreAudioDeviceManager(engine, eDevicesWithInputsAndOutputsOrPairs, settings, false,
                                                 static_cast<eCABS_Method>(0), true);
    }
    catch (...)
    {
        manager = nullptr;
        engine->LogString(3, "Failed to create the Core Audio device manager", kSource, __LINE__);
    }
#endif
    // Released only after the constructor has had the settings, since the lookup hands out both
    // together.
    if (resource != nullptr)
        RM::ReleaseResource(resource);
    return manager;
}
