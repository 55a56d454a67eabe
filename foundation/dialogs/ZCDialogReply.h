// ZCDialogReply: what a file panel returns: the chosen path and whether a valid one was chosen.
#pragma once

#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{
namespace FM
{

struct ZCDialogReply
{
    ZCStPath m_ChosenPath;
    bool m_Chosen = false;
};

} // namespace FM
} // namespace zxZefraV9_7
