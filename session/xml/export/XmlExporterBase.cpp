// XmlExporterBase: indentation.
#include "session/xml/export/XmlExporterBase.h"

namespace tq_session
{

// Indents a line by the shared depth; depth zero writes nothing.
void XmlExporterBase::write_indent()
{
    for (int i = 0; i < m_depth; ++i)
        m_out.put('\t');
}

} // namespace tq_session
