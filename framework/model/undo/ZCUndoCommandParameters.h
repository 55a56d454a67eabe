// zxUndo::ZCUndoCommandParameters: an undo step holding the states of every parameter that is not
// display-only, set back one by one by Execute.
#pragma once

#include "framework/model/undo/ZCUndoCommand.h"

#include <vector>

class cALGORITHM;

namespace zxUndo
{

class ZCUndoCommandParameters : public Command
{
public:
    ZCUndoCommandParameters(cALGORITHM& algorithm, uint32_t type);

    bool IsSameType(const Command* other) const override;
    // As many states, all equal (a state that is not a number never equals).
    bool operator==(const Command& other) const override;
    // The states set again; their coefficient chains joined and sent once; the controls follow.
    int Execute() override;

    const std::vector<double>& GetStates() const { return m_States; }

private:
    cALGORITHM& m_Algorithm;
    std::vector<unsigned long> m_Indexes;
    std::vector<double> m_States;
};

} // namespace zxUndo
