// cControl_X: the registrations on parameters, the controller lists that follow them, their
// element in the GUI tree and the parameter changes that reach the control.
#include "framework/gui/controls/cControl_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "framework/model/params/sCONTROL_PARAM.h"

using zxZefraV9_7::sCONTROL_PARAM;
using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// A missing attribute counts as false, and so does any text other than "true", such as "1".
bool IsTrue(const CXMLElement* element, const char* name)
{
    ZCFixedString<15> text;
    return element->GetAttrib(name, text) && text == "true";
}

} // namespace

// Enters this control in the parameter's controller list under the registration's place in
// m_Registrations. That number must stay equal to the place, which is why UnRegister() renumbers
// entries. An unbound registration or an unknown parameter is skipped.
void cControl_X::AttachController(const ZCParamRegistrationData& registration, unsigned long index)
{
    if (!registration.IsBound())
        return;
    if (sCONTROL_PARAM* param = registration.GetAlgorithm()->GetParam(registration.GetRegisteredParam()))
        param->AddController(static_cast<int64_t>(index), this);
}

// Needs the index used when attaching, and has to run while the registration still names the old
// parameter, because it finds the list through it.
void cControl_X::DetachController(const ZCParamRegistrationData& registration, unsigned long index)
{
    if (!registration.IsBound())
        return;
    if (sCONTROL_PARAM* param = registration.GetAlgorithm()->GetParam(registration.GetRegisteredParam()))
        param->RemoveController(static_cast<int64_t>(index), this);
}

// Brings value, label and units in line with the bound parameter, so the parameter must be set
// before the call.
void cControl_X::AfterBinding(ZCParamRegistrationData& registration)
{
    registration.UpdateValue();
    registration.UpdateLabel();
    registration.UpdateUnits();
}

// Returns 0 on success and -1 for an unbound registration, which leaves the control unchanged,
// callback included.
int cControl_X::Register(ZCParamRegistrationData& registration, ZTExecCallBack callback)
{
    if (!registration.IsBound())
        return -1;
    m_ExecCallBack = callback;
    // Taken before the push_back, the size equals the place the new registration is about to get.
    const unsigned long index = static_cast<unsigned long>(m_Registrations.size());
    if (registration.GetUpdateGraphics())
        AttachController(registration, index);
    registration.SetRegisteredParam(registration.GetRegisteredParam(), registration.GetUpdateGraphics());
    AfterBinding(registration);
    // The list stores a copy, so the registration has to be fully prepared by now. Later changes
    // to the caller's object do not reach the control.
    m_Registrations.push_back(registration);
    cALGORITHM* algorithm = registration.GetAlgorithm();
    // UpdateDisabledMode() looks the registration up by index, so this has to follow the
    // push_back.
    if (algorithm->GetParamFlags(registration.GetRegisteredParam()).IsSet(sCONTROL_PARAM::kConstantDisabled))
        UpdateDisabledMode(index);
    return 0;
}

// Stores a registration that knows its array's name but has no parameter yet. It holds a place in
// the list without a controller entry until RegisterFromParamArrayRegData() binds it.
int cControl_X::AddParamArrayRegData(ZCParamRegistrationData& registration, ZTExecCallBack callback)
{
    if (!registration.IsParamArrayRegData())
        return -1;
    m_ExecCallBack = callback;
    m_Registrations.push_back(registration);
    return 0;
}

// Binds the first registration still waiting under the array's name. Two waiting under one name
// take two calls, filled in list order; -1 means none was left.
int cControl_X::RegisterFromParamArrayRegData(const ZCFixedString<127>& arrayName, unsigned long param)
{
    for (size_t i = 0; i < m_Registrations.size(); ++i)
    {
        ZCParamRegistrationData& registration = m_Registrations[i];
        if (!registration.IsParamArrayRegData() || registration.GetParamArrayName() != arrayName)
            continue;
        // The register info is saved and put back after binding, so that setting the parameter and
        // refreshing the texts cannot alter how the registration responds to gestures.
        const ZCRegisterInfo saved = registration.GetRegisterInfo();
        // The parameter comes before AttachController(), which reads it to find the controller
        // list to join.
        registration.SetRegisteredParam(param, registration.GetUpdateGraphics());
        if (registration.GetUpdateGraphics())
            AttachController(registration, static_cast<unsigned long>(i));
        AfterBinding(registration);
        registration.SetRegisterInfo(saved);
        // Ends the waiting state. Otherwise the next call for this name would bind the same
        // registration again.
        registration.RemoveParamArrayRegData();
        return 0;
    }
    return -1;
}

// Moves the first registration on oldParam to newParam and then stops. A null algorithm keeps the
// current one. The add argument decides both whether a controller is attached and the
// registration's new graphics-update setting.
void cControl_X::ChgRegister(cALGORITHM* algorithm, unsigned long oldParam, unsigned long newParam, short add)
{
    for (size_t i = 0; i < m_Registrations.size(); ++i)
    {
        ZCParamRegistrationData& registration = m_Registrations[i];
        if (registration.GetRegisteredParam() != oldParam)
            continue;
        const ZCRegisterInfo saved = registration.GetRegisterInfo();
        // Detaching comes before the algorithm and parameter change; afterwards the old controller
        // list could no longer be found from the registration.
        if (registration.GetUpdateGraphics())
            DetachController(registration, static_cast<unsigned long>(i));
        if (algorithm)
            registration.SetAlgorithm(algorithm);
        registration.SetRegisteredParam(newParam, add != 0);
        if (add != 0)
            AttachController(registration, static_cast<unsigned long>(i));
        AfterBinding(registration);
        registration.SetRegisterInfo(saved);
        return;
    }
}

void cControl_X::UnRegister(unsigned long index)
{
    if (index >= m_Registrations.size())
        return;
    // Detached while it is still in the list, under its present index.
    if (m_Registrations[index].GetUpdateGraphics())
        DetachController(m_Registrations[index], index);
    // The registrations after it move down one place: their controller entries move with them.
    for (size_t i = index + 1; i < m_Registrations.size(); ++i)
        if (m_Registrations[i].GetUpdateGraphics())
        {
            sCONTROL_PARAM* param =
                m_Registrations[i].IsBound()
                    ? m_Registrations[i].GetAlgorithm()->GetParam(m_Registrations[i].GetRegisteredParam())
                    : nullptr;
            // An entry is added under the new number only if one was removed under the old. Going
            // upwards, each number is free before it is reused: with registration 1 of 0 to 3
            // removed, 2 becomes 1 and then 3 becomes 2.
            if (param && param->RemoveController(static_cast<int64_t>(i), this) == 0)
                param->AddController(static_cast<int64_t>(i - 1), this);
        }
    m_Registrations.erase(m_Registrations.begin() + static_cast<long>(index));
    // Keeps the lead on the same registration: lead 3 becomes 2 when 1 is removed. If the lead
    // itself is removed the number stays, now naming its successor or lying past the end, which
    // the lead getters test for.
    if (m_LeadRegistration > index && m_LeadRegistration > 0)
        --m_LeadRegistration;
}

void cControl_X::UnRegisterAllAndClearTextures()
{
    // Removes from the back, so no remaining registration changes place and no controller entry
    // needs renumbering.
    while (!m_Registrations.empty())
    {
        const unsigned long last = static_cast<unsigned long>(m_Registrations.size() - 1);
        ZCParamRegistrationData& registration = m_Registrations.back();
        if (registration.GetUpdateGraphics())
            DetachController(registration, last);
        // Textures are released before the pop_back, while the registration still leads to its
        // algorithm and parameter.
        if (registration.IsBound())
            if (ZCParamGraphDataInterface* graph =
                    registration.GetAlgorithm()->GetParamGraphData(registration.GetRegisteredParam()))
                graph->ReleaseTextures();
        m_Registrations.pop_back();
    }
}

// The no-undo flag overrules everything. Otherwise one registration is enough, if its parameter is
// savable or it lacks the eRegNone flag. An empty list gives false.
bool cControl_X::AreRegisterdParamsSavable() const
{
    if (GetControlFlag(eDontRecordUndo))
        return false;
    for (const ZCParamRegistrationData& registration : m_Registrations)
        if (registration.IsParamSavable() || !registration.GetRegisterFlag(eRegNone))
            return true;
    return false;
}

// Null when the lead index is outside the list, as with an empty one. The pointer goes into the
// vector, so adding or removing registrations can make it invalid.
ZCParamRegistrationData* cControl_X::GetLeadRegistration()
{
    return m_LeadRegistration < m_Registrations.size() ? &m_Registrations[m_LeadRegistration] : nullptr;
}

// Gives the parameter number, not the place in the list, and -1 if there is no lead or it is
// unbound.
long cControl_X::GetLeadParamIndex() const
{
    if (m_LeadRegistration >= m_Registrations.size() || !m_Registrations[m_LeadRegistration].IsBound())
        return -1;
    return static_cast<long>(m_Registrations[m_LeadRegistration].GetRegisteredParam());
}

void cControl_X::UpdatePointer(unsigned long index)
{
    if (index >= m_Registrations.size())
        return;
    // A hidden control skips its pointer, but value and label below are still updated so that they
    // do not go stale.
    if (!IsHidden())
        UpdatePointerSelf(index);
    ZCParamRegistrationData& registration = m_Registrations[index];
    registration.UpdateValue();
    registration.UpdateLabel();
    // Inside a father, the father is marked for refresh in place of this control.
    if (m_Father)
        m_Father->SetRefresh();
    else
        SetRefresh();
    const ZCStaticText* value = registration.GetValueWin();
    if (value && value->IsShownOnHover() && IsHoverToBeCleaned() && m_GUI)
        m_GUI->RefreshWholeView();
}

// The control has one disabled state for all its registrations, so the registration updated last
// decides it. SetDisabled() and ClearDisabled() run just when that state changes.
void cControl_X::UpdateDisabledMode(unsigned long index)
{
    if (GetControlFlag(eIgnoreDisableMode) || index >= m_Registrations.size() ||
        !m_Registrations[index].IsBound())
        return;
    const ZCParamRegistrationData& registration = m_Registrations[index];
    const bool disabled =
        registration.GetAlgorithm()->GetParamDisabledMode(registration.GetRegisteredParam()) != 0;
    if (disabled != m_Disabled)
    {
        if (disabled)
            SetDisabled();
        else
            ClearDisabled();
    }
}

void cControl_X::ReadFromXMLParameterList(const CXMLElement* element, cALGORITHM* algorithm, bool notTemplate)
{
    if (!element || !algorithm)
        return;
    zxZefraV9_7::ZTResContainerType& container = ResourceContainer();
    zxOGL::Draw::ZCNonSharedTexturesMaster* master = m_GUI ? m_GUI->GetTexturesMaster() : nullptr;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() != "Param")
            continue;
        bool isArray = false, updateGraphics = false, lead = false;
        ZCFixedString<127> name;
        ReadFromXMLParameterList_Attributes(child, isArray, updateGraphics, lead, name);
        // Remembered so that the lead test at the end can tell whether this element really added a
        // registration.
        const size_t before = m_Registrations.size();
        if (isArray)
        {
            ZCParamRegistrationData registration(algorithm, name, updateGraphics, ZCRegisterInfo());
            registration.ReadFromXML(child, container, GetDrawableRect(), master);
            AddParamArrayRegData(registration, m_ExecCallBack);
        }
        else
        {
            const long index = algorithm->GetParamIDFromName(name.c_str());
            // Skips names the algorithm does not know. The negative test must precede the cast,
            // which would turn -1 into a huge number.
            if (index < 0 || static_cast<unsigned long>(index) >= algorithm->GetNumParams())
                continue;
            // A template never asks for graphics updates, so Register() attaches no controller for
            // it.
            ZCParamRegistrationData registration(algorithm, static_cast<unsigned long>(index),
                                                 updateGraphics && notTemplate, ZCRegisterInfo());
            // Reading comes before Register(), which copies the registration into the list.
            registration.ReadFromXML(child, container, GetDrawableRect(), master);
            Register(registration, m_ExecCallBack);
            const ZCStaticText* value =
                m_Registrations.empty() ? nullptr : m_Registrations.back().GetValueWin();
            if (!m_HoverTextPresent && value && value->IsShownOnHover())
                m_HoverTextPresent = true;
        }
        // The lead is the registration just added: going from 2 to 3 entries makes it 2. If
        // several elements claim the lead, the last one added wins.
        if (lead && m_Registrations.size() > before)
            m_LeadRegistration = m_Registrations.size() - 1;
    }
}

void cControl_X::ReadFromXMLParameterList_Attributes(const CXMLElement* param, bool& isArray,
                                                     bool& updateGraphics, bool& lead,
                                                     ZCFixedString<127>& name)
{
    isArray = IsTrue(param, "ParamArray");
    updateGraphics = IsTrue(param, "UpdateGraphics");
    lead = IsTrue(param, "LeadParam");
    param->GetAttrib("Name", name);
}

void cControl_X::UpdateFromXMLParameterList(const CXMLElement* element, cALGORITHM* algorithm)
{
    if (!element || !algorithm)
        return;
    zxOGL::Draw::ZCNonSharedTexturesMaster* master = m_GUI ? m_GUI->GetTexturesMaster() : nullptr;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() != "Param")
            continue;
        ZCFixedString<127> name;
        child->GetAttrib("Name", name);
        const unsigned long index = static_cast<unsigned long>(algorithm->GetParamIDFromName(name.c_str()));
        // Goes through the whole list, since several registrations may share one parameter and all
        // of them need the new skin.
        for (ZCParamRegistrationData& registration : m_Registrations)
        {
            if (registration.GetRegisteredParam() != index)
                continue;
            // A temporary carrier for the skin data. It is bound to parameter 0 without graphics
            // updates and never registered; UpdateDataForSkinChange() takes over what was read.
            ZCParamRegistrationData skin(algorithm, 0ul, false, ZCRegisterInfo());
            skin.ReadFromXML(child, ResourceContainer(), GetDrawableRect(), master);
            registration.UpdateDataForSkinChange(skin);
        }
    }
}

// Adds a ParameterList element with one Param per registration, in list order, so that reading it
// back gives the same indices. An empty list adds no element at all.
void cControl_X::WriteToXMLParameterList(CXMLElement* element) const
{
    if (m_Registrations.empty())
        return;
    CXMLElement* list = new CXMLElement("ParameterList");
    for (size_t i = 0; i < m_Registrations.size(); ++i)
    {
        const ZCParamRegistrationData& registration = m_Registrations[i];
        CXMLElement* param = new CXMLElement("Param");
        registration.WriteToXML(param, GetDrawableRect());
        // An array registration not bound yet keeps its array's name, so that it reads back as one.
        if (registration.IsParamArrayRegData())
        {
            param->SetAttrib("Name", registration.GetParamArrayName().c_str());
            param->SetAttrib("ParamArray", "true");
        }
        // Lead 0 is not written; the reading side leaves m_LeadRegistration alone when no element
        // claims the lead.
        if (m_LeadRegistration != 0 && i == m_LeadRegistration)
            param->SetAttrib("LeadParam", "true");
        // The new elements are handed to their parents and not deleted here.
        list->push_back(param);
    }
    element->push_back(list);
}
