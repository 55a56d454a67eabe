// XmlExporterBase: the output stream of an XML export and the nesting depth that every writer of
// one export shares (one tab of indentation per level).
#pragma once

#include <ostream>

namespace tq_session
{

class XmlExporterBase
{
public:
    explicit XmlExporterBase(std::ostream& out) : m_out(out) {}
    virtual ~XmlExporterBase() = default;
    XmlExporterBase(const XmlExporterBase&) = delete;
    XmlExporterBase& operator=(const XmlExporterBase&) = delete;

    virtual void do_export() = 0;

    std::ostream& out() { return m_out; }
    int depth() const { return m_depth; }
    void inc_depth() { ++m_depth; }
    void dec_depth() { --m_depth; }
    // As many tabs as the current depth.
    void write_indent();

private:
    std::ostream& m_out;
    int m_depth = 0;
};

} // namespace tq_session
