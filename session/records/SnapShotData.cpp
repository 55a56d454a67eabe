// SnapShotData: a new record is an empty one.
#include "session/records/SnapShotData.h"

namespace tq_session
{

SnapShotData::SnapShotData()
{
    clear();
}

void SnapShotData::clear()
{
    m_name.clear();
    m_note.clear();
    m_racks.clear();
    m_number = -1;
}

} // namespace tq_session
