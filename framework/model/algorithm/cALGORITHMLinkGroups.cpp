// cALGORITHM: link-group activation and propagation, the parameters' controller lists, and the
// binding of template-control copies in sub-views to consecutive parameters of their arrays.
#include "framework/model/algorithm/cALGORITHM.h"

#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"
#include "framework/model/interfaces/ZCParamControllerInterface.h"

#include <algorithm>

using namespace zxZefraV9_7;

namespace
{
// The exec callback's "execute now" selector.
constexpr int kExecute = 0;
} // namespace

// Spreads a parameter's value to the other members of its active link groups and binds controls to
// parameters. Switching a group on first updates the members' values if the group is absolute,
// then the GUI rebinds their controls; with no GUI given or stored, nothing changes, not even the
// active flag. Controller calls go to the parameter at the index after a range check. Batch
// controls take the free elements of a parameter array in order, and the caller's map of seen
// arrays lets later controls share the element that an earlier one took.
void cALGORITHM::SetLinkGroupActivation(int group, bool active, bool, ZCAlgorithmGUIInterface* gui)
{
    if (gui == nullptr)
        gui = m_GUI;
    if (gui == nullptr)
        return;
    // An unknown group gets an entry here. The flag is set before the values are spread, because
    // UpdateGroupParamsForValueChange skips inactive groups.
    LinkGroupInfo& info = m_LinkGroups[group];
    info.active = active;
    if (active && IsLinkAbsolute(group) && !info.members.empty() && !m_Params.empty())
    {
        // The first member is the source. With members 4, 7 and 9, the value of 4 is written to 7
        // and 9, provided that 4 lists this group among its own.
        BUFFER_HEADER* buffers = UpdateGroupParamsForValueChange(info.members.front());
        SendAndFreeBuffers(buffers, kExecute, true);
    }
    // The GUI may change the map no more than the controls: copy the members first.
    const std::vector<unsigned long> members = m_LinkGroups[group].members;
    gui->RebindLinkGroupControls(members, active);
}

int cALGORITHM::SetAllLinkGroupsActivation(bool active, bool b, ZCAlgorithmGUIInterface* gui)
{
    // The keys are gathered first, so that no map iterator is held while the calls below reach the
    // GUI.
    std::vector<int> groups;
    for (const auto& entry : m_LinkGroups)
        groups.push_back(entry.first);
    for (int group : groups)
        SetLinkGroupActivation(group, active, b, gui);
    return 0;
}

// Writes the value in the active setup to the linked members and returns the buffers of their
// updates as one unsent chain, which the caller must send and free. The result is null if the
// index is out of range or no buffers came of it. The walk goes one level deep: the members' own
// other groups are not followed.
cALGORITHM::BUFFER_HEADER* cALGORITHM::UpdateGroupParamsForValueChange(unsigned long index)
{
    if (index >= m_Params.size() || m_Params[index].linkGroups.empty())
        return nullptr;
    const int setup = m_ActiveSetup;
    const double value = m_Params[index].realWorld[setup];
    std::vector<bool> visited(m_Params.size(), false);
    BUFFER_HEADER* chain = nullptr;
    // The list is copied: a plug-in's update hook may not change it under the walk.
    const std::vector<int32_t> groups = m_Params[index].linkGroups;
    for (int32_t group : groups)
    {
        auto found = m_LinkGroups.find(group);
        if (found == m_LinkGroups.end() || !found->second.active)
            continue;
        const std::vector<unsigned long> members = found->second.members;
        for (unsigned long member : members)
        {
            // Groups may overlap: if parameter 1 is in groups {1, 2, 3} and {1, 3, 4}, a change of
            // it updates 2, 3 and 4 once each. The range test must stand before the lookup in
            // visited, which has one entry per parameter.
            if (member == index || member >= m_Params.size() || visited[member])
                continue;
            sCONTROL_PARAM& param = m_Params[member];
            param.realWorld[setup] = value;
            // The state is worked out with the member's own scaling, so members with different
            // scales can hold different states for the same value.
            if (param.inverseScaleFunc != nullptr)
                param.state[setup] = param.inverseScaleFunc(value, &param.scaleInfo);
            param.updateFlag = 3;
            BUFFER_HEADER* buffers = UpdateParamSelf(member);
            if (buffers != nullptr)
                // A failed join hands both chains back to the host's pool: the chain restarts empty.
                chain = chain == nullptr ? buffers : ChainBufs(chain, buffers);
            visited[member] = true;
        }
    }
    return chain;
}

void cALGORITHM::AddParamController(unsigned long index, long registration,
                                    ZCParamControllerInterface* control)
{
    if (index < m_Params.size())
        m_Params[index].AddController(registration, control);
}

int cALGORITHM::RemoveParamController(unsigned long index, long registration,
                                      ZCParamControllerInterface* control)
{
    return index < m_Params.size() ? m_Params[index].RemoveController(registration, control) : -1;
}

bool cALGORITHM::ControllerExists(unsigned long index, long registration, ZCParamControllerInterface* control)
{
    return index < m_Params.size() && m_Params[index].ControllerExists(registration, control);
}

// Returns the outcome of the last registration handled, or -1 when the control has none.
int cALGORITHM::RegisterParamFromBatchControl(unsigned long a, unsigned long b,
                                              const std::vector<unsigned long>& path,
                                              ZTSeenArrayControls& seen, ZCParamControllerInterface* control)
{
    if (control == nullptr)
        return -1;
    int result = -1;
    const unsigned long count = control->GetNumParamRegistrations();
    for (unsigned long i = 0; i < count; ++i)
    {
        const ZCFixedString<127> name(control->GetParamRegistrationArrayName(i));
        auto array = m_ParamArrays.find(name);
        if (array == m_ParamArrays.end())
        {
            result = -1;
            continue;
        }
        ZSParamArrayInfo& info = array->second;
        auto earlier = seen.find(name);
        // The array already has a control in this map, so no new element is used: the parameter
        // which that control holds in the array is looked up and this control joins it.
        if (earlier != seen.end())
        {
            unsigned long param = 0;
            result = GetCorrespondingParamID(earlier->second, info, param) == 0
                         ? RegisterSubViewControl(param, name, a, b, path, control)
                         : -1;
            continue;
        }
        // With firstIndex 20, size 4 and nextFreeElement 2, the control gets parameter 22. Once
        // nextFreeElement reaches 4 the array is full and the result is -1.
        if (info.nextFreeElement < info.size)
        {
            const unsigned long param = static_cast<unsigned long>(info.firstIndex + info.nextFreeElement);
            result = RegisterSubViewControl(param, name, a, b, path, control);
            // An element counts as taken only after a successful registration; otherwise the next
            // control is offered the same one.
            if (result == 0)
            {
                seen[name] = control;
                ++info.nextFreeElement;
            }
        }
        else
            result = -1;
    }
    return result;
}

int cALGORITHM::RegisterSubViewControl(unsigned long index, const ZCFixedString<127>& arrayName,
                                       unsigned long a, unsigned long b,
                                       const std::vector<unsigned long>& path,
                                       ZCParamControllerInterface* control)
{
    if (control == nullptr)
        return -1;
    const int result = control->RegisterFromParamArrayRegData(arrayName, index);
    // The control has been given the index by now; past the end of the parameters, just the
    // binding is left out.
    if (index >= m_Params.size())
        return result;
    sCONTROL_PARAM& param = m_Params[index];
    const bool unbound = param.subViewBinding[0] == -1 && param.subViewBinding[1] == -1;
    // The first control to arrive sets the binding. A later one replaces it only if this parameter
    // is its lead parameter.
    if (unbound || control->GetLeadParamIndex() == static_cast<long>(index))
    {
        param.subViewBinding[0] = static_cast<int64_t>(a);
        param.subViewBinding[1] = static_cast<int64_t>(b);
        param.subViewPath.assign(path.begin(), path.end());
    }
    return result;
}

int cALGORITHM::GetCorrespondingParamID(ZCParamControllerInterface* control, const ZSParamArrayInfo& array,
                                        unsigned long& out)
{
    out = static_cast<unsigned long>(-1);
    if (control == nullptr)
        return -1;
    const unsigned long count = control->GetNumParamRegistrations();
    for (unsigned long i = 0; i < count; ++i)
    {
        const unsigned long param = control->GetParamRegistrationParam(i);
        // The range is half open: firstIndex 20 and size 4 accept 20 to 23. The first match wins,
        // and an unassigned registration, marked -1, is passed over.
        if (param != static_cast<unsigned long>(-1) && param >= array.firstIndex &&
            param < array.firstIndex + array.size)
        {
            out = param;
            return 0;
        }
    }
    return -1;
}
