// ZSTQChainer: a rack as the session keeps it (one row of table rack), on top of its chainer record.
#pragma once

#include "session/records/SessionEnums.h"
#include "session/records/ZSChainer.h"

namespace tq_session
{

// The automixer's rack number: it follows the user racks (numbered 0..n-1) and is never renumbered.
constexpr int kTamselRackNumber = 501;

class ZSTQChainer : public ZSChainer
{
public:
    int m_number = -1; // position in the rack list; 501 for the automixer rack
    int m_rack_access_id = -1;
    int m_group_number = -1; // the automixer rack keeps its meter value here
    ZERackMode m_mode = eRackMode_0;
    int m_in_channel = -1;
    int m_out_channel = -1;
    int m_side_chain_channel = -1;
    bool m_active = false;
    bool m_recall_safe = false;
    int m_monitor_channel = -1;
    bool m_bypass = false;
    bool m_mute = false;
    int m_side_chain_type = -1;
};

} // namespace tq_session
