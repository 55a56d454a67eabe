// CStandardGUI_X: the GUI of one plug-in instance: built from the plug-in's GUI tree (controls, their
// order and tab ring, pictures, GUI flags), finished, shown in the host's view and disposed.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "foundation/resources/records/ZCResKey.h"
#include "framework/gui/drawables/CDrawable.h"
#include "framework/gui/host/ZCSystemBarListener.h"
#include "framework/gui/selection/CSelectableHome.h"
#include "framework/gui/skins/ZCSkinsData.h"
#include "framework/gui/touch/ZCTouchEventCorrelationAnalyzer.h"
#include "hosting/views/events/ZCEventData.h"
#include "framework/model/undo/ZUUndoAPI.h"
#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"
#include "framework/model/listeners/ZCAlgorithmListener.h"
#include "framework/model/types/ETranslateTextRetType.h"
#include "framework/model/types/ZTAlgorithmTypes.h"
#include "framework/model/undo/ZUUndoAPI.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
class ZCZXImagesVector;
namespace PVM
{
struct ZCAboutBoxInfo;
}
namespace XML
{
class CXMLElement;
}
namespace Utils
{
class ZCCursorClass;
}
} // namespace zxZefraV9_7
namespace zxOGL
{
namespace Draw
{
class ZCNonSharedTexturesMaster;
}
namespace Utils
{
class ZCDrawNode;
}
} // namespace zxOGL

class cALGORITHM;
class cControl_X;
class ZCParamRegistrationData;
struct ControllerAutomationInfoVer9;
struct sPresetData;
namespace ZPAPI_1
{
struct ZCTouchEventData;
struct ZCTouch;
} // namespace ZPAPI_1

class CStandardGUI_X : public ZCAlgorithmListener,
                       public ZCSystemBarListener,
                       public CSelectableHome,
                       public CDrawable,
                       public ZCAlgorithmGUIInterface
{
public:
    // GUI flags of the tree's "Flag_List".
    enum EGUIFlags : uint32_t
    {
        eNoSelectRect = 2,
        eNoAlwaysDraw = 4,
        eDropBaseImage = 8,
        eNoImages = 0x10
    };
    // Control-order flags: bit 0 is "IgnoreControlOrder".
    enum EControlOrderFlags : uint64_t
    {
        eIgnoreControlOrder = 1
    };
    // One tab-order entry: the control's name and construction id, and the ids of its neighbours
    // (previous horizontal, previous vertical, next horizontal, next vertical; 0 none).
    struct RectType
    {
        zxZefraV9_7::ZCFixedString<63> m_Name;
        unsigned long m_ID = 0;
        unsigned long m_PrevHoriz = 0;
        unsigned long m_PrevVert = 0;
        unsigned long m_NextHoriz = 0;
        unsigned long m_NextVert = 0;
    };
    typedef std::vector<cControl_X*> ZTControls;
    typedef std::vector<zxZefraV9_7::ZCZXImagesVector*> ZTImageSet;

    // The resource type and id of the GUI tree.
    static const char* const kGUIResType; // "GUIXML"
    static constexpr short kGUIResID = 1000;
    // The one version of the tree that is read.
    static const char* const kGUITreeVersion; // "4"

    CStandardGUI_X(zxZefraV9_7::ZTResContainerType& container,
                   zxOGL::Draw::ZCNonSharedTexturesMaster* textures);
    CStandardGUI_X(const CStandardGUI_X&) = delete;
    CStandardGUI_X& operator=(const CStandardGUI_X&) = delete;
    // Leaves the algorithm's listeners and makes it forget this GUI when Dispose did not.
    ~CStandardGUI_X() override;

    // Builds the GUI from the tree of the algorithm's resources; InitDefaultGUISelf's result.
    int InitDefaultGUI(cALGORITHM* algorithm);
    int InitDefaultGUIWithoutImages(cALGORITHM* algorithm);
    virtual int InitDefaultGUISelf(zxZefraV9_7::XML::CXMLElement& guiTree);
    virtual int FinishCreate();
    // Frees the controls, pictures and cursors, leaves the algorithm's listeners and makes the
    // algorithm forget this GUI.
    virtual void Dispose();
    virtual void ReleaseTextures();

    // The GUI tree: read (nothing unless its "version" is "4") and written.
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* root) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;
    virtual void ReadXML_PluginSpecific(const zxZefraV9_7::XML::CXMLElement*) {}
    // A control of the plug-in's own class, asked of the algorithm; null when it has none.
    virtual cControl_X* CreateSpecificControls(const zxZefraV9_7::ZCFixedStringBase& className);
    // A toolbar button of the type ("ToolButton" "type"): the toolbar factory's; null for none.
    virtual cControl_X* CreateToolbarButton(const zxZefraV9_7::ZCFixedStringBase& type);
    // Writes the tree to "<subtype>_<affiliation>_GUI.xml" (and the presets resource beside it) in the
    // diagnostics folder "dump_xmls", when that folder exists.
    void AutomaticTestingDump();

    // Appends the default control-surface page table of the GUI resource (unfiltered): "PTLayout"
    // "PageTable 1" with one "PageTable", page 1 "Master Bypass", then a page per automatable control
    // in resource order. The result of reading the resource.
    int WriteDefaultPageTablesToXML(zxZefraV9_7::XML::CXMLElement* element);
    // Appends "DiscCtrls": "Master Bypass" first (when the resource has controls), then a "CtrlID" per
    // automatable control (not "Dummy") whose automation record has states. The result of reading the
    // resource.
    int WriteDefaultPageTablesDiscCtrlsToXML(zxZefraV9_7::XML::CXMLElement* element);

    // The controls of the GUI resource read again without filtering (the caller deletes them).
    int ReadUnfilteredControls(ZTControls& controls);
    // Puts the controls into the order of the control-order list.
    void PrepareControlOrder();
    // Builds the tab ring from the tab-order lists.
    void PrepareTabOrder();

    // Controls.
    virtual unsigned long GetNumControllers() const { return m_Controls.size(); }
    cControl_X* GetControl(size_t index) const
    {
        return index < m_Controls.size() ? m_Controls[index] : nullptr;
    }
    const ZTControls& GetControls() const { return m_Controls; }
    const ZTControls& GetTemplateControls() const { return m_TemplateControls; }
    virtual int AddNewControl(cControl_X* control, bool rebuild);
    // -1 when the control is not in the list.
    virtual int DeleteControl(cControl_X* control, bool rebuild);
    int GetControlIndexByName(const char* name) const;
    ZTControls::const_iterator GetControlIterByName(const char* name) const;
    cControl_X* GetControlPtrByName(const char* name) const;
    cControl_X* GetTemplateControlPtrByName(const char* name) const;
    // -3515 when the index is out of range.
    virtual int GetNumRegisteredParamsForControl(unsigned index) const;
    // By control index; -19 when the index is out of range. The parameter index of the control's lead
    // registration (-19 too when the control has no such registration); the LED state the control's map
    // gives the value; the algorithm's state for a real-world value of the lead parameter (-19 without
    // a bound lead registration).
    int ControlLeadParamID(unsigned long index, unsigned long& param) const;
    int ControlLedStateFromMap(unsigned long index, int value, int& led) const;
    int ControlStateFromRealWorldValue(unsigned long index, double real, double& state) const;

    // Visitors over the controls in order (an empty function object throws std::bad_function_call):
    // all; those the predicate takes; those whose lead registration's parameter index it takes; every
    // registration whose parameter index it takes (also by that name); every registration of the
    // controls whose name it takes.
    typedef std::function<void(cControl_X*)> ZTControlFunc;
    typedef std::function<void(cControl_X*, ZCParamRegistrationData&)> ZTRegistrationFunc;
    void DoOnAllControls(const ZTControlFunc& fn);
    void DoOnSomeControls(const ZTControlFunc& fn, const std::function<bool(cControl_X*)>& pred);
    void DoOnSomeControlsByLeadParam(const ZTControlFunc& fn, const std::function<bool(unsigned long)>& pred);
    void DoOnSomeControlRegistrations(const ZTRegistrationFunc& fn,
                                      const std::function<bool(unsigned long)>& pred);
    void DoOnControlRegistrationsByParam(const ZTRegistrationFunc& fn,
                                         const std::function<bool(unsigned long)>& pred)
    {
        DoOnSomeControlRegistrations(fn, pred);
    }
    void DoOnControlRegistrationsByControlName(
        const ZTRegistrationFunc& fn, const std::function<bool(const zxZefraV9_7::ZCFixedStringBase&)>& pred);

    // Toolbar buttons, in tree order (owned), and the one the mouse or a touch holds (null none). A
    // button is a control whose GetToolbarClassName is its type ("Switch", "Copy" …).
    const ZTControls& GetToolbarButtons() const { return m_ToolbarButtons; }
    cControl_X* GetActiveToolbarButton() const { return m_ActiveToolbarButton; }
    void SetActiveToolbarButton(cControl_X* button) { m_ActiveToolbarButton = button; }
    // The first button of that class; the end for none.
    ZTControls::const_iterator GetToolBarControlIterByName(const char* buttonClass) const;
    // The first button of that class shows the text, or its text of the active setup's index; nothing
    // for a null class or no such button.
    virtual void NotifyToolbar_update(const char* buttonClass, const zxZefraV9_7::ZCFixedStringBase& text);
    virtual void NotifyToolbar_updateIndex(const char* buttonClass);

    // Undo: the instance's manager, made at the first activation and disposed with the GUI. RecordUndo
    // adds a snapshot of the active setup when events are pending.
    virtual void CreateUndoManager();
    virtual void RecordUndo(zxUndo::EInsertToStackType mode, uint32_t undoType);
    zxUndo::ZTUndoManagerType GetUndoManager() const { return m_UndoManager; }

    // Selection list.
    void BuildSelectableListSelf() override;
    void PrepereCurrSelectedList();
    bool IsMultipleControlsSelected() const { return m_SelectedControls.size() >= 2; }
    const ZTControls& GetSelectedControls() const { return m_SelectedControls; }

    // Drawing (the host's OpenGL context current, view coordinates). One pass: the base pictures, the
    // controls and the selection rectangle; in the default mode everything, with "NoAlwaysDraw" only
    // after a refresh. It first lets the run loop fire the plug-in's timers that are due.
    virtual void DoIdle();
    void DrawBasePicts(const zxZefraV9_7::ZURect<short>& rect);
    // Marks the rectangle for redrawing: the controls it concerns, unless the whole view is marked.
    void SetRefresh(const zxZefraV9_7::ZURect<short>& rect) override;
    using CDrawable::SetRefresh;
    // Marks the whole view and every control, then SetRefreshSelf.
    void SetRefreshInternal();
    virtual void SetRefreshSelf() {}
    // Marks every toolbar button for redrawing.
    void RefreshToolButtons();
    zxZefraV9_7::ZURect<short> GetRectToLimitDrawWithScissors() const;
    // An index not below the number of vectors selects vector 0.
    void SetCurrentBasePictVec(unsigned index);
    virtual void DrawSelectRect();
    virtual void EraseSelectRect();
    void SetSelectRect(const zxZefraV9_7::ZURect<short>& rect) { m_SelectRect = rect; }
    const zxZefraV9_7::ZURect<short>& GetDrawnSelectRect() const { return m_DrawnSelectRect; }
    const zxZefraV9_7::ZURect<short>& GetRefreshRect() const { return m_RefreshRect; }
    bool IsRefreshPending() const { return m_RefreshPending; }
    // Asks the host for an idle call now (selector 34).
    virtual int ForceDoIdle();
    // A rectangle other than the view's becomes the view's and is sent to the host (selector 52).
    virtual int ResizePluginView(const zxZefraV9_7::ZURect<short>& rect);

    // Window.
    virtual void ActivateWindow(void* view);
    virtual void DeactivateWindow();

    // Accessors.
    const zxZefraV9_7::ZefraComponentInfo& GetCD() const { return m_ComponentInfo; }
    cALGORITHM* GetAlgorithm() const { return m_Algorithm; }
    bool IsInitialised() const { return m_Initialised; }
    uint32_t GetGUIFlags() const { return m_GUIFlags; }
    uint64_t GetControlOrderFlags() const { return m_ControlOrderFlags; }
    void SetControlOrderFlag(const char* name, bool on);
    bool ImagesInUse() const { return !m_ImagesOff && (m_GUIFlags & eNoImages) == 0; }
    void SetViewRect(const zxZefraV9_7::ZURect<short>* rect);
    const zxZefraV9_7::ZURect<short>& GetViewRect() const { return GetDrawableRect(); }
    short GetAboutResID() const { return m_AboutResID; }
    short GetIconResID() const { return m_IconResID; }
    // The image set of the skin in force; null until a "Pict_List" was read.
    const ZTImageSet* GetCurrentImageSet() const { return m_CurrentImageSet; }
    unsigned GetCurrentBasePictVec() const { return m_CurrentBasePictVec; }
    const std::vector<zxZefraV9_7::ZCFixedString<63>>& GetControlOrderList() const { return m_ControlOrder; }
    zxZefraV9_7::ZCSkinsData& Skins() { return m_Skins; }
    zxOGL::Draw::ZCNonSharedTexturesMaster* GetTexturesMaster() const { return m_Textures; }
    zxZefraV9_7::Utils::ZCCursorClass* GetCursor(int which) const
    {
        return which >= 0 && which < 4 ? m_Cursors[which] : nullptr;
    }
    ZTExecCallBack GetExecCallBack() const { return m_ExecCallBack; }

    // ZCAlgorithmGUIInterface.
    bool DrawsImages() const override { return ImagesInUse(); }
    int MidiProcessControlChange(zxZefraV9_7::zxMIDI::ZefraMidiEvent& event, bool& consumed) override;
    int SaveControlsToPreset(CPresetInfo* preset) override;
    void ClearMidiControlsAttachment(CPresetInfo* preset) override;
    int LoadControlsFromPreset(CPresetInfo* preset, sPresetData* data, EPluginSetup setup) override;
    void RefreshWholeView() override { CDrawable::SetRefresh(); }
    void* GetPluginView() const override { return m_View; }
    // --- Link groups (CStandardGUI_XLinkGroups.cpp): the members' controls keep their first
    // registration and, while the group is active, are registered to every other member.
    void RebindLinkGroupControls(const std::vector<unsigned long>& members, bool active) override;
    // --- end.

    // --- Sub-view hooks, which the sub-view GUI fills in: nothing here. A path names a sub-view, its
    // first index among the top sub-views, each further one among the children of the previous one.
    typedef std::vector<unsigned long> ZTSubViewPath;
    virtual int PrepareControlsBatches() { return 0; }
    virtual void PrepareBatchesViews() {}
    virtual int ReplaceSubView(const ZTSubViewPath&, const ZTSubViewPath&) { return 0; }
    virtual int RemoveSubViewControls(const ZTSubViewPath&) { return 0; }
    virtual void RemoveSubViews() {}
    virtual void RemoveControlsBatches() {}
    virtual int AddSubViewControls(const ZTSubViewPath&) { return 0; }
    virtual cControl_X* GetSubViewControlPtr(unsigned long, unsigned long, const ZTSubViewPath&)
    {
        return nullptr;
    }
    virtual int GetSubViewLeadParamID(unsigned long, unsigned long, const ZTSubViewPath&, uint64_t&)
    {
        return -1;
    }
    // --- end of sub-view hooks.

protected:
    // Readers of the root's children.
    void ReadXML_PictList(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadXML_ViewRectList(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadXML_ControlOrderList(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadXML_TabOrderList(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadXML_Controls_List(const zxZefraV9_7::XML::CXMLElement* element, ZTControls& into);
    void ReadXML_Flag_List(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadXML_ToolBarControlList(const zxZefraV9_7::XML::CXMLElement* element);
    virtual void ReadXML_SubViewRect_List(const zxZefraV9_7::XML::CXMLElement*) {}
    virtual void ReadXML_Control_Template_Batch_List(const zxZefraV9_7::XML::CXMLElement*) {}
    // Writers.
    void WriteToXML_ViewRect_List(zxZefraV9_7::XML::CXMLElement* root) const;
    void WriteToXML_PictList(zxZefraV9_7::XML::CXMLElement* root) const;
    void WriteToXML_ControlOrderList(zxZefraV9_7::XML::CXMLElement* root) const;
    void WriteToXML_ToolbarList(zxZefraV9_7::XML::CXMLElement* root) const;
    void WriteToXML_ControlsList(zxZefraV9_7::XML::CXMLElement* root) const;
    // --- The control list as the sub-view GUI shows and hides its copies in it.
    ZTControls& ControlsRef() { return m_Controls; }

private:
    // The control made for a class name: the plug-in's own, then the toolkit's; null for none.
    cControl_X* MakeControl(const zxZefraV9_7::ZCFixedStringBase& className);
    void DeleteImageSets();
    // Leaves the algorithm: its listeners, and its GUI pointer when that is this GUI.
    void LeaveAlgorithm();
    // The exec callback with the algorithm's reference value; -1 without callback.
    int CallHost(int selector, void* first);

    zxOGL::Draw::ZCNonSharedTexturesMaster* m_Textures;
    zxZefraV9_7::RM::ZCResKey m_GUIResKey;
    ZTControls m_Controls;
    uint64_t m_ControlOrderFlags;
    ZTControls m_TemplateControls;
    zxZefraV9_7::Utils::ZCCursorClass* m_Cursors[4];
    ZTExecCallBack m_ExecCallBack;
    cALGORITHM* m_Algorithm;
    bool m_Initialised;
    bool m_Listening;
    uint32_t m_GUIFlags;
    bool m_ImagesOff;
    ZTControls m_SelectedControls;
    cControl_X* m_ActiveControl;
    short m_AboutResID;
    short m_IconResID;
    std::map<std::string, ZTImageSet*> m_ImageSets;
    ZTImageSet* m_CurrentImageSet;
    unsigned m_CurrentBasePictVec;
    zxZefraV9_7::ZefraComponentInfo m_ComponentInfo;
    void* m_View;
    std::vector<RectType> m_TabHoriz;
    std::vector<RectType> m_TabVert;
    std::vector<zxZefraV9_7::ZCFixedString<63>> m_ControlOrder;
    zxZefraV9_7::ZCSkinsData m_Skins;
    zxZefraV9_7::ZURect<short> m_RefreshRect;
    bool m_RefreshPending;
    zxZefraV9_7::ZURect<short> m_SelectRect;
    zxZefraV9_7::ZURect<short> m_DrawnSelectRect;
    ZTControls m_ToolbarButtons;
    cControl_X* m_ActiveToolbarButton;
    zxUndo::ZTUndoManagerType m_UndoManager;

    // ---- bar: setup titles, system bar, about box, help, icon and skins ----
public:
    // ZCAlgorithmListener: the modified marks (one bit per absolute setup) and the "Switch" button's
    // title: "Setup A" / "Setup B", or "A: " / "B: " and the setup's name, with "*" while modified.
    void PresetModified(EPluginSetup setup) override;
    void ActiveSetupChanged(EPluginSetup setup) override;
    void SetupTitleChanged(EPluginSetup setup) override;
    void SetupTitleChangedWithString(EPluginSetup setup, const zxZefraV9_7::ZCFixedStringBase& name) override;
    virtual void PresetModifiedReset(EPluginSetup setup);
    bool IsPresetModified(EPluginSetup setup) const;

    // ZCSystemBarListener: the toolbar's commands.
    void System_ExecuteAbout() override;
    void System_ExecuteCopy() override;
    void System_ExecuteHelp() override;
    void System_ExecuteLoadPreset(zxZefraV9_7::ZCPoint2D<short> where) override;
    void System_ExecuteSavePreset(zxZefraV9_7::ZCPoint2D<short> where) override;
    void System_ExecuteNextPrevPreset(bool next) override;
    void System_ExecutePluginSpecific(const zxZefraV9_7::ZCFixedStringBase& command) override;
    void System_ExecuteUndo(unsigned short steps) override;
    void System_ExecuteRedo(unsigned short steps) override;
    void System_ExecuteSwitch() override;
    void System_ExecuteRenameSetup() override;
    void System_ExecuteReset() override;
    // The result of the last command that has one (preset menus, help, about box); 0 before any.
    int GetLastSystemBarResult() const { return m_LastSystemBarResult; }

    // Opens "<bundle>/Contents/Resources/<plug-in name>.pdf"; a failure is shown in an alert, whose
    // result is the result.
    virtual int LaunchHelpFile();
    // The native path of the icon's picture (the about image's without an icon) as a cache file:
    // -3000 when neither exists, else the cache file's error state.
    virtual int GetPathToIconFile(zxZefraV9_7::ZCFixedStringBase& path);
    // What the about box shows: the picture, the title and seven lines.
    void GetAboutBoxInfo(zxZefraV9_7::PVM::ZCAboutBoxInfo& info);

    // Skins. UpdateSkin asks the host for the skin's view (selector 31 when the size stays, else 52);
    // SetSkin, called by the host, applies the skin asked for with its fathers, oldest first.
    bool HasSkins() const;
    virtual int SetSkin();
    virtual int UpdateSkin(const char* name);
    virtual void UpdateFromSkinXML(const zxZefraV9_7::XML::CXMLElement* skin);
    virtual void Update_Controls_List_SkinXML(const zxZefraV9_7::XML::CXMLElement* element);
    void UpdateXML_ToolBarControls_List(const zxZefraV9_7::XML::CXMLElement* element);
    bool IsSkinLoaded(const char* name) const;
    virtual bool CanExecuteImmediately();

private:
    EPluginSetup AbsoluteSetup(EPluginSetup setup) const;
    // The load, save or step commands' undo step ("Load Preset: " + the setup's name, a snapshot of
    // the presets manager's current preset) and marks.
    void RecordPresetUndoStep();
    int ExecutePresetMenu(bool load, const zxZefraV9_7::ZCPoint2D<short>& where);
    cControl_X* FindToolbarButton(const char* buttonClass) const;

    uint32_t m_ModifiedBits = 0;
    std::map<std::string, int> m_LoadedSkins;
    int m_LastSystemBarResult = 0;
    // ---- end bar ----

public:
    // ---- input: mouse, wheel, keys, text entry, touch and the host-facing operations ----
    typedef zxZefraV9_7::PVM::ZCEventData ZTEvent;
    typedef ZPAPI_1::BUFFER_HEADER BUFFER_HEADER;
    typedef zxZefraV9_7::ZURect<double> ZTLimits;

    // One active touch: the controls it took hold of, in hit order, and its last point.
    struct CTrackTouch
    {
        std::vector<cControl_X*> m_Controls;
        zxZefraV9_7::ZCPoint2D<short> m_LastPoint;
    };

    // Mouse events from the host; each answers 0. While a touch is active they do nothing.
    virtual int DoMouseDown(ZTEvent* event);
    virtual int DoMouseMove(ZTEvent* event);
    virtual int DoMouseUp(ZTEvent* event);
    virtual int DoMouseWheel(ZTEvent* event);
    virtual void ModifyControlsOnMouseDown(ZTEvent* event, bool& hideCursor);
    virtual void ModifyControlsOnMouseDrag(ZTEvent* event);
    virtual void ModifyControlsOnMouseDraw(ZTEvent* event);
    virtual void ModifyControlsOnMouseHover(ZTEvent* event);
    virtual void ModifyControlsOnMouseUp(ZTEvent* event);
    virtual void ModifyControlsOnMouseWheel(ZTEvent* event);
    virtual void ModifyToolBarControlsOnMouseDown(ZTEvent* event, bool& hideCursor);
    virtual void ModifyToolBarControlsOnMouseUp(ZTEvent* event);
    virtual void UpdateSelectRect(ZTEvent* event);
    virtual bool CustomDisplayMidiMenu(ZTEvent*) { return false; }
    // The first enabled, selectable and automatable control under the point (any enabled selectable
    // one when none under it is automatable); -1 for none.
    virtual int InsideWhichControl(const zxZefraV9_7::ZCPoint2D<short>& point);
    virtual bool IsToolbarControlUnderPoint(const zxZefraV9_7::ZCPoint2D<short>& point);
    bool IsToolbarButtonUnderMouse(ZTEvent* event, zxZefraV9_7::ZCFixedStringBase& name);
    void CreateClickedList(ZTSelectableVec& list, const zxZefraV9_7::ZCPoint2D<short>& point, ZTEvent* event);
    void UpdateControlsSelectionToSelectionRect(const zxZefraV9_7::ZURect<short>& rect, ZTEvent* event);
    void ShowAndCenterCursor();
    // The mouse delta from the last point: h to the right, v upwards.
    zxZefraV9_7::ZCPoint2D<double> MouseDelta_Calculate(ZTEvent* event) const;
    void MouseDelta_RestrictToAxis(zxZefraV9_7::ZCPoint2D<double>& delta, bool on);
    void MouseDelta_ActiveControlChangeResolution(zxZefraV9_7::ZCPoint2D<double>& delta);
    double MouseDelta_ActiveControlChangeResolutionFromPixelsToParams(double d, double& remainder,
                                                                      uint64_t index);
    void MouseDelta_GetActiveControlParamDeltas();
    bool GetControlsDefaultHideMouse() const;
    static void LimitsRect_Reset(ZTLimits& rect);
    static void LimitsRect_Update(zxZefraV9_7::ZCPoint2D<double>& delta, ZTLimits& rect);
    void LimitsRectMouseWheel(ZTEvent* event, const zxZefraV9_7::ZCPoint2D<double>& delta, bool hasH,
                              bool hasV, zxZefraV9_7::ZCPoint2D<double>& cut);
    cControl_X* FindUpdatedControlForDraw(ZTEvent* event, unsigned long param, bool horizontal);
    BUFFER_HEADER* InterpolateSkippedControlsForDraw(ZTEvent* event, unsigned long param, bool horizontal);
    virtual void AddUndoEventForSaveableSelectedControllers();
    // The axis locks shared by every GUI of the process: horizontal part, vertical part.
    static bool& AxisLockHorizontal();
    static bool& AxisLockVertical();

    // Keys, text entry and touch.
    virtual bool DoKey(ZTEvent* event, bool& handled);
    virtual void ModifyControlsOnKey(ZTEvent* event, bool& handled);
    virtual BUFFER_HEADER* ModifyControlsOnKeySelf(ZTEvent*, bool&) { return nullptr; }
    bool TrackTextInput(ZTEvent* event, bool startWithValue);
    virtual void SetIsDirectText(bool on) { m_DirectText = on; }
    virtual int DoTouch(ZPAPI_1::ZCTouchEventData* touches, bool& handled);
    virtual int DoTouch_Self(ZTEvent*) { return 0; }
    virtual void ModifyToolBarControlsOnTouchDown(ZTEvent* event, ZPAPI_1::ZCTouch& touch, bool& hideCursor);
    virtual void ModifyToolBarControlsOnTouchUp(ZTEvent* event, ZPAPI_1::ZCTouch& touch);
    // Opens the help document; the system bar's.
    virtual void LaunchHelpFileFromKey() {}
    const std::map<int, CTrackTouch>& GetActiveTouches() const { return m_ActiveTouches; }
    bool IsTextBoxOpen() const { return m_TextBoxOpen; }
    bool IsTextEntryPending() const { return m_TextEntryPending; }
    bool IsCursorHidden() const { return m_CursorHidden; }
    // The gesture keeps the mouse until it is released: the active control gets the mouse up wherever
    // that happens (without it, a release outside the control ends the gesture without one). Cleared
    // at mouse up.
    void SetCaptureMouseEvent() { m_MouseCaptured = true; }
    bool IsMouseCaptured() const { return m_MouseCaptured; }
    // Wheel steps reach the controls as the host sends them: nothing is accelerated here.
    void AccelerateMouseWheel(ZTEvent*) {}
    bool IsSelectRectGesture() const { return m_SelectRectGesture; }
    cControl_X* GetActiveControl() const { return m_ActiveControl; }
    const zxZefraV9_7::ZCPoint2D<short>& GetLastMousePoint() const { return m_LastMousePoint; }
    const ZTLimits& GetLimits(bool option) const { return m_Limits[option ? 1 : 0]; }
    ZTEvent& TouchEventRecord() { return m_TouchEvent; }
    // The clock of the double-touch analysis (tests give their own).
    void SetTouchClock(zxZefraV9_7::ZCTouchEventCorrelationAnalyzer::ZTClock clock, void* context)
    {
        m_TouchAnalyzer = zxZefraV9_7::ZCTouchEventCorrelationAnalyzer(clock, context);
    }

    // The draw-instruction tree, view rectangle and operations by control index (-5016 for an index
    // out of range).
    virtual void GetViewRect(zxZefraV9_7::ZURect<short>* rect) const;
    // The root becomes the view (the plug-in's name, the view's size) with a "BasePict" child per base
    // picture that has a resource, then the toolbar buttons and the controls that are drawn (child
    // controls draw within their fathers); 0.
    int GetDrawInstructions(zxOGL::Utils::ZCDrawNode& root);
    int GetControlDrawInstructions(unsigned long index, zxOGL::Utils::ZCDrawNode& node);
    // As GetControlDrawInstructions, without the direct children that carry no vertices.
    int GetGraphDrawInstructions(unsigned long index, zxOGL::Utils::ZCDrawNode& node);
    virtual int GetControlAutomationInfo(ControllerAutomationInfoVer9* info);
    virtual int SetControllerValue(unsigned index, double value);
    virtual int TranslateController(unsigned index, double value, zxZefraV9_7::ZCFixedStringBase& text);
    virtual int SetControllerValueFromText(unsigned index, const zxZefraV9_7::ZCFixedStringBase& text,
                                           ETranslateTextRetType& result);
    virtual int SetAutomationRefCons(unsigned index, long first, long second);
    virtual int SetControlHighlightInfo(unsigned index, bool selected, bool highlight);
    virtual void GetControlNameOfLength(unsigned index, int length, char* buffer) const;
    virtual int GetSelectedController() const;
    virtual int GetNumSelectedControllers() const;
    int SelectControl(unsigned index);

    // MIDI. A control counts as attachable only while its lead registration exists.
    int MidiProcessControlChange(zxZefraV9_7::zxMIDI::ZefraMidiEvent& event);
    int GetMIDIEventControls(const zxZefraV9_7::zxMIDI::ZefraMidiEvent& event, std::vector<unsigned>& indexes,
                             double& value, bool& toggle);
    int AttachMIDIToLearnMode(unsigned eventType, int number, int index);
    int IsInMIDILearnMode() const;
    void ClearMidiControlsAttachment();
    int SaveControlsToPreset(sPresetData& data, EPluginSetup from, EPluginSetup to);
    int LoadControlsFromPreset(const sPresetData* data, EPluginSetup from, EPluginSetup to);

    // Coefficient buffers: executes then frees the chain (selectors 0 and 4) and sets it to null; the
    // answer to the free. Joins two chains (selector 3); when the host refuses, both are freed and
    // the answer is null.
    int ExecuteAndDisposeBuffer(BUFFER_HEADER** chain);
    BUFFER_HEADER* ChainBuffers(BUFFER_HEADER* first, BUFFER_HEADER* second);
    // The join through that callback and reference, with the same rules (first alone without one).
    static BUFFER_HEADER* ChainThroughHost(ZTExecCallBack callback, long refCon, BUFFER_HEADER* first,
                                           BUFFER_HEADER* second);

protected:
    // The toolbar buttons and the undo manager as the input code sees them.
    const ZTControls& InputToolbarButtons() const;
    zxUndo::ZTUndoManagerType InputUndoManager() const;
    // View and global coordinates (the same without a view manager).
    zxZefraV9_7::ZCPoint2D<short> ToGlobal(const zxZefraV9_7::ZCPoint2D<short>& local) const;
    zxZefraV9_7::ZCPoint2D<short> ToLocal(const zxZefraV9_7::ZCPoint2D<short>& global) const;
    // The control that leads a MIDI gesture: attachable, lead registration bound.
    static bool IsMIDIAttachable(const cControl_X* control);
    // The event's number n and value v as the MIDI rules take them.
    static bool MIDIEventNumberAndValue(const zxZefraV9_7::zxMIDI::ZefraMidiEvent& event, int& number,
                                        double& value);
    // Step 4's value for a discrete lead parameter: false when the control is skipped.
    bool MIDIDiscreteValue(const zxZefraV9_7::zxMIDI::ZefraMidiEvent& event, unsigned long param, int number,
                           double& value) const;
    void ReleaseTouchControls(ZTEvent* event, CTrackTouch& track, const zxZefraV9_7::ZCPoint2D<short>& p,
                              ZPAPI_1::ZCTouch& touch, BUFFER_HEADER*& chain);

private:
    zxZefraV9_7::ZCPoint2D<short> m_LastMousePoint;
    zxZefraV9_7::ZCPoint2D<short> m_MouseDownPoint;
    uint64_t m_HorizRegIndex = 0;
    uint64_t m_VertRegIndex = 0;
    double m_RemainderH = 0;
    double m_RemainderV = 0;
    ZTLimits m_Limits[2];
    std::vector<zxZefraV9_7::ZURect<short>> m_Screens;
    std::vector<zxZefraV9_7::ZCPoint2D<short>> m_ScreenCentres;
    int m_DragScreen = -1;
    bool m_CursorHidden = false;
    bool m_MouseCaptured = false;
    bool m_SelectRectGesture = false;
    bool m_TextEntryPending = false;
    bool m_TextBoxOpen = false;
    bool m_DirectText = false;
    std::map<int, CTrackTouch> m_ActiveTouches;
    int m_RectSelectionLevel = 0;
    zxZefraV9_7::ZCTouchEventCorrelationAnalyzer m_TouchAnalyzer;
    ZTEvent m_TouchEvent;
    // The controls marked hovered (compared, never followed).
    std::vector<cControl_X*> m_Hovered;
    // ---- end input ----
};
