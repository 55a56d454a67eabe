// CZefraPlugin: the engine's handle of one hosted plug-in instance (a rack's chainer, the automixer):
// its loader and the parts through which the engine reaches the instance.
#pragma once

#include "hosting/callback/CPluginInterface.h"
#include "process/api/ZPProcessAPI.h"

namespace zxZefraV9_7
{

class CZefraPluginLoader;
class CZefraPluginCore;
class CZefraPluginMouseAndKeyController;
class CZefraPluginViewer;
class CZefraPluginAutomation;
class CZefraPluginMidi;
class CZefraPluginMeters;
class CZefraPluginPreset;

class CZefraPlugin : public CPluginInterface
{
public:
    // Creates the loader, then the parts.
    CZefraPlugin();
    // Disposes the viewer (its GUI inside a current context), deletes the parts, then the loader
    // (which unloads the instance) and last the viewer.
    ~CZefraPlugin() override;
    CZefraPlugin(const CZefraPlugin&) = delete;
    CZefraPlugin& operator=(const CZefraPlugin&) = delete;

    int CreateModules() override;
    // Every part but the viewer.
    int DeleteModules() override;

    CZefraPluginLoader* Loader() const { return m_Loader; }
    CZefraPluginCore* Core() const { return m_Core; }
    CZefraPluginMouseAndKeyController* MouseAndKeys() const { return m_MouseAndKeys; }
    CZefraPluginViewer* Viewer() const { return m_Viewer; }
    CZefraPluginAutomation* Automation() const { return m_Automation; }
    CZefraPluginMidi* Midi() const { return m_Midi; }
    CZefraPluginMeters* Meters() const { return m_Meters; }
    CZefraPluginPreset* Preset() const { return m_Preset; }

private:
    CZefraPluginLoader* m_Loader = nullptr;
    CZefraPluginCore* m_Core = nullptr;
    CZefraPluginMouseAndKeyController* m_MouseAndKeys = nullptr;
    CZefraPluginViewer* m_Viewer = nullptr;
    CZefraPluginAutomation* m_Automation = nullptr;
    CZefraPluginMidi* m_Midi = nullptr;
    CZefraPluginMeters* m_Meters = nullptr;
    CZefraPluginPreset* m_Preset = nullptr;
    ZPAPI_1::sNativeShellInfo m_ShellInfo;
};

} // namespace zxZefraV9_7
