// TargetSpecificDataArray: a thread's trace files of one file block, one per target, with the flags
// that tell whether the block's opening was printed to each.
#pragma once

#include "foundation/trace/DCFile.h"

namespace zxZefraV9_7
{

struct TargetSpecificDataArray
{
    DCFile m_Files[2];
    bool m_Printed[2] = {false, false};
};

} // namespace zxZefraV9_7
