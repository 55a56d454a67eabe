// cControl_X: the base of every control of the standard plug-in GUI: its place in the selection ring,
// its rectangle and refresh marks, its name, class, flags and tab neighbours, and the content of its
// "cCONTROLLER" element in the GUI tree.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "framework/gui/controls/ZCParamRegistrationData.h"
#include "framework/gui/controls/ZUControlFlags.h"
#include "framework/gui/drawables/CDrawable.h"
#include "framework/gui/drawables/ZCMouseHover.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/gui/selection/CSelectable.h"
#include "framework/model/interfaces/ZCParamControllerInterface.h"
#include "framework/model/types/ZTAlgorithmTypes.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
namespace PVM
{
class ZCEventData;
}
} // namespace zxZefraV9_7
struct ControllerAutomationInfoVer9;

namespace zxOGL
{
namespace Utils
{
class ZCDrawNode;
}
} // namespace zxOGL

class cALGORITHM;
class CStandardGUI_X;

class cControl_X : public CSelectable,
                   public CDrawable,
                   public ZCMouseHover,
                   public ZCParamControllerInterface
{
public:
    // Tab neighbours, in the order the GUI fills them.
    enum ETabNeighbor
    {
        eTabPrevHoriz = 0,
        eTabPrevVert = 1,
        eTabNextHoriz = 2,
        eTabNextVert = 3
    };

    // A control of the GUI; its images load from the GUI's container.
    explicit cControl_X(CStandardGUI_X* gui);
    cControl_X(const cControl_X& other);
    cControl_X& operator=(const cControl_X&) = delete;
    ~cControl_X() override;

    // A copy of the same class, owned by the caller.
    virtual cControl_X* Clone() const = 0;

    // Completes the control once every control of the GUI exists; FinishCreateSelf's result.
    virtual int FinishCreate();
    virtual int FinishCreateSelf() { return 0; }

    // Selection states: the slots of the selection images.
    enum ESelectionState
    {
        eSelIdle = 0,
        eSelAutomated = 1,
        eSelSelected = 2,
        eSelActive = 3,
        eSelDisabled = 4,
        eNumSelectionStates = 5
    };

    // Drawing (view coordinates, the host's context current). DrawSelf draws the selection image
    // below the parameters' data, or above with "DrawSelectionAboveControl"; ClearRefresh's result.
    virtual int DrawSelf();
    virtual void DrawSelectionBitmap();
    // Fills the rectangle in the colour of the selection level and outlines it in black.
    virtual void DrawDefaultSelectionLevel(const zxZefraV9_7::ZURect<short>& rect);
    virtual zxZefraV9_7::ZURect<short> GetSelectionBitmapRect() const { return GetDrawableRect(); }
    // The registrations' images, texts and graphs.
    void DrawParamsData();
    // Draw instructions, in the order DrawSelf draws: the node becomes the control (its name, position
    // and size) with a "SelectionBitmap" child and per registration "ImageWin", "ValueWin", "UnitsWin"
    // and "LabelWin" children. Each returns 0.
    virtual int GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node);
    virtual int GetDrawInstructionsParamsData(zxOGL::Utils::ZCDrawNode& node);
    virtual int GetDrawInstructionsDrawSelectionBitmap(zxOGL::Utils::ZCDrawNode& node);
    // The "Disabled" image while disabled, else that of the selection level ("Automated" at level 0
    // with the automated highlight); null for none.
    zxZefraV9_7::CZXImageDisplayer* GetSelectionBitmap() const;
    void SetAutomatedHighlight(bool on) { m_AutomatedHighlight = on; }

    // Refresh: the control and its dependents.
    // Also marked when a registration's value or label window or its parameter's graph is.
    bool NeedRefresh() const override;
    void SetRefresh() override;
    void SetRefresh(const zxZefraV9_7::ZURect<short>& rect) override;

    // Parameter changes through the controller lists (registration indices): the texts refreshed and
    // the control (or its father) marked; the disabled mode followed unless "IgnoreDisableMode".
    void UpdatePointer(unsigned long registration) override;
    virtual void UpdatePointerSelf(unsigned long) {}
    void UpdateDisabledMode(unsigned long registration) override;
    // Value and touch notifications of the parameters: see the input block below.

    // Registrations (0 on success, -1 refused with nothing changed). A registration's index is the
    // one its parameter's controller list holds; the lists follow every change.
    int Register(ZCParamRegistrationData& registration, ZTExecCallBack callback);
    int AddParamArrayRegData(ZCParamRegistrationData& registration, ZTExecCallBack callback);
    int RegisterFromParamArrayRegData(const zxZefraV9_7::ZCFixedString<127>& arrayName,
                                      unsigned long index) override;
    void ChgRegister(cALGORITHM* algorithm, unsigned long oldParam, unsigned long newParam, short add);
    void UnRegister(unsigned long registration);
    void UnRegisterAllAndClearTextures();
    bool AreRegisterdParamsSavable() const;
    const std::vector<ZCParamRegistrationData>& GetRegistrations() const { return m_Registrations; }
    std::vector<ZCParamRegistrationData>& GetRegistrationsRef() { return m_Registrations; }
    // The registration that stands for the control towards the host; null without registrations.
    uint64_t GetLeadRegistrationIndex() const { return m_LeadRegistration; }
    void SetLeadRegistrationIndex(uint64_t index) { m_LeadRegistration = index; }
    ZCParamRegistrationData* GetLeadRegistration();
    // The lead registration's parameter index; -1 without one.
    long GetLeadParamIndex() const override;
    bool HasHoverText() const { return m_HoverTextPresent; }
    // --- The registrations as the algorithm's sub-view binding reads them (link groups, arrays).
    unsigned long GetNumParamRegistrations() const override
    {
        return static_cast<unsigned long>(m_Registrations.size());
    }
    const char* GetParamRegistrationArrayName(unsigned long i) const override
    {
        return i < m_Registrations.size() ? m_Registrations[i].GetParamArrayName().c_str() : "";
    }
    unsigned long GetParamRegistrationParam(unsigned long i) const override
    {
        return i < m_Registrations.size() && m_Registrations[i].IsBound()
                   ? m_Registrations[i].GetRegisteredParam()
                   : ZCParamRegistrationData::kUnbound;
    }
    // --- end.

    // Disabled mode: the selection range shrinks to 0; "HideWhenDisabled" hides the control.
    virtual void SetDisabled();
    virtual void ClearDisabled();

    // Geometry.
    virtual void Move(int left, int top);
    virtual void Resize(int width, int height);
    virtual zxZefraV9_7::ZURect<short> GetBounds() const { return GetDrawableRect(); }
    virtual zxZefraV9_7::ZURect<short> GetMovementRect() const { return GetBounds(); }
    zxZefraV9_7::ZCPoint2D<short> CalcRelativeClickPoint(const zxZefraV9_7::ZCPoint2D<short>& point) const;

    // Hit tests: the rectangle, narrowed by the alpha-selection image (and the scale-marks mask with
    // "JumpToScaleMarks") when it is loaded.
    virtual bool IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const;
    virtual bool DoYouIntersectSelf(const zxZefraV9_7::ZURect<short>& rect, const void* event) const;
    bool IsPointInside(const zxZefraV9_7::ZCPoint2D<short>& point, const void* event) const
    {
        return IsPointInsideSelf(point, event);
    }
    bool DoYouIntersect(const zxZefraV9_7::ZURect<short>& rect, const void* event) const
    {
        return DoYouIntersectSelf(rect, event);
    }
    bool IsInside(const zxZefraV9_7::ZCPoint2D<short>& point) const;
    bool IsSectRect(const zxZefraV9_7::ZURect<short>& rect) const;
    // Whether the selection rectangle covers an opaque pixel of the alpha image within the area (the
    // control's rectangle for null); the pixel found is kept and tried first next time.
    bool AnalyzeIfSelectRectTouchesAlphaSelection(const zxZefraV9_7::ZURect<short>& rect,
                                                  const zxZefraV9_7::ZURect<short>* area) const;
    bool IsPointInsideMovementRect(const zxZefraV9_7::ZCPoint2D<short>& point) const;

    // Images.
    void ReadFromXMLBitmapList(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadFromXMLSelectionImageList(const zxZefraV9_7::XML::CXMLElement* element);
    // The same into another five-slot list (a slider's slit); each slot keeps the first image of its state.
    void ReadFromXMLSelectionImageList(const zxZefraV9_7::XML::CXMLElement* element,
                                       zxZefraV9_7::ZCZXImagesVector& list);
    // A "Selection" element into the image list, with an "Image" (an "Animation" for a sequence) of the
    // state's "Type" per filled, valid slot; appended only when it gets one.
    void WriteToXMLSelectionImageList(zxZefraV9_7::XML::CXMLElement* imageList) const;
    // The "Type" attribute as a selection state; -1 for none.
    static int GetSelectionIndexByXMLType(const zxZefraV9_7::XML::CXMLElement* element);
    const zxZefraV9_7::ZCZXImagesVector& GetBackgroundImages() const { return m_BackgroundImages; }
    const zxZefraV9_7::ZCZXImagesVector& GetForegroundImages() const { return m_ForegroundImages; }
    const zxZefraV9_7::ZCZXImagesVector& GetSelectionImages() const { return m_SelectionImages; }
    // The same lists for the classes that pick or replace their pictures (meters, sliders, knobs).
    zxZefraV9_7::ZCZXImagesVector& BackgroundImagesRef() { return m_BackgroundImages; }
    zxZefraV9_7::ZCZXImagesVector& ForegroundImagesRef() { return m_ForegroundImages; }
    zxZefraV9_7::ZCZXImagesVector& SelectionImagesRef() { return m_SelectionImages; }
    const zxZefraV9_7::CZXImage& GetAlphaSelectionImage() const { return m_AlphaSelection; }
    const zxZefraV9_7::CZXImage& GetScaleMarksMask() const { return m_ScaleMarksMask; }

    // The content of a "cCONTROLLER" element; notTemplate is false for a template control. The
    // one-argument forms of the XML interface stay visible beside them.
    using CXMLable::ReadFromXML;
    using CXMLable::WriteToXML;
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm,
                     ZTExecCallBack callback, bool notTemplate);
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const;
    virtual void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) {}
    virtual void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) const {}
    void ReadFromXMLFlags(const zxZefraV9_7::XML::CXMLElement* element);
    void ReadFromXMLControlSurfaceDisplay(const zxZefraV9_7::XML::CXMLElement* element);
    // The "Param" children of a "ParameterList"; notTemplate false keeps them out of the controller lists.
    void ReadFromXMLParameterList(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm,
                                  bool notTemplate);
    // The attributes of one "Param": "ParamArray", "UpdateGraphics" and "LeadParam", each true only for
    // the text "true", and "Name" (cut to 127 characters; empty without it).
    static void ReadFromXMLParameterList_Attributes(const zxZefraV9_7::XML::CXMLElement* param, bool& isArray,
                                                    bool& updateGraphics, bool& lead,
                                                    zxZefraV9_7::ZCFixedString<127>& name);
    // A skin's "ParameterList": the registrations of each named parameter (an unknown name: the array
    // registrations not bound yet) take the element's windows and image list.
    void UpdateFromXMLParameterList(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm);

    // Toolbar buttons, which the GUI keeps in its toolbar list through this base: the button's class
    // name ("Switch", "Copy" …; empty for every other control), its "ToolButton" element read, read
    // again for a skin and written (appended to the "ToolBarControl_List" parent), and the texts the GUI
    // gives it. Nothing here.
    virtual const char* GetToolbarClassName() const { return ""; }
    virtual void ReadToolButtonXML(const zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) {}
    virtual void UpdateToolButtonXML(const zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) {}
    virtual void WriteToolButtonXML(zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) const {}
    virtual void UpdateToolButtonText(const zxZefraV9_7::ZCFixedStringBase&) {}
    virtual void UpdateToolButtonTextIndex(int) {}

    // Flags: a name outside the table changes nothing; "Hidden" hides or shows the control at once.
    void SetControlFlag(const char* name, bool on);
    bool GetControlFlag(EControlFlags flag) const;
    bool CanAttachToMIDI() const { return GetControlFlag(eCanAttachToMIDI); }

    const zxZefraV9_7::ZCFixedString<63>& GetNamePtr() const { return m_Name; }
    // --- The name a sub-view gives each copy of a template control.
    void SetName(const zxZefraV9_7::ZCFixedStringBase& name) { m_Name = name; }
    const zxZefraV9_7::ZCFixedString<31>& GetControlClass() const { return m_ControlClass; }
    uint64_t GetConstructionID() const { return m_ConstructionID; }
    void SetConstructionID(uint64_t id) { m_ConstructionID = id; }
    bool IsDisabled() const { return m_Disabled; }
    int32_t GetDirection() const { return m_Direction; }
    // ---- bar: buttons and skins ----
    void SetDirection(int32_t direction) { m_Direction = direction; }
    // A skin's control element applied to this control: its rectangle, images, registrations' skin
    // data, flags and class element, then FinishCreateSelf.
    void UpdateFromXML(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm,
                       ZTExecCallBack callback);
    virtual void UpdateFromXMLSelf(const zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) {}
    void UpdateFromXMLBitmapList(const zxZefraV9_7::XML::CXMLElement* element);
    void UpdateFromXMLFlags(const zxZefraV9_7::XML::CXMLElement* element) { ReadFromXMLFlags(element); }
    // ---- end bar ----
    uint32_t GetMaxSelection() const { return m_MaxSelection; }
    int32_t GetControlSurfaceDisplay() const { return m_ControlSurfaceDisplay; }
    // The LED code stored for the value; -1 when the map has none.
    int GetLedValueFromMap(int value) const;
    // At most length characters of the name into out, and a NUL at out[length]; nothing but the NUL
    // for a length of 256 or more.
    void GetControlNameOfLength(int length, char* out) const;
    const zxZefraV9_7::ZCFixedString<127>& GetAcceptableCharactersForTextEntry() const
    {
        return m_AcceptableCharacters;
    }

    uint32_t GetTabNeighborID(ETabNeighbor which) const { return m_TabNeighbors[which]; }
    void SetTabNeighborID(ETabNeighbor which, uint32_t id) { m_TabNeighbors[which] = id; }

    const std::vector<cControl_X*>& GetDependents() const { return m_Dependents; }
    cControl_X* GetFather() const { return m_Father; }
    // A container that draws its dependents itself becomes their father.
    void SetFather(cControl_X* father) { m_Father = father; }
    const zxZefraV9_7::ZCFixedString<63>& GetFatherName() const { return m_FatherName; }
    CStandardGUI_X* GetGUI() const { return m_GUI; }
    ZTExecCallBack GetExecCallBack() const { return m_ExecCallBack; }
    const zxZefraV9_7::ZURect<short>& GetGeneralRect1() const { return m_GeneralRect1; }
    const zxZefraV9_7::ZURect<short>& GetGeneralRect2() const { return m_GeneralRect2; }

protected:
    void SetSelectionSelf() override;
    // Whether the image has its picture in memory.
    static bool IsLoaded(const zxZefraV9_7::CZXImage& image) { return image.GetPicture() != nullptr; }

    // The characters the inline text box takes for this control (cut to 127).
    void SetAcceptableCharactersForTextEntry(const char* characters) { m_AcceptableCharacters = characters; }

    zxZefraV9_7::ZCFixedString<63> m_Name;
    zxZefraV9_7::ZCFixedString<31> m_ControlClass;

private:
    // Adds or removes this control in the registration's parameter's controller list.
    void AttachController(const ZCParamRegistrationData& registration, unsigned long index);
    void DetachController(const ZCParamRegistrationData& registration, unsigned long index);
    void AfterBinding(ZCParamRegistrationData& registration);
    void WriteToXMLParameterList(zxZefraV9_7::XML::CXMLElement* element) const;

    std::vector<ZCParamRegistrationData> m_Registrations;
    uint64_t m_LeadRegistration;
    bool m_HoverTextPresent;
    uint32_t m_TabNeighbors[4];
    uint32_t m_MaxSelection;
    std::vector<cControl_X*> m_Dependents;
    std::vector<zxZefraV9_7::ZCFixedString<31>> m_DependentNames;
    zxZefraV9_7::ZCFixedString<63> m_FatherName;
    cControl_X* m_Father;
    bool m_Disabled;
    bool m_AutomatedHighlight;
    zxZefraV9_7::ZCZXImagesVector m_BackgroundImages;
    zxZefraV9_7::ZCZXImagesVector m_ForegroundImages;
    zxZefraV9_7::ZCZXImagesVector m_SelectionImages;
    zxZefraV9_7::CZXImage m_AlphaSelection;
    zxZefraV9_7::CZXImage m_ScaleMarksMask;
    mutable zxZefraV9_7::ZCPoint2D<short> m_AlphaHitPoint;
    uint64_t m_ConstructionID;
    uint64_t m_Flags;
    int32_t m_Direction;
    int32_t m_ControlSurfaceDisplay;
    std::map<int32_t, int32_t> m_LedMap;
    zxZefraV9_7::ZCFixedString<127> m_AcceptableCharacters;
    CStandardGUI_X* m_GUI;
    ZTExecCallBack m_ExecCallBack;
    zxZefraV9_7::ZURect<short> m_GeneralRect1;
    zxZefraV9_7::ZURect<short> m_GeneralRect2;

public:
    // ---- input: mouse, keys, text entry, host automation, controller values, MIDI attachment ----
    // Every input operation answers the chain of coefficient buffers its parameter changes produced
    // (null when nothing changed); the GUI sends and frees it.
    typedef cALGORITHM::BUFFER_HEADER BUFFER_HEADER;
    typedef zxZefraV9_7::PVM::ZCEventData ZTEvent;

    virtual BUFFER_HEADER* MouseOver(ZTEvent* event, bool inside, bool pointer);
    virtual BUFFER_HEADER* MouseOverSelf(ZTEvent*, bool, bool) { return nullptr; }
    virtual void ChangeCursor(ZTEvent* event, bool inside, bool pointer);
    virtual BUFFER_HEADER* MouseDown(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits, bool& handled);
    // Widens the limits by the registrations' current states.
    virtual BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                         bool& hideCursor);
    virtual BUFFER_HEADER* MouseDrag(ZTEvent* event, double dh, double dv,
                                     zxZefraV9_7::ZURect<double>* limits);
    virtual BUFFER_HEADER* MouseDragSelf(ZTEvent*, double, double, zxZefraV9_7::ZURect<double>*)
    {
        return nullptr;
    }
    virtual BUFFER_HEADER* MouseUp(ZTEvent* event);
    virtual BUFFER_HEADER* MouseUpSelf(ZTEvent*) { return nullptr; }
    virtual BUFFER_HEADER* MouseWheel(ZTEvent* event, double dh, double dv,
                                      zxZefraV9_7::ZURect<double>* limits);
    virtual BUFFER_HEADER* MouseWheelSelf(ZTEvent*, double, double, zxZefraV9_7::ZURect<double>*)
    {
        return nullptr;
    }
    // The values are absolute states.
    virtual BUFFER_HEADER* MouseDraw(ZTEvent* event, double h, double v, zxZefraV9_7::ZURect<double>* limits);
    virtual BUFFER_HEADER* MouseDrawSelf(ZTEvent*, double, double, zxZefraV9_7::ZURect<double>*)
    {
        return nullptr;
    }
    // Arrow keys; touches but does not release (the GUI calls Release after it).
    virtual BUFFER_HEADER* Key(ZTEvent* event, bool& handled);
    virtual BUFFER_HEADER* KeySelf(ZTEvent*, bool&) { return nullptr; }
    // The touch-drag delta between two points: each axis times min(|d|, 4), upwards positive.
    virtual void GetDelta(const zxZefraV9_7::ZCPoint2D<short>& current,
                          const zxZefraV9_7::ZCPoint2D<short>& previous, double& dh, double& dv) const;
    virtual void ResetHoldPoint() {}
    // The MIDI context menu (learn, cancel, clear) in the GUI's view.
    virtual void DoControlPopupMenuSelf(ZTEvent* event);
    bool NeedToResetParam(const bool* modifiers, const ZCParamRegistrationData& registration) const;
    BUFFER_HEADER* offsetParamIter(std::vector<ZCParamRegistrationData>::iterator registration, double steps);
    // Where the GUI puts the cursor back after a drag with the cursor hidden: the mouse-down point.
    virtual zxZefraV9_7::ZCPoint2D<short> GetCursorPosOnRelease() const { return m_MouseDownPoint; }
    const zxZefraV9_7::ZCPoint2D<short>& GetMouseDownPoint() const { return m_MouseDownPoint; }

    // Text entry.
    virtual bool CanEnterText() const;
    virtual bool CanExecuteImmediately() const { return CanEnterText(); }
    // The first registration with a value window; the lead index when none has one.
    uint64_t WhichParamIndexCanEnterText() const;
    virtual bool GetValueWinText(zxZefraV9_7::ZCFixedStringBase& text) const;
    zxZefraV9_7::ZURect<short> GetValueRect() const;
    virtual void GetValueRectSelf(zxZefraV9_7::ZURect<short>&) const {}
    BUFFER_HEADER* EnterText(const zxZefraV9_7::ZCFixedStringBase& text, ETranslateTextRetType& result);
    virtual BUFFER_HEADER* EnterTextSelf(const zxZefraV9_7::ZCFixedStringBase& text,
                                         ETranslateTextRetType& result);

    // Host automation. Touch and Release reach every registration but the "DisplayOnly" ones.
    void Touch();
    void Release();
    // Messages 17 (touch), 16 (value) and 18 (release) to the host for the lead parameter, while the
    // host automates the control (first reference not 0).
    void NotifySetControlValue(unsigned long param, double value) override;
    void NotifyTouch(unsigned long param) override;
    void NotifyRelease(unsigned long param) override;
    bool IsTouched() const { return m_Touched; }
    void SetAutomationRefCons(long first, long second);
    long GetAutomationRef1() const { return m_AutomationRef1; }
    long GetAutomationRef2() const { return m_AutomationRef2; }
    void SetControlHighlightInfo(bool selected, bool highlight);
    // -5017 for a version other than 9; -1 when the lead registration has no valid parameter.
    virtual int GetControlAutomationInfo(ControllerAutomationInfoVer9* info);
    static bool IsControlAutomationInfoVersionSupported(int version) { return version == 9; }
    // The lead registration is a registration of a parameter of the algorithm.
    bool HasValidLeadParam() const;

    // Controller values from the host.
    BUFFER_HEADER* SetControllerValue(double value);
    virtual BUFFER_HEADER* SetControllerValueSelf(double value);
    double GetLastControllerValue() const { return m_LastControllerValue; }
    // 0, or -1 without a valid lead registration.
    int TranslateController(double value, zxZefraV9_7::ZCFixedStringBase& text);

    // MIDI attachment; values out of range are stored as -1.
    int GetMIDIEventType() const { return m_MIDIEventType; }
    void SetMIDIEventType(int type) { m_MIDIEventType = type >= 0 && type <= 127 ? type : -1; }
    int GetMIDIControlID() const { return m_MIDIControlID; }
    void SetMIDIControlID(int id) { m_MIDIControlID = id >= 0 && id <= 127 ? id : -1; }
    int GetMIDIChannel() const { return m_MIDIChannel; }
    void SetMIDIChannel(int channel) { m_MIDIChannel = channel >= 0 && channel <= 16 ? channel : -1; }
    bool GetMIDILearnMode() const { return m_MIDILearnMode; }
    void SetMIDILearnMode(bool on) { m_MIDILearnMode = on; }

protected:
    // The two chains joined, first then second.
    BUFFER_HEADER* Chain(BUFFER_HEADER* first, BUFFER_HEADER* second) const;
    // A message to the host through the exec callback with the algorithm's reference value.
    void SendToHost(int selector, void* first, void* second) const;
    cALGORITHM* AlgorithmOf() const;
    // Touches every registration that matches the event's modifiers and is not "DisplayOnly".
    void TouchMatching(ZTEvent* event) const;
    BUFFER_HEADER* OffsetWithoutPrimary(ZTEvent* event, ZCParamRegistrationData& registration,
                                        std::initializer_list<std::pair<ERegisterType, double>> steps);

private:
    long m_AutomationRef1 = 0;
    long m_AutomationRef2 = 0;
    double m_LastControllerValue = -1.0;
    bool m_Touched = false;
    int m_MIDIEventType = -1;
    int m_MIDIControlID = -1;
    int m_MIDIChannel = 0;
    bool m_MIDILearnMode = false;
    zxZefraV9_7::ZCPoint2D<short> m_MouseDownPoint;
    // ---- end input ----
};

// Appends an "ImageList" of that type holding the vector, when the vector is not empty and writes
// something.
void WriteToXML_ImageVector(const zxZefraV9_7::ZCZXImagesVector& vector, const char* type,
                            zxZefraV9_7::XML::CXMLElement* parent);
