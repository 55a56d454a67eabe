// SnapShotData: the whole content of one snapshot, its racks with their plug-in states included.
#pragma once

#include "session/records/ZSTQChainer.h"

#include <string>
#include <vector>

namespace tq_session
{

class SnapShotData
{
public:
    SnapShotData();
    // Empties name, note and racks and sets the number to -1.
    void clear();

    std::string m_name;
    int m_number = -1;
    std::string m_note;
    std::vector<ZSTQChainer> m_racks; // the automixer rack, when present, has number 501
};

} // namespace tq_session
