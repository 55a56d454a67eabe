// The left/right channel selector: its boxes and images, and the rebinding of its dependents.
#include "framework/gui/channels/CLRB_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/images/CZXImage.h"
#include "hosting/views/events/ZCEventData.h"

#include <cstring>

using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// The rows follow EPair and the columns are the slots; the XML reader and writer both index the
// table as [pair][slot], so a new pair needs its row in the matching place.
const char* const kSlotTypes[CLRB_X::eNumPairs][2] = {
    {"LRB_LEFT_OFF", "LRB_LEFT_ON"}, {"LRB_RIGHT_OFF", "LRB_RIGHT_ON"}, {"LRB_nCHANS_OFF", "LRB_nCHANS_ON"}};

// Left and top edges inside, right and bottom outside.
bool Contains(const ZURect<short>& r, const ZCPoint2D<short>& p)
{
    // A box from 10 to 20 holds 10 and 19 but not 20. The derived link box starts at the left
    // box's right edge, so a point on that shared edge belongs to the link box and not to the left
    // box.
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

} // namespace

CLRB_X::CLRB_X(CStandardGUI_X* gui)
    : cControl_X(gui), m_CurrentChannel(0), m_Linked(1), m_FirstSwitched(0), m_GraphDependent(nullptr),
      m_Algorithm(nullptr), m_EntriesBuilt(false)
{
}

// m_EntriesBuilt is copied too, so finishing a copy of a finished selector keeps the copied
// entries instead of building new ones.
CLRB_X::CLRB_X(const CLRB_X& other) = default;

// The dependents are borrowed pointers, so nothing is deleted for them; the image pairs go with
// their last shared owner.
CLRB_X::~CLRB_X() = default;

// Makes the image pairs on the first call, even for a null element; later reads fill the same
// images again.
void CLRB_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (m_ImagePairs.empty())
        for (int pair = 0; pair < eNumPairs; ++pair)
        {
            auto vector = std::make_shared<zxZefraV9_7::ZCZXImagesVector>(
                ResourceContainer(), GetGUI() ? GetGUI()->GetTexturesMaster() : nullptr, 2);
            vector->FinishCreateImages();
            m_ImagePairs.push_back(vector);
        }
    if (element == nullptr)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        const zxZefraV9_7::ZCFixedString<31>& name = child->GetName();
        if (name == "Image")
        {
            zxZefraV9_7::ZCFixedString<127> type;
            child->GetAttrib("Type", type);
            // The names in the table all differ, so at most one slot takes the element; a type
            // outside the table loads no image.
            for (int pair = 0; pair < eNumPairs; ++pair)
                for (int slot = 0; slot < 2; ++slot)
                    if (type == kSlotTypes[pair][slot])
                        (*m_ImagePairs[static_cast<size_t>(pair)])[static_cast<size_t>(slot)]->ReadFromXML(
                            child);
        }
        else if (name == "LeftBox")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_LeftBox);
        else if (name == "RightBox")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_RightBox);
    }
}

void CLRB_X::WriteToXMLSelf(CXMLElement* element, cALGORITHM*) const
{
    if (element == nullptr)
        return;
    for (int pair = 0; pair < eNumPairs && static_cast<size_t>(pair) < m_ImagePairs.size(); ++pair)
        for (int slot = 0; slot < 2; ++slot)
        {
            zxZefraV9_7::CZXImageDisplayer* image = GetPairImage(static_cast<EPair>(pair), slot);
            // An image that holds no picture (no element read for its slot) writes nothing.
            const auto* picture = dynamic_cast<const zxZefraV9_7::CZXImage*>(image);
            if (image == nullptr || !image->IsValid() || (picture != nullptr && picture->GetResID() == -1))
                continue;
            CXMLElement* child = new CXMLElement("Image");
            image->WriteToXML(child);
            child->SetAttrib("Type", kSlotTypes[pair][slot]);
            element->push_back(child);
        }
}

zxZefraV9_7::CZXImageDisplayer* CLRB_X::GetPairImage(EPair pair, int slot) const
{
    // The cast turns a negative pair into a huge index, so one comparison covers both ends of the
    // range.
    if (static_cast<size_t>(pair) >= m_ImagePairs.size() || slot < 0 || slot > 1)
        return nullptr;
    const zxZefraV9_7::ZCZXImagesVector& vector = *m_ImagePairs[static_cast<size_t>(pair)];
    return static_cast<size_t>(slot) < vector.size() ? vector[static_cast<size_t>(slot)] : nullptr;
}

int CLRB_X::FinishCreateSelf()
{
    // A link box without size is derived as the gap between the channel boxes: a left box ending
    // at 40 and a right box starting at 60 give a link box from 40 to 60, with the left box's top
    // and bottom.
    if (m_LinkBox.left == m_LinkBox.right && m_LinkBox.top == m_LinkBox.bottom)
        m_LinkBox = ZURect<short>(m_LeftBox.top, m_LeftBox.right, m_LeftBox.bottom, m_RightBox.left);
    // The dependents' registrations as they stand at the first finish are the reference of every
    // later rebinding; a second finish (a skin applied) finds them rebound already and keeps the
    // entries as they are.
    if (!m_EntriesBuilt)
    {
        m_EntriesBuilt = true;
        const std::vector<cControl_X*>& dependents = GetDependents();
        m_FirstSwitched = 0;
        m_GraphDependent = nullptr;
        // Only the front dependent can be the graph. It gets no entry, so its registrations are
        // not rebound; a channel switch just updates its pointer.
        if (!dependents.empty() && dependents.front() != nullptr &&
            dependents.front()->GetControlClass() == "Graph")
        {
            m_GraphDependent = dependents.front();
            m_FirstSwitched = 1;
        }
        for (size_t i = static_cast<size_t>(m_FirstSwitched); i < dependents.size(); ++i)
        {
            cControl_X* dependent = dependents[i];
            if (dependent == nullptr)
                continue;
            LRB_List entry;
            entry.control = dependent;
            const std::vector<ZCParamRegistrationData>& registrations = dependent->GetRegistrations();
            // Five registrations give n = 2: records 0 and 1 are the left channel, 2 and 3 the
            // right, and the switching loops do not reach record 4.
            entry.n = static_cast<int16_t>(registrations.size() / 2);
            for (const ZCParamRegistrationData& registration : registrations)
            {
                LRB record;
                record.updateGraphics = registration.GetUpdateGraphics() ? 1 : 0;
                record.param = static_cast<int16_t>(registration.GetRegisteredParam());
                record.info = registration.GetRegisterInfo();
                entry.stored.push_back(record);
            }
            m_Entries.push_back(entry);
        }
    }
    // Without a registration of its own the selector keeps the algorithm it had, null at first,
    // and with a null one ChangeLinkLR and SetCurrentChan return at once.
    if (!GetRegistrations().empty())
        m_Algorithm = GetRegistrations().front().GetAlgorithm();
    return 0;
}

cControl_X::BUFFER_HEADER* CLRB_X::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool&)
{
    if (event != nullptr)
    {
        const ZCPoint2D<short>& at = event->GetMouseLocation();
        if (Contains(m_LinkBox, at))
        {
            // The state changes before the call because ChangeLinkLR reads the new value to choose
            // between adding and removing.
            m_Linked = m_Linked ? 0 : 1;
            ChangeLinkLR();
        }
        else
        {
            const ZURect<short>* boxes[2] = {&m_LeftBox, &m_RightBox};
            for (int16_t channel = 0; channel < 2; ++channel)
                if (Contains(*boxes[channel], at))
                {
                    // A click on the current channel must not rebind: SetCurrentChan takes the
                    // other channel to be the one still in front.
                    if (channel != m_CurrentChannel)
                    {
                        m_CurrentChannel = channel;
                        SetCurrentChan();
                    }
                    break;
                }
        }
    }
    SetRefresh();
    return nullptr;
}

bool CLRB_X::IsGainDependent(const cControl_X& control) const
{
    // The comparison is exact and case-sensitive: a control named GainLeft counts, one named gain
    // does not.
    char name[8] = "";
    control.GetControlNameOfLength(4, name);
    return std::strcmp(name, "Gain") == 0;
}

void CLRB_X::RegisterStored(cControl_X& control, const LRB& record)
{
    ZCParamRegistrationData registration(m_Algorithm, static_cast<unsigned long>(record.param), false,
                                         record.info);
    control.Register(registration, GetExecCallBack());
}

void CLRB_X::ChangeLinkLR()
{
    if (m_Algorithm == nullptr || m_Entries.empty())
        return;
    for (LRB_List& entry : m_Entries)
    {
        cControl_X& control = *entry.control;
        const size_t n = static_cast<size_t>(entry.n);
        // A gain dependent is handled with a single record. With two registrations n is 1, so
        // linking adds stored[1] and unlinking removes position 1, whichever channel is current.
        if (IsGainDependent(control))
        {
            if (m_Linked)
            {
                if (entry.stored.size() > 1)
                    RegisterStored(control, entry.stored[1]);
            }
            else
                control.UnRegister(static_cast<unsigned long>(n));
            continue;
        }
        for (size_t i = 0; i < n; ++i)
        {
            // Unlinking passes the same n on every turn: the current channel fills positions 0 to
            // n - 1, and each removal brings the other channel's next registration down to n.
            if (m_Linked)
            {
                // With n = 2, channel 0 current adds records 2 and 3, and channel 1 current adds
                // records 0 and 1.
                const size_t other = static_cast<size_t>(1 - m_CurrentChannel) * n + i;
                if (other < entry.stored.size())
                    RegisterStored(control, entry.stored[other]);
            }
            else
                control.UnRegister(static_cast<unsigned long>(n));
        }
    }
}

void CLRB_X::SetCurrentChan()
{
    if (m_Algorithm == nullptr || m_Entries.empty())
        return;
    for (LRB_List& entry : m_Entries)
    {
        cControl_X& control = *entry.control;
        if (IsGainDependent(control))
            continue;
        const size_t n = static_cast<size_t>(entry.n);
        for (size_t i = 0; i < n; ++i)
        {
            // With n = 2 and channel 1 now current, i = 0 pairs record 2 with record 0, and i = 1
            // pairs record 3 with record 1.
            const size_t cur = static_cast<size_t>(m_CurrentChannel) * n + i;
            const size_t other = static_cast<size_t>(1 - m_CurrentChannel) * n + i;
            if (cur >= entry.stored.size() || other >= entry.stored.size())
                continue;
            const unsigned long curParam = static_cast<unsigned long>(entry.stored[cur].param);
            const unsigned long otherParam = static_cast<unsigned long>(entry.stored[other].param);
            // While linked, both parameters are registered and trade places. With 3 in front, 7
            // behind and 7 now current, this call turns the rear 7 into 3, and the next turns the
            // front 3 into 7.
            if (m_Linked)
                control.ChgRegister(m_Algorithm, curParam, otherParam, 0);
            // The graphics flag comes from stored[i], in the left half, whichever channel is
            // current.
            control.ChgRegister(m_Algorithm, otherParam, curParam, entry.stored[i].updateGraphics);
            if (entry.stored[i].updateGraphics)
                control.UpdatePointer(static_cast<unsigned long>(i));
        }
    }
    if (m_GraphDependent != nullptr)
        m_GraphDependent->UpdatePointer(0);
}

void CLRB_X::DrawPair(EPair pair, int slot, const ZURect<short>& box) const
{
    if (zxZefraV9_7::CZXImageDisplayer* image = GetPairImage(pair, slot))
        image->DrawImage(ZCPoint2D<short>(box.left, box.top));
}

// The order is back to front: the background lies under the link and channel images, and the base
// control draws last.
int CLRB_X::DrawSelf()
{
    const zxZefraV9_7::ZCZXImagesVector& own = GetBackgroundImages();
    if (zxZefraV9_7::CZXImageDisplayer* image = own.empty() ? nullptr : own.GetCurrentImage())
        image->DrawImage(ZCPoint2D<short>(GetDrawableRect().left, GetDrawableRect().top));
    DrawPair(eChans, m_Linked ? 1 : 0, m_LinkBox);
    const bool left = m_CurrentChannel == 0;
    DrawPair(left ? eLeft : eRight, 1, left ? m_LeftBox : m_RightBox);
    DrawPair(left ? eRight : eLeft, 0, left ? m_RightBox : m_LeftBox);
    return cControl_X::DrawSelf();
}
