// RackXmlHanlder: one rack of the live state in a session file, stored with its preset chunk taken
// apart into the rack's own preset and its plug-ins.
#pragma once

#include "session/xml/handlers/SessionXmlHanlder.h"
#include "session/records/ZSTQChainer.h"

namespace tq_session
{

class RackXmlHanlder : public SessionXmlHanlder
{
public:
    explicit RackXmlHanlder(ISessionXmlParser& parser);

    void endElement(char const* name) override;

private:
    ZSTQChainer m_rack;
    int m_mode = 0; // read as a number, stored as the rack mode
};

} // namespace tq_session
