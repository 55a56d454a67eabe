// PluginInstance: the host's record of one plug-in instance, passed first to every plug-in entry
// point. The host writes the description, the bundle reference and the shared-textures flag; the
// plug-in keeps its own objects in the other fields. It lives beside the component description it
// begins with: host and framework both link trelliq_hosting_shared, so they agree on the layout.
#pragma once

#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

namespace zxZefraV9_7
{

class ZCPluginLoader;

struct PluginInstance
{
    // A default description, every pointer null, shared textures on.
    PluginInstance() = default;

    ZefraComponentInfo fComponentInfo;
    // The loader whose table serves the record: only read by a proxy built over an existing record.
    ZCPluginLoader* fHostLoader = nullptr;
    // The loaded bundle, from which the plug-in attaches its resource containers.
    ZTNativeDLLRefType fBundleRef = nullptr;
    // The plug-in's algorithm, set by ZP_CreateInstance and cleared by ZP_DeleteInstance.
    void* fAlgorithm = nullptr;
    RM::ZTResContainerType fAlgorithmResContainer = nullptr;
    // The plug-in's GUI, set by ZP_CreateGUI and cleared by ZP_DisposeGUI.
    void* fGUI = nullptr;
    RM::ZTResContainerType fGUIResContainer = nullptr;
    void* fReserved = nullptr;
    // Textures live in contexts shared with the host's other plug-in views; when false the instance
    // gets a texture store of its own.
    bool fSharedTextures = true;
};

// The description, then seven pointer-sized words and the flag, padded to a word.
static_assert(sizeof(void*) == 8, "PluginInstance is laid out for x86_64 plug-ins");
static_assert(sizeof(PluginInstance) == sizeof(ZefraComponentInfo) + 8 * sizeof(void*),
              "PluginInstance layout");
static_assert(alignof(PluginInstance) == 8, "PluginInstance layout");

} // namespace zxZefraV9_7
