// The plug-in object.
#include "hosting/objects/CZefraPlugin.h"

#include "hosting/plugin/CZefraPluginMeters.h"
#include "hosting/objects/CZefraPluginAutomation.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "hosting/objects/CZefraPluginMidi.h"
#include "hosting/objects/CZefraPluginMouseAndKeyController.h"
#include "hosting/objects/CZefraPluginPreset.h"
#include "hosting/objects/CZefraPluginViewer.h"

namespace zxZefraV9_7
{

// Builds and tears down the parts of one plug-in object, in an order set by what they share: each
// part is handed the address of the proxy that the loader gives out. The loader must therefore
// exist before CreateModules runs, and DeleteModules must run before the loader is deleted. The
// viewer stands apart, being disposed first but deleted after the loader.
CZefraPlugin::CZefraPlugin()
{
    m_Loader = new CZefraPluginLoader(this);
    CreateModules();
}

CZefraPlugin::~CZefraPlugin()
{
    m_Loader->MarkForDelete();
    m_Viewer->Dispose();
    DeleteModules();
    delete m_Loader;
    m_Loader = nullptr;
    delete m_Viewer;
    m_Viewer = nullptr;
}

int CZefraPlugin::CreateModules()
{
    // One proxy serves all the parts; the core and automation parts keep this address without
    // owning it.
    ZCChainerInstanceProxy* proxy = &m_Loader->GetProxy();
    m_Core = new CZefraPluginCore(proxy, m_Loader->GetProcessObjects());
    m_MouseAndKeys = new CZefraPluginMouseAndKeyController(proxy);
    m_Viewer = new CZefraPluginViewer(proxy, &m_Loader->GetGraphica());
    m_Automation = new CZefraPluginAutomation(proxy);
    m_Midi = new CZefraPluginMidi(proxy);
    m_Meters = new CZefraPluginMeters(proxy);
    m_Preset = new CZefraPluginPreset(proxy);
    return 0;
}

int CZefraPlugin::DeleteModules()
{
    delete m_Core;
    // Nulled after the delete, as are the others, so a second call deletes only null pointers.
    m_Core = nullptr;
    delete m_MouseAndKeys;
    m_MouseAndKeys = nullptr;
    delete m_Automation;
    m_Automation = nullptr;
    delete m_Midi;
    m_Midi = nullptr;
    delete m_Meters;
    m_Meters = nullptr;
    delete m_Preset;
    m_Preset = nullptr;
    return 0;
}

} // namespace zxZefraV9_7
