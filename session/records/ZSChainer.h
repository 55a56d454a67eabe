// ZSChainer: a rack as its chainer plug-in (name, own preset, chainer name) with the plug-in chain.
#pragma once

#include "session/records/ZSPlug.h"

#include <string>
#include <vector>

namespace tq_session
{

class ZSChainer
{
public:
    ZSChainer() = default;
    virtual ~ZSChainer();
    // Declared, so that the virtual destructor does not take the moves away: lists of racks grow and
    // hand their records on without copying every preset text.
    ZSChainer(const ZSChainer&) = default;
    ZSChainer(ZSChainer&&) noexcept = default;
    ZSChainer& operator=(const ZSChainer&) = default;
    ZSChainer& operator=(ZSChainer&&) noexcept = default;
    // Empties the preset, the name and the plug list; the chainer's plug-in name is kept.
    virtual void clear();

    std::string m_name;
    std::string m_preset;
    std::string m_plug_name;
    std::vector<ZSPlug> m_plugs;
};

} // namespace tq_session
