// ZSPlug: one plug-in slot of a rack with its state in one snapshot (rows of plug and snapshot_plugin).
#pragma once

#include "session/records/SessionEnums.h"

#include <string>

namespace tq_session
{

struct ZSPlug
{
    int m_slot = -1;
    std::string m_plugin_name;
    std::string m_plugin_id; // four-character code as text
    bool m_disabled = false;
    bool m_side_chain = false;
    bool m_recall_safe = false;
    int m_hot_plugin = -1;
    bool m_bypass = false;
    bool m_mute = false;
    ZESetupTypes m_setup_type = eSetupType_A;
    std::string m_preset;
    std::string m_vendor_name;
    // Not 0: the engine does not add this plug again after a rack preset load.
    int m_skip = 0;
};

} // namespace tq_session
