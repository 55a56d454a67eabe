// ZSChainer: clearing keeps the chainer's plug-in name, which belongs to the rack shell, not its content.
#include "session/records/ZSChainer.h"

namespace tq_session
{

ZSChainer::~ZSChainer() = default;

void ZSChainer::clear()
{
    m_preset.clear();
    m_name.clear();
    m_plugs.clear();
}

} // namespace tq_session
