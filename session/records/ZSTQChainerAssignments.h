// ZSTQChainerAssignments: a rack's input and output channel assignment.
#pragma once

namespace tq_session
{

struct ZSTQChainerAssignments
{
    int m_number;
    int m_in_channel;
    int m_out_channel;
};

} // namespace tq_session
