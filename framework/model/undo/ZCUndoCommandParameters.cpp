// Parameter-state undo steps.
#include "framework/model/undo/ZCUndoCommandParameters.h"

#include "framework/model/algorithm/cALGORITHM.h"

namespace zxUndo
{

// Captures the states at construction in two parallel vectors, one of parameter indexes and one of
// values, so entry i of both belongs together. Display-only parameters are skipped, which is why
// the index must be stored. Execute replays the pairs on the same algorithm, held by reference, so
// the algorithm must outlive the command.
ZCUndoCommandParameters::ZCUndoCommandParameters(cALGORITHM& algorithm, uint32_t type)
    : Command("Setup change", type), m_Algorithm(algorithm)
{
    for (unsigned long i = 0; i < algorithm.GetNumParams(); ++i)
        if (!algorithm.GetParams()[i].flags.IsAnySet(zxZefraV9_7::sCONTROL_PARAM::kDisplayOnlyParam))
        {
            m_Indexes.push_back(i);
            m_States.push_back(algorithm.GetParamState(i));
        }
}

bool ZCUndoCommandParameters::IsSameType(const Command* other) const
{
    // The cast yields null for a null pointer as well as for another command class, so both count
    // as different.
    const ZCUndoCommandParameters* parameters = dynamic_cast<const ZCUndoCommandParameters*>(other);
    return parameters != nullptr && parameters->GetName() == GetName() && parameters->GetType() == GetType();
}

bool ZCUndoCommandParameters::operator==(const Command& other) const
{
    const ZCUndoCommandParameters* parameters = dynamic_cast<const ZCUndoCommandParameters*>(&other);
    if (parameters == nullptr || parameters->m_States.size() != m_States.size())
        return false;
    for (size_t i = 0; i < m_States.size(); ++i)
        if (!(m_States[i] == parameters->m_States[i]))
            return false;
    return true;
}

int ZCUndoCommandParameters::Execute()
{
    cALGORITHM::BUFFER_HEADER* chain = nullptr;
    for (size_t i = 0; i < m_States.size(); ++i)
        if (cALGORITHM::BUFFER_HEADER* buffers = m_Algorithm.UpdateParamState(m_Indexes[i], m_States[i]))
            chain = chain == nullptr ? buffers : m_Algorithm.ChainBufs(chain, buffers);
    // A null chain means no update returned buffers, and the result is then 0. The controls are
    // refreshed even when sending fails.
    const int err = chain != nullptr ? m_Algorithm.SendAndFreeBuffers(chain, 0, true) : 0;
    m_Algorithm.UpdateControlsFromParams(eActiveSetup);
    return err;
}

} // namespace zxUndo
