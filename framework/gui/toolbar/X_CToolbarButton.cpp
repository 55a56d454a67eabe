// X_CToolbarButton: the state images, texts, the press-drag-release look and the "ToolButton" element.
#include "framework/gui/toolbar/X_CToolbarButton.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/host/ZCSystemBarListener.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/text/ZCStaticText.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZCDrawNode.h"

#include <string>

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// Gives the toolbar buttons their shared look, texts, mouse handling and XML form. Mouse methods
// set the image mode and ask for a redraw, and the next draw picks the image from that mode and
// the disabled state. Text changes wait in m_PendingText until a draw, or a request for draw
// instructions, moves them into the text window. First reading and skin updates run through the
// same ReadElement, which differs in whether old texts are dropped and images are updated or read
// afresh.
zxZefraV9_7::ZTResContainerType gNoContainer = nullptr;

// Both tables follow the order of EImageIndex, since the same index selects the image slot, its
// XML type and its node name. Reordering one alone would mix up the states.
const char* const kImageTypes[3] = {"Idle", "Selected", "Disabled"};
const char* const kImageNodeNames[3] = {"idleImage", "SelectedImage", "DisabledImage"};

} // namespace

// A null GUI is accepted: the images then get the null container and no textures master, and no
// listener is added.
X_CToolbarButton::X_CToolbarButton(CStandardGUI_X* gui)
    : CButton_X(gui), ZCSystemBarBroadcaster(),
      m_Images(gui ? gui->ResourceContainer() : gNoContainer, gui ? gui->GetTexturesMaster() : nullptr, 3),
      m_BmpMode(eBmpIdle), m_TextWin(nullptr), m_Busy(false)
{
    m_Images.FinishCreateImages();
    if (gui)
        AddSystemBarListener(static_cast<ZCSystemBarListener*>(gui));
    SetDrawableRect(ZURect<short>(0, 0, 10, 10));
}

// The text window is copied as a new object because each button deletes its own. Busy starts
// false, since a copy is not in the middle of a press.
X_CToolbarButton::X_CToolbarButton(const X_CToolbarButton& other)
    : CButton_X(other), ZCSystemBarBroadcaster(other), m_PendingText(other.m_PendingText),
      m_Images(other.m_Images), m_BmpMode(other.m_BmpMode),
      m_TextWin(other.m_TextWin ? new ZCStaticText(*other.m_TextWin) : nullptr), m_Texts(other.m_Texts),
      m_Busy(false)
{
}

X_CToolbarButton::~X_CToolbarButton()
{
    delete m_TextWin;
}

// Texts ----------------------------------------------------------------------------------------

ZURect<short> X_CToolbarButton::TextWindowRect() const
{
    const ZURect<short>& r = GetDrawableRect();
    // The arguments run top, left, bottom, right. A button from left 10 to right 60 gets a text
    // window from 12 to 58 at full height.
    return ZURect<short>(r.top, static_cast<short>(r.left + 2), r.bottom, static_cast<short>(r.right - 2));
}

// Places the text window by the current rectangle, so it has to run again after the rectangle or
// the window is replaced. Without a text window it does nothing and leaves the pending text alone.
int X_CToolbarButton::FinishCreate()
{
    if (!m_TextWin)
        return 0;
    m_TextWin->SetDrawableRect(TextWindowRect());
    UpdateTextIndex(0);
    return 0;
}

void X_CToolbarButton::UpdateTextIndex(unsigned index)
{
    if (index < m_Texts.size())
        m_PendingText = m_Texts[index];
    SetRefresh();
}

void X_CToolbarButton::UpdateText(const char* text)
{
    m_PendingText = text ? text : "";
    SetRefresh();
}

ZCFixedString<127> X_CToolbarButton::GetText(unsigned index) const
{
    return index < m_Texts.size() ? m_Texts[index] : ZCFixedString<127>();
}

void X_CToolbarButton::UpdateCurrentText()
{
    // An empty pending text means that nothing is waiting, so the window keeps the text it shows.
    if (!m_TextWin || m_PendingText.empty())
        return;
    m_TextWin->SetText(m_PendingText.c_str());
    m_PendingText.clear();
    SetRefresh();
}

// Images and drawing ---------------------------------------------------------------------------

bool X_CToolbarButton::IsImagePresent(EImageIndex index) const
{
    // The index and the slot are both checked before the image is asked, as a slot may be null.
    if (static_cast<size_t>(index) >= m_Images.size() || !m_Images[index])
        return false;
    return m_Images[index]->IsValid();
}

int X_CToolbarButton::PickedImage() const
{
    // Disabled wins over the pressed look. A missing image is not replaced by another state's: a
    // disabled button without a disabled image gives -1 and draws only its text.
    EImageIndex picked =
        LooksDisabled() ? eImageDisabled : (m_BmpMode == eBmpIdle ? eImageIdle : eImageSelected);
    return IsImagePresent(picked) ? picked : -1;
}

int X_CToolbarButton::DrawSelf()
{
    UpdateCurrentText();
    const int picked = PickedImage();
    if (picked >= 0)
    {
        CStandardGUI_X* gui = GetGUI();
        // When the GUI itself is not due for a redraw, the background under the button is painted
        // again first; otherwise the new image would go on top of the previous state's.
        if (gui && !gui->CDrawable::NeedRefresh())
            gui->DrawBasePicts(GetDrawableRect());
        const ZURect<short>& r = GetDrawableRect();
        m_Images[static_cast<size_t>(picked)]->DrawImage(ZCPoint2D<short>(r.left, r.top));
    }
    if (m_TextWin)
        m_TextWin->DrawText();
    // Comes last because UpdateCurrentText may have asked for a refresh during this same draw.
    return ClearRefresh();
}

int X_CToolbarButton::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node)
{
    // The pending text has to be moved here too, since this path describes the button without
    // going through DrawSelf.
    UpdateCurrentText();
    const ZURect<short>& r = GetDrawableRect();
    node.m_NodeName = GetNamePtr();
    node.m_X = r.left;
    node.m_Y = r.top;
    node.m_Width = r.right - r.left;
    node.m_Height = r.bottom - r.top;
    const int picked = PickedImage();
    if (picked >= 0)
    {
        zxOGL::Utils::ZCDrawNode* image = new zxOGL::Utils::ZCDrawNode;
        image->m_NodeName = kImageNodeNames[picked];
        // Child nodes are placed relative to the button, so an image that fills it starts at 0, 0.
        image->m_X = 0;
        image->m_Y = 0;
        image->m_Width = node.m_Width;
        image->m_Height = node.m_Height;
        // Only a CZXImage can give a resource ID; for another image type the node keeps its
        // default one.
        if (const auto* picture =
                dynamic_cast<const zxZefraV9_7::CZXImage*>(m_Images[static_cast<size_t>(picked)]))
            image->m_ResID = picture->GetResID();
        node.AddChild(image);
    }
    if (m_TextWin)
    {
        zxOGL::Utils::ZCDrawNode* text = new zxOGL::Utils::ZCDrawNode;
        text->m_NodeName = "TextWin";
        const ZURect<short>& t = m_TextWin->GetDrawableRect();
        // Both rectangles use the same coordinates, so the difference is the offset inside the
        // button: window left 52 and button left 50 give 2.
        text->m_X = t.left - r.left;
        text->m_Y = t.top - r.top;
        m_TextWin->GetDrawInstructions(*text);
        node.AddChild(text);
    }
    return 0;
}

// Mouse ----------------------------------------------------------------------------------------

X_CToolbarButton::BUFFER_HEADER* X_CToolbarButton::BasePress(zxZefraV9_7::PVM::ZCEventData*, bool& hideCursor)
{
    hideCursor = false;
    // With the capture, drags and the release still reach the plug-in's view when the pointer
    // leaves it. BaseRelease must follow to give it back.
    if (CStandardGUI_X* gui = GetGUI())
        zxZefraV9_7::PVM::PVMSetCapture(static_cast<ZSPluginView*>(gui->GetPluginView()));
    SetBMPMode(eBmpSelected);
    SetRefresh();
    return nullptr;
}

X_CToolbarButton::BUFFER_HEADER* X_CToolbarButton::BaseRelease(zxZefraV9_7::PVM::ZCEventData*)
{
    zxZefraV9_7::PVM::PVMReleaseCapture();
    SetBMPMode(eBmpIdle);
    SetRefresh();
    return nullptr;
}

X_CToolbarButton::BUFFER_HEADER* X_CToolbarButton::MouseDownSelf(zxZefraV9_7::PVM::ZCEventData* event,
                                                                 ZURect<double>*, bool& hideCursor)
{
    return BasePress(event, hideCursor);
}

X_CToolbarButton::BUFFER_HEADER* X_CToolbarButton::MouseDragSelf(zxZefraV9_7::PVM::ZCEventData* event, double,
                                                                 double, ZURect<double>*)
{
    // Moves without the first mouse button held, and moves while a subclass has marked itself
    // busy, must not change the look.
    if (m_Busy || !event || !event->GetMouseButtonPressed()[0])
        return nullptr;
    // Dragging out of the button shows it idle and dragging back in shows it selected. This is
    // only the look; a subclass tests the location again at the release.
    SetBMPMode(IsPointInside(event->GetMouseLocation(), event) ? eBmpSelected : eBmpIdle);
    SetRefresh();
    return nullptr;
}

X_CToolbarButton::BUFFER_HEADER* X_CToolbarButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    return BaseRelease(event);
}

bool X_CToolbarButton::IsReleaseInside(const zxZefraV9_7::PVM::ZCEventData* event) const
{
    return event && IsPointInside(event->GetMouseLocation(), event);
}

// The "ToolButton" element ---------------------------------------------------------------------

void X_CToolbarButton::ReadFromXML(const CXMLElement* element, cALGORITHM* algorithm)
{
    ReadElement(element, algorithm, false);
}

void X_CToolbarButton::UpdateFromXML(const CXMLElement* element, cALGORITHM* algorithm)
{
    ReadElement(element, algorithm, true);
}

// Children are applied in the order they stand in the element. On an update each TextString calls
// FinishCreate, which uses the rectangle and text window read so far, so ControlRect and TextWin
// should come before the texts, as WriteToXML writes them.
void X_CToolbarButton::ReadElement(const CXMLElement* element, cALGORITHM* algorithm, bool update)
{
    if (!element)
        return;
    element->GetAttrib("Name", m_Name);
    element->GetAttrib("type", m_ControlClass);
    // An update replaces the texts, while a first read adds to the list. Without this, each skin
    // change would append its texts after the old ones.
    if (update)
        m_Texts.clear();
    CStandardGUI_X* gui = GetGUI();
    for (const CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "ControlRect")
        {
            ZURect<short> rect(0, 0, 0, 0);
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, rect);
            SetDrawableRect(rect);
        }
        else if (name == "TextWin")
        {
            // The old window is deleted, so a pointer taken earlier from GetTextWindow is no
            // longer valid after this.
            delete m_TextWin;
            m_TextWin = new ZCStaticText(ResourceContainer(), gui ? gui->GetTexturesMaster() : nullptr);
            m_TextWin->ReadFromXML(child);
        }
        else if (name == "ImageList")
        {
            for (const CXMLElement* selection : child->GetSubElements())
            {
                if (selection->GetName() != "Selection")
                    continue;
                for (const CXMLElement* image : selection->GetSubElements())
                {
                    ZCFixedString<63> type;
                    // An image without a Type cannot be matched to a state slot and is skipped.
                    if (image->GetName() != "Image" || !image->GetAttrib("Type", type))
                        continue;
                    for (size_t i = 0; i < 3; ++i)
                        if (type == kImageTypes[i] && i < m_Images.size() && m_Images[i])
                        {
                            if (update)
                                m_Images[i]->UpdateFromXML(image);
                            else
                                m_Images[i]->ReadFromXML(image);
                            // Runs after either kind of read, so the image is completed from the
                            // values just read.
                            m_Images[i]->FinishCreate();
                        }
                }
            }
        }
        else if (name == "TextString")
        {
            m_Texts.push_back(ZCFixedString<127>(child->GetText()));
            if (update)
            {
                FinishCreate();
                // These two types show text 0 for setup 0 and text 1 otherwise. With another setup
                // active and a text window present, the first TextString leaves text 0 pending
                // because index 1 does not exist yet; the second then makes text 1 pending.
                if (algorithm && (m_ControlClass == "Switch" || m_ControlClass == "Copy"))
                    UpdateTextIndex(algorithm->GetActiveSetup() == 0 ? 0 : 1);
            }
        }
    }
    // The subclass reads its own children last, when the shared ones are already applied.
    ReadFromXMLSelf(element, algorithm);
}

void X_CToolbarButton::WriteToXML(CXMLElement* parent, cALGORITHM* algorithm) const
{
    if (!parent)
        return;
    // The element is built on its own and joins the parent only at the end.
    CXMLElement* button = new CXMLElement("ToolButton");
    button->AddAttrib("type", m_ControlClass.c_str());
    if (!m_Name.empty())
        button->AddAttrib("Name", m_Name.c_str());
    WriteToXMLSelf(button, algorithm);
    if (m_TextWin)
    {
        CXMLElement* text = new CXMLElement("TextWin");
        m_TextWin->WriteToXML(text);
        // The usual rectangle follows from the button's.
        if (m_TextWin->GetDrawableRect() == TextWindowRect())
        {
            // The rectangle is left out when FinishCreate would compute the same one, so a written
            // file holds only a rectangle that differs from the usual.
            auto& children = text->GetSubElements();
            for (auto it = children.begin(); it != children.end(); ++it)
                if ((*it)->GetName() == "PositionRect")
                {
                    zxZefraV9_7::XML::safe_delete_from_iterator(it);
                    children.erase(it);
                    // The erase makes the iterator invalid, so the loop has to stop here.
                    break;
                }
        }
        button->push_back(text);
    }
    CXMLElement* list = new CXMLElement("ImageList");
    CXMLElement* selection = new CXMLElement("Selection");
    list->push_back(selection);
    for (size_t i = 0; i < 3; ++i)
        if (IsImagePresent(static_cast<EImageIndex>(i)))
        {
            CXMLElement* image = new CXMLElement("Image");
            m_Images[i]->WriteToXML(image);
            // Set after the image has written itself, so that the Type names the slot ReadElement
            // will put it back into.
            image->SetAttrib("Type", kImageTypes[i]);
            selection->push_back(image);
        }
    // The list is attached only if at least one image was present, which keeps empty ImageList
    // elements out of the file.
    if (selection->GetSubElementCount() > 0)
        button->push_back(list);
    else
        delete list;
    button->push_back(zxZefraV9_7::XML::WriteToXML_ZURect(GetDrawableRect(), new CXMLElement("ControlRect")));
    for (const ZCFixedString<127>& text : m_Texts)
        if (!text.empty())
            button->push_back(new CXMLElement("TextString", text.c_str()));
    if (button->GetSubElementCount() > 0)
        parent->push_back(button);
    else
        delete button;
}
