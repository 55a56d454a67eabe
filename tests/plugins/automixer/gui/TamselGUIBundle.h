// The automixer's window on the 64-channel algorithm, for the GUI tests and the redraw benchmark: a
// bundle folder with the plug-in's GUI tree, pictures and cursors (copied from its resource folder)
// and its parameter table as the parameter description; the algorithm read from it and connected to
// the framework's fake host; the GUI made by the algorithm and built as the host's GUI entry points
// build it (the algorithm learns the GUI, the tree is read, FinishCreate runs last).
#pragma once

#include "plugins/automixer/TamselMixerGUI.h"
#include "plugins/automixer/cTamselMixer_AlgT.h"

#include "tests/plugins/automixer/TamselParams.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

#include <dirent.h>
#include <memory>
#include <string>

namespace tq_automixer_test
{

typedef cTamselMixer_AlgT<3, 64> TMX8;

// Copies the files of one resource type folder.
inline void CopyResourceFolder(const std::string& from, const std::string& to)
{
    if (DIR* folder = ::opendir(from.c_str()))
    {
        while (dirent* entry = ::readdir(folder))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                tq_test::WriteFile(to + "/" + name, tq_test::ReadFile(from + "/" + name));
        }
        ::closedir(folder);
    }
}

// Writes TamselAutomixer.bundle into the folder; its path.
inline std::string MakeAutomixerGUIBundle(const std::string& folder)
{
    const std::string bundle = folder + "/TamselAutomixer.bundle";
    const std::string resources = bundle + "/Contents/Resources";
    const std::string from = TQ_AUTOMIXER_RESOURCES;
    tq_test::WriteFile(bundle + "/Contents/Info.plist",
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
    tq_test::WriteFile(resources + "/extensions.txt", "GUIXML .xml\nParamXML .xml\nPNG_ .png\nCrsr .png\n");
    for (const char* type : {"GUIXML", "PNG_", "Crsr"})
        CopyResourceFolder(from + "/" + type, resources + "/" + type);
    tq_test::WriteFile(resources + "/ParamXML/1000.xml", AutomixerParamXML());
    return bundle;
}

// The bundle, its container, the algorithm on the fake host with its own texture registry, and the
// window once Build ran.
template <class GUI = TamselMixerGUI> class TamselWindow
{
public:
    explicit TamselWindow(ZTExecCallBack callback = &tq_framework_test::TQFakeFrameworkHost::CallBack)
    {
        zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM, "automixer GUI");
        const std::string bundle = MakeAutomixerGUIBundle(m_Folder.path());
        zxZefraV9_7::RM::OpenResContainer(zxZefraV9_7::FM::ZCStPath(bundle.c_str()), zxZefraV9_7::ePermRead,
                                          container);
        zxZefraV9_7::ZefraComponentInfo info;
        info.m_ComponentType = zxZefraV9_7::ZCFourCC::stored_from_iter("TQAM");
        info.m_ComponentSubType = zxZefraV9_7::ZCFourCC::stored_from_iter("TMX8");
        info.m_PluginFilePath = zxZefraV9_7::FM::ZCStPath(bundle.c_str());
        algorithm = std::make_unique<TMX8>(info, container);
        created = algorithm->FinishCreate();
        algorithm->SetTexturesMaster(reinterpret_cast<long>(&textures));
        ConnectToHost(*algorithm, host, callback);
    }
    ~TamselWindow()
    {
        Close();
        textures.ReleaseTextures();
        algorithm.reset();
        if (container != nullptr)
            zxZefraV9_7::RM::CloseResContainer(container);
    }
    TamselWindow(const TamselWindow&) = delete;
    TamselWindow& operator=(const TamselWindow&) = delete;

    // The window built over the GUI (made by the algorithm when null); FinishCreate's result.
    int Build(GUI* made = nullptr)
    {
        if (made == nullptr)
            made = dynamic_cast<GUI*>(algorithm->CreateGUI(container));
        gui.reset(made);
        if (!gui)
            return -1;
        algorithm->SetTamselGUI(gui.get());
        gui->InitDefaultGUI(algorithm.get());
        algorithm->SetGUI(gui.get());
        return gui->FinishCreate();
    }
    void Close()
    {
        if (gui)
            gui->Dispose();
        gui.reset();
    }

    tq_test::TQTempFolder m_Folder{"tq_automixer_gui"};
    tq_framework_test::TQFakeFrameworkHost host{256};
    zxZefraV9_7::ZTResContainerType container = nullptr;
    zxOGL::Draw::ZCNonSharedTexturesMaster textures;
    std::unique_ptr<TMX8> algorithm;
    std::unique_ptr<GUI> gui;
    int created = -1;
};

} // namespace tq_automixer_test
