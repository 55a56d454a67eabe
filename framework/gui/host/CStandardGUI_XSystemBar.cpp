// CStandardGUI_X: the setup titles with their modified marks, the undo manager, the toolbar's
// commands, the about box, the help document, the icon and the skins.
#include "framework/gui/host/CStandardGUI_X.h"

#include "foundation/base/ZTErr.h"
#include "foundation/resources/scope/ZCStResCacheFile.h"
#include "foundation/system/ZUSystemUtils.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/gui/toolbar/X_CPluginSpecificButton.h"
#include "framework/gui/toolbar/X_CToolbarButton.h"
#include "framework/gui/toolbar/ZULaunchHelpFile.h"
#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/presets/CPresetsManager.h"
#include "framework/model/undo/ZCUndoCommandPreset.h"
#include "framework/model/undo/ZUUndoAPI.h"
#include "framework/model/undo/ZUUndoCommandNames.h"
#include "hosting/shared/components/CZefraInfo.h"
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/records/ZCAboutBoxInfo.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"

#include <string>

using namespace zxZefraV9_7;
using XML::CXMLElement;

namespace
{

// What the view manager's operations answer when the process has none.
constexpr int kNoViewManager = -13001;

// The initialisation flag of the Carbon windowing runtime.
constexpr uint64_t kCarbonInitFlag = 2;

// The algorithm's presets manager, made on first use; null when none can be made (the algorithm
// throws then, and no exception leaves the toolbar's commands).
CPresetsManager* PresetsManagerOf(cALGORITHM* algorithm)
{
    if (!algorithm)
        return nullptr;
    try
    {
        return algorithm->GetPresetsManager();
    }
    catch (...)
    {
        return nullptr;
    }
}

// Maps a setup to its bit index in m_ModifiedBits. Setup 1 gives 1, while a negative value or one
// above 31 gives 32, which means no bit. Callers must test for 32 before shifting, because
// shifting a 32-bit value by 32 is undefined.
unsigned SetupBit(EPluginSetup absolute)
{
    const int s = static_cast<int>(absolute);
    return s >= 0 && s < 32 ? static_cast<unsigned>(s) : 32;
}

} // namespace

// Setup state and titles ------------------------------------------------------------------------

EPluginSetup CStandardGUI_X::AbsoluteSetup(EPluginSetup setup) const
{
    // Turns relative values such as eActiveSetup into a concrete setup, so that marks stay with
    // the setup itself when the active one changes. Without an algorithm the value passes through
    // unchanged.
    return m_Algorithm ? m_Algorithm->GetAbsoluteSetup(setup) : setup;
}

// Acts only on the change from unmodified to modified, so repeated edits of a marked setup cost no
// title update. With m_ModifiedBits at 1, marking setup 1 gives 3, and a second call returns
// early.
void CStandardGUI_X::PresetModified(EPluginSetup setup)
{
    const EPluginSetup absolute = AbsoluteSetup(setup);
    const unsigned bit = SetupBit(absolute);
    if (bit >= 32 || (m_ModifiedBits & (1u << bit)) != 0)
        return;
    // The bit must change before the title is rebuilt, because SetupTitleChangedWithString asks
    // IsPresetModified whether to append the asterisk.
    m_ModifiedBits |= 1u << bit;
    SetupTitleChanged(absolute);
}

void CStandardGUI_X::PresetModifiedReset(EPluginSetup setup)
{
    const EPluginSetup absolute = AbsoluteSetup(setup);
    const unsigned bit = SetupBit(absolute);
    // A setup without a mark, or one that has no bit, leaves here without a toolbar refresh.
    if (bit >= 32 || (m_ModifiedBits & (1u << bit)) == 0)
        return;
    m_ModifiedBits &= ~(1u << bit);
    SetupTitleChanged(absolute);
}

bool CStandardGUI_X::IsPresetModified(EPluginSetup setup) const
{
    const unsigned bit = SetupBit(AbsoluteSetup(setup));
    return bit < 32 && (m_ModifiedBits & (1u << bit)) != 0;
}

void CStandardGUI_X::ActiveSetupChanged(EPluginSetup setup)
{
    SetupTitleChanged(AbsoluteSetup(setup));
    NotifyToolbar_updateIndex("Copy");
    CDrawable::SetRefresh();
}

void CStandardGUI_X::SetupTitleChanged(EPluginSetup setup)
{
    if (!m_Algorithm)
        return;
    const ZCFixedString<127> name = m_Algorithm->GetSetupName(setup);
    SetupTitleChangedWithString(setup, name);
}

// Builds the text of the Switch button. Setup 0 named "Warm" and modified shows "A: Warm*", and
// setup 1 without a name or mark shows "Setup B". Only the active setup has its text shown, so a
// change to the other one just refreshes the buttons.
void CStandardGUI_X::SetupTitleChangedWithString(EPluginSetup setup, const ZCFixedStringBase& name)
{
    const EPluginSetup absolute = AbsoluteSetup(setup);
    if (m_Algorithm && static_cast<int>(absolute) == m_Algorithm->GetActiveSetup())
    {
        ZCFixedString<127> title;
        if (name.empty())
            title = absolute == 0 ? "Setup A" : "Setup B";
        else
        {
            title = absolute == 0 ? "A: " : "B: ";
            title += name;
        }
        if (IsPresetModified(absolute))
            title += "*";
        NotifyToolbar_update("Switch", title);
    }
    RefreshToolButtons();
}

// Toolbar ---------------------------------------------------------------------------------------

cControl_X* CStandardGUI_X::FindToolbarButton(const char* buttonClass) const
{
    const auto it = GetToolBarControlIterByName(buttonClass);
    return it == m_ToolbarButtons.end() ? nullptr : *it;
}

// Undo --------------------------------------------------------------------------------------------

void CStandardGUI_X::RecordPresetUndoStep()
{
    // Asks for an existing presets manager only, so recording a step does not create one. Without
    // a manager there is no current preset to store in the command.
    CPresetsManager* presets = m_Algorithm ? m_Algorithm->GetPresetsManagerIfExists() : nullptr;
    if (!m_UndoManager || !presets)
        return;
    ZCFixedString<63> event(zxUndo::kUndoCommandName_LoadPreset);
    event += m_Algorithm->GetSetupName(eActiveSetup);
    // The named event goes in before its command, the same order System_ExecuteSwitch uses.
    zxUndo::API::AddUndoEvent(m_UndoManager, event);
    zxUndo::ZCUndoCommandPreset* command =
        new zxUndo::ZCUndoCommandPreset(CPublicAlg(m_Algorithm), 5, &presets->GetCurrentPreset());
    // A result of zero hands the command over to the undo manager. On any other result it still
    // belongs to this method and has to be deleted here.
    if (zxUndo::API::InsertCommand(m_UndoManager, command, zxUndo::eInsertPush) != 0)
        delete command;
}

// The system bar ----------------------------------------------------------------------------------

void CStandardGUI_X::System_ExecuteSwitch()
{
    if (!m_Algorithm)
        return;
    // The toggle comes first, so the undo step is recorded with the new setup already active.
    m_Algorithm->ToggleActiveSetup(eActiveSetup);
    zxUndo::API::AddUndoEvent(m_UndoManager, ZCFixedString<63>(zxUndo::kUndoCommandName_SwitchSetup));
    RecordUndo(zxUndo::eInsertPush, 4);
}

void CStandardGUI_X::System_ExecuteCopy()
{
    if (!m_Algorithm)
        return;
    m_Algorithm->CopySetup();
    // The copy overwrites the passive setup, so that one gets the mark. Since it is not the active
    // setup, the Switch text stays as it is.
    PresetModified(static_cast<EPluginSetup>(m_Algorithm->GetPassiveSetup()));
}

void CStandardGUI_X::System_ExecuteUndo(unsigned short steps)
{
    for (unsigned short i = 0; i < steps; ++i)
    {
        // Checked again on each step, since the previous step may have used up the history. With
        // an undo level of 1, two steps can therefore undo and then redo, ending in the starting
        // state.
        if (zxUndo::API::CanUndo(m_UndoManager))
            zxUndo::API::ExecuteUndo(m_UndoManager);
        else if (m_Algorithm && m_Algorithm->GetUndoLevel() == 1)
            // With one level the command toggles between the two states.
            System_ExecuteRedo(1);
    }
    CDrawable::SetRefresh();
}

void CStandardGUI_X::System_ExecuteRedo(unsigned short steps)
{
    for (unsigned short i = 0; i < steps; ++i)
        if (zxUndo::API::CanRedo(m_UndoManager))
            zxUndo::API::ExecuteRedo(m_UndoManager);
    // Tested once after the loop. When the manager reports a preset command, the active setup is
    // treated as freshly loaded and loses its mark, as it does after the preset menu.
    if (zxUndo::API::IsPresetCommand(m_UndoManager))
        PresetModifiedReset(eActiveSetup);
    CDrawable::SetRefresh();
}

// Shared by the load and save buttons, which store its result in m_LastSystemBarResult. With no
// presets manager it does nothing and returns 0.
int CStandardGUI_X::ExecutePresetMenu(bool load, const ZCPoint2D<short>& where)
{
    CPresetsManager* presets = PresetsManagerOf(m_Algorithm);
    if (!presets)
        return 0;
    const CPublicAlg algorithm(m_Algorithm);
    const ZTErr result =
        load ? presets->LoadPresetMenu(algorithm, where) : presets->SavePresetMenu(algorithm, where);
    // A failed or dismissed menu changes neither the undo history nor the marks.
    if (result != 0)
        return result;
    // Loading replaces the parameter values, so the processing coefficients have to be
    // recalculated. Saving leaves the values alone and skips this.
    if (load)
        m_Algorithm->UpdateDSPCoefs(true);
    RecordPresetUndoStep();
    PresetModifiedReset(eActiveSetup);
    return 0;
}

void CStandardGUI_X::System_ExecuteLoadPreset(ZCPoint2D<short> where)
{
    m_LastSystemBarResult = ExecutePresetMenu(true, where);
}

void CStandardGUI_X::System_ExecuteSavePreset(ZCPoint2D<short> where)
{
    m_LastSystemBarResult = ExecutePresetMenu(false, where);
}

void CStandardGUI_X::System_ExecuteNextPrevPreset(bool next)
{
    CPresetsManager* presets = PresetsManagerOf(m_Algorithm);
    if (!presets)
        return;
    m_LastSystemBarResult = presets->LoadPresetFromCurrentPresetSection(CPublicAlg(m_Algorithm), next);
    if (m_LastSystemBarResult == 0)
    {
        // Same sequence as a load from the menu: coefficients, undo step, then the mark. On a
        // failed load all three are skipped and only the redraw below happens.
        m_Algorithm->UpdateDSPCoefs(true);
        RecordPresetUndoStep();
        PresetModifiedReset(eActiveSetup);
    }
    CDrawable::SetRefresh();
}

void CStandardGUI_X::System_ExecutePluginSpecific(const ZCFixedStringBase& command)
{
    if (m_Algorithm)
        m_Algorithm->ActivatePluginSpecificToolBar(command);
}

void CStandardGUI_X::System_ExecuteHelp()
{
    m_LastSystemBarResult = LaunchHelpFile();
}

// Returns 0 once the document opens. Otherwise it tells the user and returns the alert's result,
// so the caller does not see the launch error itself.
int CStandardGUI_X::LaunchHelpFile()
{
    const ZCFixedString<63> name = m_Algorithm ? m_Algorithm->GetAlgName() : m_ComponentInfo.m_ShortName;
    // The namespace must be spelled out: inside this class the plain name finds this member first
    // and hides the free function.
    const ZTErr result = zxZefraV9_7::LaunchHelpFile(m_ComponentInfo.m_PluginFilePath, name.c_str());
    if (result == 0)
        return 0;
    if (!PVM::GetSpecificManager())
        return kNoViewManager;
    PVM::ZCGetUserTextCreateOpts options;
    options.reserved = m_View;
    if (result == eFMFileNotFound)
    {
        options.information = "The plug-in documentation file '";
        options.information += name;
        options.information += ".pdf' is missing.";
    }
    else
        options.information = "Documentation viewer (PDF) is not installed";
    return PVM::AlertBox(options);
}

void CStandardGUI_X::System_ExecuteRenameSetup() {}

void CStandardGUI_X::System_ExecuteReset() {}

// About box and icon --------------------------------------------------------------------------------

void CStandardGUI_X::GetAboutBoxInfo(PVM::ZCAboutBoxInfo& info)
{
    info.resourceUser = ResourceContainer();
    info.parentView = m_View;
    // An id of -1 means there is no picture, and imagePath is then left untouched.
    if (m_AboutResID != -1)
    {
        RM::ZCStResCacheFile cache(ResourceContainer(), RM::ZTResTypeText("PNG_"), m_AboutResID);
        info.imagePath = cache.GetCacheFilePath().GetNativePathString();
    }
    CZefraInfo about(ResourceContainer());
    about.ReadFromResource(ZCFixedString<31>(XinfResType), kXinfResID);
    info.lines.assign(7, ZCFixedString<255>());
    if (m_Algorithm)
    {
        const CPublicAlg algorithm(m_Algorithm);
        info.lines[0] = m_Algorithm->GetAlgName();
        info.lines[1] = "Version: ";
        info.lines[1] += algorithm.GetVersNumString();
        info.lines[1] += (Utils::GetInitFlags() & kCarbonInitFlag) != 0 ? " [Carbon]" : " [Cocoa]";
        info.lines[2] = "Process Type: ";
        info.lines[2] += m_Algorithm->GetProcessorTypeString();
        info.lines[2] += " [";
        info.lines[2] += std::to_string(64);
        info.lines[2] += "bit]";
    }
    for (unsigned i = 0; i < 3 && i < about.GetNumCompanyInfo(); ++i)
        info.lines[3 + i] = about.GetCompanyInfo(i);
    info.title = "About ";
    info.title += info.lines[0];
    info.title += "...";
}

void CStandardGUI_X::System_ExecuteAbout()
{
    // Checked before the box's contents are gathered, so no resources are read when nothing can
    // show them.
    if (!PVM::GetSpecificManager())
    {
        m_LastSystemBarResult = kNoViewManager;
        return;
    }
    PVM::ZCAboutBoxInfo info;
    GetAboutBoxInfo(info);
    PVM::ZCPluginViewCreateOptions options;
    options.parent = m_View;
    options.origin = ZCPoint2D<short>(0, 0);
    options.size = ZCPoint2D<short>(200, 100);
    options.ownerData = this;
    m_LastSystemBarResult = PVM::ActivateAboutBox(info, &options);
}

int CStandardGUI_X::GetPathToIconFile(ZCFixedStringBase& path)
{
    // The about picture stands in when there is no icon of its own. If both ids are -1, path is
    // not changed.
    const short id = m_IconResID != -1 ? m_IconResID : m_AboutResID;
    if (id == -1)
        return eRMResNotFound;
    RM::ZCStResCacheFile cache(ResourceContainer(), RM::ZTResTypeText("PNG_"), id);
    path = cache.GetCacheFilePath().GetNativePathString();
    return cache.GetLastErr();
}

// Skins -------------------------------------------------------------------------------------------

bool CStandardGUI_X::HasSkins() const
{
    return m_Skins.GetNumSkins() >= 2;
}

// Starts a skin change but does not apply it: the name is stored as requested, and SetSkin later
// reads it and makes it current. A skin that is already current, or has no XML, returns 0 with
// nothing changed.
int CStandardGUI_X::UpdateSkin(const char* name)
{
    if (name && m_Skins.m_CurrentSkinName == name)
        return 0;
    if (!m_Skins.GetSkinXML(name))
        return 0;
    m_Skins.m_RequestedSkinName = name;
    ZURect<short> rect;
    const ZTErr result = m_Skins.GetSkinViewRect(name, rect);
    if (result != 0)
        return result;
    // A skin of the same size needs no resize, so the host is called directly with the rectangle;
    // a different size goes through ResizePluginView.
    if (rect == GetDrawableRect())
        return CallHost(31, &rect);
    return ResizePluginView(rect);
}

int CStandardGUI_X::SetSkin()
{
    if (!HasSkins())
        return 0;
    const ZCFixedString<31> requested = m_Skins.m_RequestedSkinName;
    ZCSkinsData::ZTElementVec generations;
    const ZTErr result = m_Skins.GetGenerationsSkinXMLs(requested.c_str(), generations);
    // The skin's image set is the one its pictures and its fathers' accumulate in.
    m_Skins.m_CurrentSkinName = requested;
    // Walks the list backwards, so the front entry is applied last and its settings win. With
    // three entries the order is 2, 1, 0.
    for (auto it = generations.rbegin(); it != generations.rend(); ++it)
        UpdateFromSkinXML(*it);
    // Set only after the loop. If it were 1 earlier, the picture lists of the remaining
    // generations would be skipped as already loaded.
    m_LoadedSkins[requested.c_str()] = 1;
    return result;
}

void CStandardGUI_X::UpdateFromSkinXML(const CXMLElement* skin)
{
    if (!skin)
        return;
    const std::string name = m_Skins.m_CurrentSkinName.c_str();
    for (const CXMLElement* child : skin->GetSubElements())
    {
        const ZCFixedString<31>& element = child->GetName();
        if (element == "ViewRect_List")
            ReadXML_ViewRectList(child);
        else if (element == "Pict_List")
        {
            const auto set = m_ImageSets.find(name);
            // A missing or null image set overrides an earlier loaded flag, which forces the
            // pictures to be read again.
            if (set == m_ImageSets.end() || !set->second)
                m_LoadedSkins[name] = 0;
            // A skin that was loaded before and still has its images just becomes the current set,
            // without reading its picture list again.
            if (m_LoadedSkins[name] == 1 && set != m_ImageSets.end() && set->second)
            {
                m_CurrentImageSet = set->second;
                continue;
            }
            ReadXML_PictList(child);
            // Creation of the images is completed here only when they are in use. Empty slots in
            // the vectors are skipped.
            if (m_CurrentImageSet && ImagesInUse())
                for (ZCZXImagesVector* vector : *m_CurrentImageSet)
                    for (CZXImageDisplayer* image : *vector)
                        if (image)
                            image->FinishCreate();
        }
        else if (element == "ToolBarControl_List")
            UpdateXML_ToolBarControls_List(child);
        else if (element == "Control_List")
            Update_Controls_List_SkinXML(child);
    }
}

void CStandardGUI_X::UpdateXML_ToolBarControls_List(const CXMLElement* element)
{
    if (!element)
        return;
    const ZTControls& buttons = GetToolbarButtons();
    for (const CXMLElement* child : element->GetSubElements())
    {
        ZCFixedString<31> type;
        if (child->GetName() != "ToolButton" || !child->GetAttrib("type", type) || type.empty())
            continue;
        // Several buttons can share this type, so the class name alone cannot pick one. Command
        // and first text must match as well.
        if (type == "PluginSpecific")
        {
            // The button whose command and text a button read from the element would have.
            X_CPluginSpecificButton probe(nullptr);
            probe.ReadFromXML(child, m_Algorithm);
            for (cControl_X* control : buttons)
            {
                // The cast gives null for other kinds of button and for null entries, and the test
                // below passes over both.
                auto* button = dynamic_cast<X_CPluginSpecificButton*>(control);
                if (button && button->GetControlClass() == type &&
                    button->GetCommand() == probe.GetCommand() && button->GetText(0) == probe.GetText(0))
                {
                    button->UpdateFromXML(child, m_Algorithm);
                    break;
                }
            }
            continue;
        }
        // Other types are looked up by class name. A type with no button on the toolbar is
        // ignored, since a skin restyles existing buttons and adds none.
        if (cControl_X* button = FindToolbarButton(type.c_str()))
            button->UpdateToolButtonXML(child, m_Algorithm);
    }
}

void CStandardGUI_X::Update_Controls_List_SkinXML(const CXMLElement* element)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        ZCFixedString<63> name;
        if (child->GetName() != "cCONTROLLER" || !child->GetAttrib("Name", name))
            continue;
        // Controls are matched by their Name attribute, and a name unknown to this view is
        // skipped.
        if (cControl_X* control = GetControlPtrByName(name.c_str()))
            control->UpdateFromXML(child, m_Algorithm, m_ExecCallBack);
    }
}

bool CStandardGUI_X::IsSkinLoaded(const char* name) const
{
    // Uses find because indexing would insert an entry. A null name is looked up as the empty
    // string, and an entry holding 0 counts as not loaded.
    const auto it = m_LoadedSkins.find(name ? name : "");
    return it != m_LoadedSkins.end() && it->second == 1;
}

// The checks run in order of priority. Fewer than two skins always allows it, a selection
// rectangle forbids it, and an active toolbar button decides alone. Otherwise one willing selected
// control is enough, and an empty selection gives false.
bool CStandardGUI_X::CanExecuteImmediately()
{
    if (!HasSkins())
        return true;
    if (IsSelectRectGesture())
        return false;
    if (m_ActiveToolbarButton)
        return m_ActiveToolbarButton->CanExecuteImmediately();
    for (cControl_X* control : m_SelectedControls)
        if (control && control->CanExecuteImmediately())
            return true;
    return false;
}
