// cControl_X: structure, flags and the control element of the GUI tree.
#include "framework/gui/controls/cControl_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/host/ZUGUITreeNames.h"
#include "framework/gui/graphs/ZCGraphDataBase.h"
#include "framework/gui/images/ZCAnimation.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "pluginapi/ZCDrawNode.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// The container of a control made without a GUI: none.
zxZefraV9_7::ZTResContainerType gNoContainer = nullptr;

// Returns a reference, so a control built without a GUI still needs an object to bind to. Such
// controls share gNoContainer, which has to stay null.
zxZefraV9_7::ZTResContainerType& ContainerOf(CStandardGUI_X* gui)
{
    return gui ? gui->ResourceContainer() : gNoContainer;
}

zxOGL::Draw::ZCNonSharedTexturesMaster* TexturesOf(CStandardGUI_X* gui)
{
    return gui ? gui->GetTexturesMaster() : nullptr;
}

// The position in this table is the slot in m_SelectionImages, for reading and for writing. The
// order must agree with the selection state constants used in GetSelectionBitmap, or images load
// into the wrong state.
const char* const kSelectionTypes[cControl_X::eNumSelectionStates] = {"Idle", "Automated", "Selected",
                                                                      "Active", "Disabled"};

// m_Direction holds the position here minus one: "none" is -1, "toggle" is 0 and "omni" is 3.
const char* const kDirections[] = {"none", "toggle", "vertical", "horizontal", "omni"};
// The position here (0 to 3) is kept in bits 2 and 3 of m_ControlSurfaceDisplay.
const char* const kDisplayModes[] = {"SingleDot", "BoostCut", "Wrap", "Spread"};
// The position here is the code kept as the value in m_LedMap.
const char* const kLedNames[] = {"HighPass", "LowShelf", "Parametric", "HighShelf", "LowPass", "Notch"};

// Decides whether a rectangle is worth exporting. One positive edge is enough, even if the
// rectangle has no area; one whose edges are all zero or negative counts as unset and is left out
// of the XML.
bool AnyAboveZero(const ZURect<short>& r)
{
    return r.top > 0 || r.left > 0 || r.bottom > 0 || r.right > 0;
}

} // namespace

// The initialisers use the gui parameter rather than m_GUI, so they don't depend on m_GUI having
// been set yet. A null gui is accepted: the helpers then supply the null container and a null
// textures master. m_Direction starts at -1, which is "none", and m_AlphaHitPoint at (-1, -1),
// which lies outside the local rectangles tested later, so the first test can't mistake it for a
// found pixel.
cControl_X::cControl_X(CStandardGUI_X* gui)
    : CSelectable(), CDrawable(ContainerOf(gui)),
      ZCMouseHover(gui ? (gui->GetGUIFlags() & CStandardGUI_X::eNoAlwaysDraw) != 0 : false),
      m_LeadRegistration(0), m_HoverTextPresent(false), m_TabNeighbors{0, 0, 0, 0}, m_MaxSelection(0),
      m_Father(nullptr), m_Disabled(false), m_AutomatedHighlight(false),
      m_BackgroundImages(ContainerOf(gui), TexturesOf(gui)),
      m_ForegroundImages(ContainerOf(gui), TexturesOf(gui)),
      m_SelectionImages(ContainerOf(gui), TexturesOf(gui), eNumSelectionStates),
      m_AlphaSelection(ContainerOf(gui), TexturesOf(gui)),
      m_ScaleMarksMask(ContainerOf(gui), TexturesOf(gui)), m_AlphaHitPoint(-1, -1), m_ConstructionID(0),
      m_Flags(0), m_Direction(-1), m_ControlSurfaceDisplay(0), m_AcceptableCharacters("0123456789.+-"),
      m_GUI(gui), m_ExecCallBack(nullptr)
{
}

// Memberwise copy: m_GUI, m_Father and the entries of m_Dependents point at the same objects as in
// the source control.
cControl_X::cControl_X(const cControl_X& other) = default;

cControl_X::~cControl_X()
{
    // Done in the destructor body, while the members still exist; they are destroyed after the
    // body ends.
    UnRegisterAllAndClearTextures();
}

// Second stage of construction, after ReadFromXML. The names of dependents and father are looked
// up in the GUI here, so the controls they name must already be registered there. A name that
// isn't found is dropped without an error, and m_Father then keeps its earlier value. The result
// is that of FinishCreateSelf.
int cControl_X::FinishCreate()
{
    // A control that can attach to MIDI also saves its attachment, whatever the XML said about
    // eSaveMIDIAttachment. The bit therefore also turns up in the flags that WriteToXML exports.
    if (GetControlFlag(eCanAttachToMIDI))
        m_Flags |= uint64_t(1) << eSaveMIDIAttachment;
    if (m_GUI)
    {
        for (const ZCFixedString<31>& name : m_DependentNames)
            if (cControl_X* dependent = m_GUI->GetControlPtrByName(name.c_str()))
                m_Dependents.push_back(dependent);
        if (!m_FatherName.empty())
            m_Father = m_GUI->GetControlPtrByName(m_FatherName.c_str());
    }
    // Cleared so that a second call doesn't add the same dependents again. m_FatherName stays,
    // because WriteToXML exports it.
    m_DependentNames.clear();
    SetSelection(0, true);
    m_AlphaSelection.FinishCreate();
    m_ScaleMarksMask.FinishCreate();
    return FinishCreateSelf();
}

// Works through the child elements in document order and hands each to the matching reader; names
// not listed here are ignored. A setting whose element is absent keeps the value it had, so
// constructor defaults survive. Dependents and father are kept as names until FinishCreate.
void cControl_X::ReadFromXML(const CXMLElement* element, cALGORITHM* algorithm, ZTExecCallBack callback,
                             bool notTemplate)
{
    if (!element)
        return;
    // A null callback leaves the one already set in place.
    if (callback)
        m_ExecCallBack = callback;
    element->GetAttrib("Name", m_Name);
    for (const CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Class")
        {
            child->GetAttrib("Type", m_ControlClass);
            ReadFromXMLSelf(child, algorithm);
        }
        else if (name == "DependentsList")
        {
            // Collects names instead of pointers, since the named controls may not have been
            // created yet.
            for (const CXMLElement* dependent : child->GetSubElements())
                if (dependent->GetName() == "Dependent")
                    m_DependentNames.push_back(ZCFixedString<31>(dependent->GetText()));
        }
        else if (name == "FatherControl")
            m_FatherName = child->GetText();
        else if (name == "MaxSelection")
        {
            // Text without a leading number gives 0. Where unsigned long has 64 bits, a value
            // beyond 32 bits also becomes 0, for example "4294967296".
            const unsigned long level = std::strtoul(child->GetText().c_str(), nullptr, 10);
            m_MaxSelection = level > 0xFFFFFFFFul ? 0 : static_cast<uint32_t>(level);
            // The mask keeps the cast to int from going negative. m_MaxSelection itself keeps the
            // full value, from which ClearDisabled later restores the range.
            SetMinMax(0, static_cast<int>(m_MaxSelection & 0x7FFFFFFF));
        }
        else if (name == "Direction")
        {
            // "vertical" is at position 2 and is stored as 1. Text that matches none of the five
            // names leaves m_Direction unchanged.
            for (int i = 0; i < 5; ++i)
                if (child->GetText() == kDirections[i])
                    m_Direction = i - 1;
        }
        else if (name == "ControlRect")
        {
            ZURect<short> rect;
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, rect);
            SetDrawableRect(rect);
        }
        else if (name == "GeneralRect1")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_GeneralRect1);
        else if (name == "GeneralRect2")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_GeneralRect2);
        else if (name == "ControlSurface")
            ReadFromXMLControlSurfaceDisplay(child);
        else if (name == "Flags")
            ReadFromXMLFlags(child);
        else if (name == "ParameterList")
            ReadFromXMLParameterList(child, algorithm, notTemplate);
        else if (name == "ImageList")
        {
            // A list typed BackGround or ForeGround fills one vector. A list with another type, or
            // with none, is taken as a mixed list of selection images and masks, which is the form
            // WriteToXML produces without a Type.
            ZCFixedString<31> type;
            child->GetAttrib("Type", type);
            if (type == "BackGround")
                m_BackgroundImages.ReadFromXML(child);
            else if (type == "ForeGround")
                m_ForegroundImages.ReadFromXML(child);
            else
                ReadFromXMLBitmapList(child);
        }
    }
}

// Reads the mixed image list. An Image needs a Type to be used, and an unknown Type is ignored. A
// ForeGround image found here is added to m_ForegroundImages, so on export it appears in the
// separate ForeGround list and not in this one.
void cControl_X::ReadFromXMLBitmapList(const CXMLElement* element)
{
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "Selection")
            ReadFromXMLSelectionImageList(child);
        else if (child->GetName() == "Image")
        {
            ZCFixedString<31> type;
            if (!child->GetAttrib("Type", type))
                continue;
            if (type == "ForeGround")
                m_ForegroundImages.AddFromXML_OneImage(child);
            else if (type == "AlphaSelection")
                m_AlphaSelection.ReadFromXML(child);
            else if (type == "ScaleMarksMask")
                m_ScaleMarksMask.ReadFromXML(child);
        }
    }
}

// Turns the Type attribute into a slot number, for example "Selected" into 2. A null element, a
// missing Type and an unknown name all give -1, which callers must check before indexing.
int cControl_X::GetSelectionIndexByXMLType(const CXMLElement* element)
{
    ZCFixedString<31> type;
    if (!element || !element->GetAttrib("Type", type))
        return -1;
    for (int i = 0; i < eNumSelectionStates; ++i)
        if (type == kSelectionTypes[i])
            return i;
    return -1;
}

void cControl_X::ReadFromXMLSelectionImageList(const CXMLElement* element)
{
    ReadFromXMLSelectionImageList(element, m_SelectionImages);
}

// Fills the given list by state, not by document order. An image that is accepted stays in the
// list as a raw pointer; one that is refused is deleted here.
void cControl_X::ReadFromXMLSelectionImageList(const CXMLElement* element,
                                               zxZefraV9_7::ZCZXImagesVector& list)
{
    // Makes slots 0 to eNumSelectionStates - 1 exist, so the indexing below stays in range. New
    // slots are null, which marks them as free.
    if (list.size() < eNumSelectionStates)
        list.resize(eNumSelectionStates, nullptr);
    for (const CXMLElement* child : element->GetSubElements())
    {
        // The element name picks the class to create. Other elements are skipped before anything
        // is allocated, so that path has nothing to release.
        zxZefraV9_7::CZXImageDisplayer* image = nullptr;
        if (child->GetName() == "Image")
            image = new zxZefraV9_7::CZXImage(ResourceContainer(), TexturesOf(m_GUI));
        else if (child->GetName() == "Animation")
            image = new zxZefraV9_7::ZCAnimation(ResourceContainer(), TexturesOf(m_GUI));
        else
            continue;
        image->ReadFromXML(child);
        // The cast gives null for a plain image, so only animations are started.
        if (auto* animation = dynamic_cast<zxZefraV9_7::ZCAnimation*>(image))
            animation->StartAnimation();
        const int slot = GetSelectionIndexByXMLType(child);
        // The first image for a state wins.
        if (slot < 0 || list[static_cast<size_t>(slot)] != nullptr)
        {
            delete image;
            continue;
        }
        list[static_cast<size_t>(slot)] = image;
    }
}

// The element name is the flag, and its presence switches it on unless its value says off. An off
// value clears the bit, so it can also undo a flag set earlier.
void cControl_X::ReadFromXMLFlags(const CXMLElement* element)
{
    for (const CXMLElement* child : element->GetSubElements())
    {
        const bool on = !zxZefraV9_7::GUITree::IsFlagValueOff(child);
        // This flag is kept with the selectable flags and not in m_Flags, so it has to be picked
        // out before the lookup by control flag name.
        if (child->GetName() == "NoMultipleSelection")
            SetSelectableFlag(eNoMultipleSelection, on);
        else
            SetControlFlag(child->GetName().c_str(), on);
    }
}

// Reads one of two descriptions. "Rotary" packs display mode and orientation into
// m_ControlSurfaceDisplay; "Switch" fills m_LedMap. The map is emptied first in either case, and
// since WriteToXML chooses the type by whether the map is empty, a rotary control must not keep
// old entries.
void cControl_X::ReadFromXMLControlSurfaceDisplay(const CXMLElement* element)
{
    m_LedMap.clear();
    ZCFixedString<15> type;
    element->GetAttrib("Type", type);
    if (type == "Rotary")
    {
        // Only the first child is used. If it or one of its two attributes is missing,
        // m_ControlSurfaceDisplay keeps its earlier value.
        const CXMLElement* first = element->GetSubElement(0);
        ZCFixedString<31> orientation, display;
        if (!first || !first->GetAttrib("Orientation", orientation) || !first->GetAttrib("Display", display))
            return;
        // Mode 0 stands for "SingleDot" and for any unknown display name, which is why the search
        // starts at 1.
        int mode = 0;
        for (int i = 1; i < 4; ++i)
            if (display == kDisplayModes[i])
                mode = i * 4;
        // Bits 2 and 3 hold the mode and bit 4 the orientation. "Wrap" with "MinRightMaxLeft"
        // gives 2 * 4 + 16 = 24.
        m_ControlSurfaceDisplay = mode + (orientation == "MinRightMaxLeft" ? 16 : 0);
    }
    else if (type == "Switch")
    {
        int code = 0;
        for (const CXMLElement* child : element->GetSubElements())
        {
            ZCFixedString<31> ledName;
            int value = 0;
            if (!child->GetAttrib("Name", ledName) || !child->GetAttrib("Value", value))
                continue;
            for (int i = 0; i < 6; ++i)
                if (ledName == kLedNames[i])
                    code = i;
            // emplace doesn't overwrite, so of several entries with the same value the first one
            // counts.
            m_LedMap.emplace(value, code);
        }
    }
}

// Writes the control in the form ReadFromXML takes. New elements are handed to their parent by
// push_back; the optional lists are attached only once they have content and are otherwise deleted
// here. A null element is ignored.
void cControl_X::WriteToXML(CXMLElement* element, cALGORITHM* algorithm) const
{
    if (!element)
        return;
    element->SetAttrib("Name", m_Name.c_str());
    CXMLElement* cls = new CXMLElement("Class");
    cls->AddAttrib("Type", m_ControlClass.c_str());
    element->push_back(cls);
    WriteToXMLSelf(cls, algorithm);
    // Written from the resolved pointers, so dependents appear only after FinishCreate has run,
    // and names it couldn't find are missing. The Class attribute is extra: ReadFromXML takes just
    // the text.
    if (!m_Dependents.empty())
    {
        CXMLElement* list = new CXMLElement("DependentsList");
        for (const cControl_X* dependent : m_Dependents)
        {
            CXMLElement* d = new CXMLElement("Dependent", dependent->m_Name.c_str());
            d->AddAttrib("Class", dependent->m_ControlClass.c_str());
            list->push_back(d);
        }
        element->push_back(list);
    }
    // Exported by its stored name, so it is written even when the lookup in FinishCreate found no
    // control.
    if (!m_FatherName.empty())
        element->push_back(new CXMLElement("FatherControl", m_FatherName.c_str()));
    int minimum = 0, maximum = 0;
    GetMinMax(&minimum, &maximum);
    element->push_back(new CXMLElement("MaxSelection", std::to_string(maximum)));
    // -1 is not written, as a missing Direction leaves a new control at -1 anyway. The + 1 undoes
    // the shift made on reading: 3 becomes position 4, "omni".
    if (m_Direction >= 0 && m_Direction <= 3)
        element->push_back(new CXMLElement("Direction", kDirections[m_Direction + 1]));
    const ZURect<short>& rect = GetDrawableRect();
    if (AnyAboveZero(rect))
        element->push_back(zxZefraV9_7::XML::WriteToXML_ZURect(rect, new CXMLElement("ControlRect")));
    // A general rectangle equal to the control rectangle is left out, as is one with no positive
    // edge.
    if (AnyAboveZero(m_GeneralRect1) && m_GeneralRect1 != rect)
        element->push_back(
            zxZefraV9_7::XML::WriteToXML_ZURect(m_GeneralRect1, new CXMLElement("GeneralRect1")));
    if (AnyAboveZero(m_GeneralRect2) && m_GeneralRect2 != rect)
        element->push_back(
            zxZefraV9_7::XML::WriteToXML_ZURect(m_GeneralRect2, new CXMLElement("GeneralRect2")));
    // Every control gets this element. With no LED entries it is written as Rotary, and a display
    // value of 0 gives "MinLeftMaxRight" and "SingleDot".
    CXMLElement* surface = new CXMLElement("ControlSurface");
    if (!m_LedMap.empty())
    {
        surface->AddAttrib("Type", "Switch");
        for (const auto& led : m_LedMap)
        {
            CXMLElement* position = new CXMLElement("LedsPosition");
            position->AddAttrib("Value", led.first);
            // A code outside the table falls back to the first name, so the lookup stays in
            // bounds.
            position->AddAttrib("Name",
                                led.second >= 0 && led.second < 6 ? kLedNames[led.second] : kLedNames[0]);
            surface->push_back(position);
        }
    }
    else
    {
        surface->AddAttrib("Type", "Rotary");
        CXMLElement* position = new CXMLElement("LedsPosition");
        position->AddAttrib("Orientation",
                            (m_ControlSurfaceDisplay & 16) ? "MinRightMaxLeft" : "MinLeftMaxRight");
        // Reverses the packing done on reading: for 24, (24 >> 2) & 3 is 2, "Wrap", and bit 4
        // selected "MinRightMaxLeft" above.
        position->AddAttrib("Display", kDisplayModes[(m_ControlSurfaceDisplay >> 2) & 3]);
        surface->push_back(position);
    }
    element->push_back(surface);
    // Only flags that are on are listed, in order of their number. The selectable flag comes last
    // because it isn't part of m_Flags.
    CXMLElement* flags = new CXMLElement("Flags");
    for (int i = 0; i < eNumControlFlags; ++i)
        if (GetControlFlag(static_cast<EControlFlags>(i)))
        {
            ZCFixedString<31> flagName;
            ControlFlag2String(static_cast<EControlFlags>(i), flagName);
            flags->push_back(new CXMLElement(flagName.c_str()));
        }
    if (GetSelectableFlag(eNoMultipleSelection))
        flags->push_back(new CXMLElement("NoMultipleSelection"));
    if (flags->GetSubElementCount() > 0)
        element->push_back(flags);
    else
        delete flags;
    // These two vectors go into typed lists of their own. The masks and selection images share the
    // untyped list built next, which is where ReadFromXMLBitmapList looks for them.
    WriteToXML_ImageVector(m_BackgroundImages, "BackGround", element);
    WriteToXML_ImageVector(m_ForegroundImages, "ForeGround", element);
    CXMLElement* images = new CXMLElement("ImageList");
    // A resource ID of -1 means that no image is assigned, so no element is made for it.
    auto writeImage = [images](const zxZefraV9_7::CZXImage& image, const char* type)
    {
        if (image.GetResID() == -1)
            return;
        CXMLElement* e = new CXMLElement("Image");
        e->AddAttrib("Type", type);
        image.WriteToXML(e);
        images->push_back(e);
    };
    writeImage(m_AlphaSelection, "AlphaSelection");
    writeImage(m_ScaleMarksMask, "ScaleMarksMask");
    WriteToXMLSelectionImageList(images);
    if (images->GetSubElementCount() > 0)
        element->push_back(images);
    else
        delete images;
    WriteToXMLParameterList(element);
}

// Adds a Selection element to the mixed list, but only if at least one state has a valid image;
// otherwise the element is deleted and imageList stays as it was.
void cControl_X::WriteToXMLSelectionImageList(CXMLElement* imageList) const
{
    CXMLElement* selection = new CXMLElement("Selection");
    // Both bounds are needed: the vector may be shorter than the number of states, and
    // kSelectionTypes has no name for slots beyond it.
    for (size_t slot = 0; slot < m_SelectionImages.size() && slot < eNumSelectionStates; ++slot)
    {
        const zxZefraV9_7::CZXImageDisplayer* image = m_SelectionImages[slot];
        if (!image || !image->IsValid())
            continue;
        // The element name records the kind of image, from which the reader chooses the class to
        // create.
        CXMLElement* e = new CXMLElement(image->IsSequence() ? "Animation" : "Image");
        image->WriteToXML(e);
        // The state name is what GetSelectionIndexByXMLType turns back into the slot, so empty
        // slots need no placeholder.
        e->SetAttrib("Type", kSelectionTypes[slot]);
        selection->push_back(e);
    }
    if (selection->GetSubElementCount() > 0)
        imageList->push_back(selection);
    else
        delete selection;
}

// Writes a vector as an ImageList of the given type. The list is attached only if the vector
// really produced child elements, so parent gets no empty list.
void WriteToXML_ImageVector(const zxZefraV9_7::ZCZXImagesVector& vector, const char* type,
                            CXMLElement* parent)
{
    if (vector.empty())
        return;
    CXMLElement* list = new CXMLElement("ImageList");
    list->AddAttrib("Type", type);
    vector.WriteToXML(list);
    if (list->GetSubElementCount() > 0)
        parent->push_back(list);
    else
        delete list;
}

// Drawing, refresh, geometry and hit tests ----------------------------------------------------

int cControl_X::DrawSelf()
{
    // What is drawn later covers what was drawn before, so the flag decides whether the selection
    // image lies over or under the parameter windows. GetDrawInstructions makes the same choice
    // and must be kept in step.
    if (GetControlFlag(eDrawSelectionAboveControl))
    {
        DrawParamsData();
        DrawSelectionBitmap();
    }
    else
    {
        DrawSelectionBitmap();
        DrawParamsData();
    }
    // Comes last, once the picture is up to date.
    return ClearRefresh();
}

namespace
{

// A registration's image window counts once it has an area.
bool IsSet(const ZURect<short>& r)
{
    return r.left < r.right && r.top < r.bottom;
}

// Right and bottom edges are outside: with left 10 and right 20, the values 10 to 19 are inside.
bool Contains(const ZURect<short>& r, const zxZefraV9_7::ZCPoint2D<short>& p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

// Rectangles that merely share an edge don't overlap: for 0 to 10 and 10 to 20, the test 10 < 10
// fails.
bool Overlaps(const ZURect<short>& a, const ZURect<short>& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Null when the parameter has no graph data or data of another class, so callers test the result.
ZCGraphDataBase* GraphOf(const ZCParamRegistrationData& registration)
{
    return dynamic_cast<ZCGraphDataBase*>(registration.GetGraphDataFromParam());
}

// Shifts without changing the size. The ZURect constructor takes top, left, bottom, right, hence
// dv before dh.
ZURect<short> Offset(const ZURect<short>& r, int dh, int dv)
{
    return ZURect<short>(static_cast<short>(r.top + dv), static_cast<short>(r.left + dh),
                         static_cast<short>(r.bottom + dv), static_cast<short>(r.right + dh));
}

} // namespace

// Draws each registration in turn: image, label, value, units, then graph. Later ones cover
// earlier ones where they overlap. Every window is optional.
void cControl_X::DrawParamsData()
{
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        const ZURect<short>& window = registration.GetBitmapWin();
        if (IsSet(window))
            if (zxZefraV9_7::CZXImageDisplayer* image = registration.GetParamCurrentImage())
                image->DrawImage(zxZefraV9_7::ZCPoint2D<short>(window.left, window.top));
        if (ZCStaticText* label = registration.GetLabelWin())
            label->DrawText();
        if (ZCStaticText* value = registration.GetValueWin())
        {
            if (!value->IsShownOnHover())
                value->DrawText();
            else if (GetHoverVisibility() && !value->IsHidden())
            {
                // Restores the background under the value text first, so the new text isn't
                // painted over the old. This is skipped while the GUI itself is marked for
                // refresh. The call qualified with CDrawable asks for the GUI's own mark alone and
                // bypasses any override.
                if (value->HasEraseBitmap() && m_GUI && !m_GUI->CDrawable::NeedRefresh())
                    m_GUI->DrawBasePicts(value->GetDrawableRect());
                value->DrawText();
            }
        }
        if (ZCStaticText* units = registration.GetUnitsWin())
            units->DrawText();
        // A graph is shown and drawn only while its requested state is above 0.
        if (ZCGraphDataBase* graph = GraphOf(registration))
            if (registration.GetRequestedState() > 0)
            {
                graph->Show();
                graph->Draw();
            }
    }
}

// Describes the control as a tree of nodes instead of drawing it. The control's node carries its
// own rectangle, and the children are added in the same selection and parameter order as in
// DrawSelf.
int cControl_X::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node)
{
    const ZURect<short>& rect = GetDrawableRect();
    node.m_NodeName = m_Name.c_str();
    node.m_X = rect.left;
    node.m_Y = rect.top;
    node.m_Width = rect.right - rect.left;
    node.m_Height = rect.bottom - rect.top;
    if (GetControlFlag(eDrawSelectionAboveControl))
    {
        GetDrawInstructionsParamsData(node);
        GetDrawInstructionsDrawSelectionBitmap(node);
    }
    else
    {
        GetDrawInstructionsDrawSelectionBitmap(node);
        GetDrawInstructionsParamsData(node);
    }
    return 0;
}

// Adds a node only when the current selection image is a valid CZXImage, because the node needs
// its resource ID. Having nothing to add is not an error, so the result is 0 either way.
int cControl_X::GetDrawInstructionsDrawSelectionBitmap(zxOGL::Utils::ZCDrawNode& node)
{
    const ZURect<short> rect = GetSelectionBitmapRect();
    const auto* image = dynamic_cast<const zxZefraV9_7::CZXImage*>(GetSelectionBitmap());
    if (!image || !image->IsValid())
        return 0;
    auto* child = new zxOGL::Utils::ZCDrawNode;
    child->m_NodeName = "SelectionBitmap";
    // Position relative to the control: with the control at left 100 and the selection rectangle
    // at left 104, m_X is 4.
    child->m_X = rect.left - GetDrawableRect().left;
    child->m_Y = rect.top - GetDrawableRect().top;
    child->m_Width = rect.right - rect.left;
    child->m_Height = rect.bottom - rect.top;
    child->m_ResID = image->GetResID();
    node.AddChild(child);
    return 0;
}

// Adds nodes for the image, value, units and label of each registration, tagged with the parameter
// they show. Graphs get no node.
int cControl_X::GetDrawInstructionsParamsData(zxOGL::Utils::ZCDrawNode& node)
{
    const ZURect<short>& own = GetDrawableRect();
    // Makes one text node, placed relative to the control's top left corner, and lets the text
    // fill in the rest.
    auto textNode = [&node, &own](const char* name, const ZCStaticText& text, uint64_t param)
    {
        auto* child = new zxOGL::Utils::ZCDrawNode;
        child->m_NodeName = name;
        child->m_X = text.GetDrawableRect().left - own.left;
        child->m_Y = text.GetDrawableRect().top - own.top;
        child->m_ParamID = param;
        text.GetDrawInstructions(*child);
        node.AddChild(child);
    };
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        const uint64_t param = registration.GetRegisteredParam();
        const ZURect<short>& window = registration.GetBitmapWin();
        if (IsSet(window))
            if (zxZefraV9_7::CZXImageDisplayer* image = registration.GetParamCurrentImage())
            {
                auto* child = new zxOGL::Utils::ZCDrawNode;
                child->m_NodeName = "ImageWin";
                child->m_X = window.left;
                child->m_Y = window.top;
                child->m_Width = window.right - window.left;
                child->m_Height = window.bottom - window.top;
                child->m_ParamID = param;
                if (const auto* picture = dynamic_cast<const zxZefraV9_7::CZXImage*>(image))
                    child->m_ResID = picture->GetResID();
                node.AddChild(child);
            }
        if (const ZCStaticText* value = registration.GetValueWin())
            if (!value->IsShownOnHover() || (GetHoverVisibility() && !value->IsHidden()))
                textNode("ValueWin", *value, param);
        if (const ZCStaticText* units = registration.GetUnitsWin())
            textNode("UnitsWin", *units, param);
        if (const ZCStaticText* label = registration.GetLabelWin())
            textNode("LabelWin", *label, param);
    }
    return 0;
}

// Chooses the image by priority. Disabled wins over everything; the automated highlight replaces
// only the idle state, so with selection 2 the image of slot 2 stays. The result is null for a
// level without a slot and for a slot without an image, and the caller must check.
zxZefraV9_7::CZXImageDisplayer* cControl_X::GetSelectionBitmap() const
{
    int slot = m_Disabled ? eSelDisabled : GetSelection();
    if (!m_Disabled && slot == 0 && m_AutomatedHighlight)
        slot = eSelAutomated;
    if (slot < 0 || slot >= eNumSelectionStates || static_cast<size_t>(slot) >= m_SelectionImages.size())
        return nullptr;
    return m_SelectionImages[static_cast<size_t>(slot)];
}

void cControl_X::DrawSelectionBitmap()
{
    const ZURect<short> rect = GetSelectionBitmapRect();
    // With eDefaultDraw the coloured rectangle replaces the image, even if one is loaded.
    if (GetControlFlag(eDefaultDraw))
    {
        DrawDefaultSelectionLevel(rect);
        return;
    }
    zxZefraV9_7::CZXImageDisplayer* image = GetSelectionBitmap();
    if (image && image->IsValid())
        image->DrawImage(zxZefraV9_7::ZCPoint2D<short>(rect.left, rect.top));
}

// Draws a filled rectangle coloured by selection level, 0 to 3; other levels are white. The black
// outline follows the fill, which would otherwise cover it. Saving and restoring the
// transformation keeps later drawing unaffected.
void cControl_X::DrawDefaultSelectionLevel(const ZURect<short>& rect)
{
    static const uint8_t kColours[4][3] = {{220, 220, 220}, {255, 0, 180}, {0, 255, 246}, {255, 222, 0}};
    zxOGL::Draw::SaveTransformationState();
    zxOGL::Draw::Scaled(1, 1, 1);
    zxOGL::Draw::Translated(0, 0, 0);
    const int level = GetSelection();
    // The bound has to match the number of rows in kColours.
    if (level >= 0 && level < 4)
        zxOGL::Draw::SetColorUB(kColours[level][0], kColours[level][1], kColours[level][2]);
    else
        zxOGL::Draw::SetColorUB(255, 255, 255);
    zxOGL::Draw::DrawSolidRect(rect);
    zxOGL::Draw::SetColorUB(0, 0, 0);
    zxOGL::Draw::DrawWireRect(rect);
    zxOGL::Draw::RestoreLastTransformation();
}

// True if the control itself or a value text, label or graph of one of its registrations is
// marked. The control's own mark is tested first, as it settles the answer without a walk through
// the registrations.
bool cControl_X::NeedRefresh() const
{
    if (CDrawable::NeedRefresh())
        return true;
    for (const ZCParamRegistrationData& registration : m_Registrations)
    {
        if ((registration.GetValueWin() && registration.GetValueWin()->NeedRefresh()) ||
            (registration.GetLabelWin() && registration.GetLabelWin()->NeedRefresh()))
            return true;
        if (const ZCGraphDataBase* graph = GraphOf(registration))
            if (graph->NeedRefresh())
                return true;
    }
    return false;
}

// Marks the control, its dependents and its value, label and graph windows. A dependent's
// SetRefresh goes on to its own dependents; only a control listing itself is filtered out, so
// chains of dependents must come to an end and not lead back here.
void cControl_X::SetRefresh()
{
    CDrawable::SetRefresh();
    for (cControl_X* dependent : m_Dependents)
        if (dependent != this)
            dependent->SetRefresh();
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        if (registration.GetValueWin())
            registration.GetValueWin()->SetRefresh();
        if (registration.GetLabelWin())
            registration.GetLabelWin()->SetRefresh();
        if (ZCGraphDataBase* graph = GraphOf(registration))
            graph->SetRefresh();
    }
}

// Marks only what the given area touches and leaves dependents alone. If anything here is already
// marked, nothing more is done.
void cControl_X::SetRefresh(const ZURect<short>& rect)
{
    if (NeedRefresh())
        return;
    CDrawable::SetRefresh(rect);
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        if (registration.GetValueWin())
            registration.GetValueWin()->SetRefresh(rect);
        if (registration.GetLabelWin())
            registration.GetLabelWin()->SetRefresh(rect);
        if (ZCGraphDataBase* graph = GraphOf(registration))
            graph->SetRefresh(rect);
        // An image window has no mark of its own, so when the area touches one, the whole control
        // is marked. The qualified call keeps this from spreading to dependents.
        if (!CDrawable::NeedRefresh() && IsSet(registration.GetBitmapWin()) &&
            Overlaps(registration.GetBitmapWin(), rect))
            CDrawable::SetRefresh();
    }
}

void cControl_X::SetSelectionSelf()
{
    // The qualified call marks only the control's own drawable, not its windows; dependents below
    // get their full refresh.
    CDrawable::SetRefresh();
    for (cControl_X* dependent : m_Dependents)
        if (dependent != this)
            dependent->SetRefresh();
}

// Narrows the selection range to 0 but leaves m_MaxSelection untouched, so that ClearDisabled can
// restore the range.
void cControl_X::SetDisabled()
{
    m_Disabled = true;
    SetMinMax(0, 0);
    if (GetControlFlag(eHideWhenDisabled) || GetControlFlag(eHidden))
        Hide();
    if (m_GUI)
        m_GUI->RefreshWholeView();
}

void cControl_X::ClearDisabled()
{
    m_Disabled = false;
    SetMinMax(0, static_cast<int>(m_MaxSelection & 0x7FFFFFFF));
    // eHidden outranks eHideWhenDisabled: a control hidden by its own flag stays hidden when it is
    // enabled again.
    if (GetControlFlag(eHideWhenDisabled) && !GetControlFlag(eHidden))
        Show();
    if (m_GUI)
        m_GUI->RefreshWholeView();
}

// Moves the control to a new top left corner and shifts its windows by the same distance. Moving
// from left 10 to 25 gives dh = 15, so a value window at left 40 goes to 55.
void cControl_X::Move(int left, int top)
{
    const ZURect<short>& r = GetDrawableRect();
    // Both distances must be worked out before SetDrawableRect, because r refers to the control's
    // rectangle and not to a copy.
    const int dh = left - r.left;
    const int dv = top - r.top;
    SetDrawableRect(Offset(r, dh, dv));
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        if (IsSet(registration.GetBitmapWin()))
            registration.SetBitmapWin(Offset(registration.GetBitmapWin(), dh, dv));
        for (ZCStaticText* window :
             {registration.GetValueWin(), registration.GetUnitsWin(), registration.GetLabelWin()})
            if (window)
                window->SetDrawableRect(Offset(window->GetDrawableRect(), dh, dv));
        if (ZCGraphDataBase* graph = GraphOf(registration))
            graph->SetDrawableRect(Offset(graph->GetDrawableRect(), dh, dv));
    }
}

// Changes the size and keeps the top left corner. Only windows that covered exactly the old
// control rectangle follow; those with a place of their own stay as they are.
void cControl_X::Resize(int width, int height)
{
    // A copy, not a reference: the windows are compared with the old rectangle after the control
    // already has the new one.
    const ZURect<short> old = GetDrawableRect();
    const ZURect<short> now(old.top, old.left, static_cast<short>(old.top + height),
                            static_cast<short>(old.left + width));
    SetDrawableRect(now);
    for (ZCParamRegistrationData& registration : m_Registrations)
    {
        if (IsSet(registration.GetBitmapWin()) && registration.GetBitmapWin() == old)
            registration.SetBitmapWin(now);
        for (ZCStaticText* window :
             {registration.GetValueWin(), registration.GetUnitsWin(), registration.GetLabelWin()})
            if (window && window->GetDrawableRect() == old)
                window->SetDrawableRect(now);
        if (ZCGraphDataBase* graph = GraphOf(registration))
            if (graph->GetDrawableRect() == old)
                graph->SetDrawableRect(now);
    }
}

// Converts to coordinates counted from the control's top left corner, as the alpha masks expect.
zxZefraV9_7::ZCPoint2D<short>
cControl_X::CalcRelativeClickPoint(const zxZefraV9_7::ZCPoint2D<short>& point) const
{
    const ZURect<short>& r = GetDrawableRect();
    return zxZefraV9_7::ZCPoint2D<short>(static_cast<short>(point.h - r.left),
                                         static_cast<short>(point.v - r.top));
}

// Tests the rectangle first, then the shape. Without a loaded alpha mask the whole rectangle
// counts. With one, the pixel must not be transparent, though with eJumpToScaleMarks a pixel of
// the scale marks mask is accepted too.
bool cControl_X::IsInside(const zxZefraV9_7::ZCPoint2D<short>& point) const
{
    const ZURect<short>& r = GetDrawableRect();
    if (point.h < r.left || point.h >= r.right || point.v < r.top || point.v >= r.bottom)
        return false;
    if (!IsLoaded(m_AlphaSelection))
        return true;
    const zxZefraV9_7::ZCPoint2D<short> relative = CalcRelativeClickPoint(point);
    if (!m_AlphaSelection.IsPixelTransparent(relative))
        return true;
    return GetControlFlag(eJumpToScaleMarks) && IsLoaded(m_ScaleMarksMask) &&
           !m_ScaleMarksMask.IsPixelTransparent(relative);
}

// Extends IsInside to the value texts and image windows, which may lie outside the control's
// rectangle. With eIgnoreMouseOnTextWin those don't count.
bool cControl_X::IsPointInsideSelf(const zxZefraV9_7::ZCPoint2D<short>& point, const void*) const
{
    if (IsInside(point) || GetControlFlag(eIgnoreMouseOnTextWin))
        return IsInside(point);
    for (const ZCParamRegistrationData& registration : m_Registrations)
    {
        if (registration.GetValueWin() && Contains(registration.GetValueWin()->GetDrawableRect(), point))
            return true;
        const ZURect<short>& window = registration.GetBitmapWin();
        // A window equal to the control's rectangle is skipped; it would otherwise accept points
        // that the alpha mask has just rejected.
        if (IsSet(window) && window != GetDrawableRect() && Contains(window, point))
            return true;
    }
    return false;
}

// True if rect covers at least one pixel of the alpha mask that isn't transparent. The mask is
// taken to start at the top left corner of area, or of the control if area is null. Without a mask
// the answer is false, so IsSectRect checks for that case itself.
bool cControl_X::AnalyzeIfSelectRectTouchesAlphaSelection(const ZURect<short>& rect,
                                                          const ZURect<short>* area) const
{
    if (m_AlphaSelection.GetResID() == -1 || !IsLoaded(m_AlphaSelection))
        return false;
    const ZURect<short> within = area ? *area : GetDrawableRect();
    ZURect<short> overlap;
    if (!within.GetIntersection(rect, overlap))
        return false;
    // Mask coordinates: with within.left 100 and overlap.left 110, the scan starts at column 10.
    const ZURect<short> local(
        static_cast<short>(overlap.top - within.top), static_cast<short>(overlap.left - within.left),
        static_cast<short>(overlap.bottom - within.top), static_cast<short>(overlap.right - within.left));
    // Tries the pixel found by an earlier call first, which often spares the scan. It is stored
    // relative to the mask, so it stays usable after the control has moved.
    if (m_AlphaHitPoint.h >= local.left && m_AlphaHitPoint.h < local.right &&
        m_AlphaHitPoint.v >= local.top && m_AlphaHitPoint.v < local.bottom)
        return true;
    for (int h = local.left; h < local.right; ++h)
        for (int v = local.top; v < local.bottom; ++v)
        {
            const zxZefraV9_7::ZCPoint2D<short> p(static_cast<short>(h), static_cast<short>(v));
            if (!m_AlphaSelection.IsPixelTransparent(p))
            {
                m_AlphaHitPoint = p;
                return true;
            }
        }
    return false;
}

// Rectangle counterpart of the click test. A control with an alpha mask must be touched on a
// visible pixel; failing that, a value text or image window may still count, unless
// eIgnoreMouseOnTextWin is set.
bool cControl_X::IsSectRect(const ZURect<short>& rect) const
{
    if (GetDrawableRect().IsIntersecting(rect) &&
        (m_AlphaSelection.GetResID() == -1 || AnalyzeIfSelectRectTouchesAlphaSelection(rect, nullptr)))
        return true;
    if (GetControlFlag(eIgnoreMouseOnTextWin))
        return false;
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if ((registration.GetValueWin() && Overlaps(registration.GetValueWin()->GetDrawableRect(), rect)) ||
            (IsSet(registration.GetBitmapWin()) && Overlaps(registration.GetBitmapWin(), rect)))
            return true;
    return false;
}

// eNoMultipleSelection keeps a control out of selection by rectangle; IsPointInsideSelf doesn't
// look at that flag.
bool cControl_X::DoYouIntersectSelf(const ZURect<short>& rect, const void*) const
{
    return !GetSelectableFlag(eNoMultipleSelection) && IsSectRect(rect);
}

bool cControl_X::IsPointInsideMovementRect(const zxZefraV9_7::ZCPoint2D<short>& point) const
{
    const ZURect<short> r = GetMovementRect();
    return point.h >= r.left && point.h < r.right && point.v >= r.top && point.v < r.bottom;
}

// Sets or clears a flag by name; unknown names and null are ignored. eHidden also takes effect at
// once through Hide or Show, and its bit is still stored because SetDisabled and ClearDisabled
// read it.
void cControl_X::SetControlFlag(const char* name, bool on)
{
    const int flag = String2ControlFlag(name);
    if (flag < 0)
        return;
    if (flag == eHidden)
    {
        if (on)
            Hide();
        else
            Show();
    }
    if (on)
        m_Flags |= uint64_t(1) << flag;
    else
        m_Flags &= ~(uint64_t(1) << flag);
}

// A number outside the table gives false. The range test comes first, so no shift by an invalid
// amount takes place.
bool cControl_X::GetControlFlag(EControlFlags flag) const
{
    return flag >= 0 && flag < eNumControlFlags && (m_Flags >> flag) & 1u;
}

// Gives the LED code for a value, or -1 if there is no entry; codes themselves start at 0.
int cControl_X::GetLedValueFromMap(int value) const
{
    const auto it = m_LedMap.find(value);
    return it == m_LedMap.end() ? -1 : it->second;
}

// The caller's buffer must hold length + 1 characters, as the terminator goes to out[length]. For
// lengths below 256 the name is cut or ended early: "Gain" with length 2 gives "Ga", and with
// length 8 it is terminated right after the "n". Null or a negative length does nothing.
void cControl_X::GetControlNameOfLength(int length, char* out) const
{
    if (!out || length < 0)
        return;
    if (length < 256)
    {
        const size_t n = std::min<size_t>(static_cast<size_t>(length), m_Name.length());
        std::memcpy(out, m_Name.c_str(), n);
        if (n < static_cast<size_t>(length))
            out[n] = '\0';
    }
    out[length] = '\0';
}
