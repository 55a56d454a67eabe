// SqliteTQSession: the XML session file, read into the open database and written from it, and a
// single rack preset taken apart into a rack record.
#include "session/store/SqliteOperation.h"

#include "session/xml/import/RackOnlyXmlHanlder.h"
#include "session/xml/export/SqlSessionXmlExport.h"
#include "session/store/SqliteXmlErrors.h"
#include "session/xml/import/TqxsParser.h"
#include "session/xml/XmlParser.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

void SqliteTQSession::parse_rack_xml_chunk(const std::string& preset, ZSChainer& rack)
{
    XmlParser parser;
    parser.add_handler("/", new RackOnlyXmlHanlder(parser, rack), false);
    parser.parse_xml_string(preset);
}

void SqliteTQSession::read_rack_preset(const std::string& preset, ZSChainer& rack)
{
    parse_rack_xml_chunk(preset, rack);
    // A document of any other root reads as nothing; storing that would leave the rack without a
    // preset, which no later read or export could take.
    if (rack.m_preset.empty())
        BOOST_THROW_EXCEPTION(tq_session_bad_rack_preset_error() << errinfo_tq_session_err_msg_error(
                                  "A rack preset must be a PresetChunkXMLTree or PresetXMLTree document"));
}

void SqliteTQSession::tqxs_import(const char* path)
{
    // Tens of thousands of rows of a handful of shapes: each shape is compiled once.
    SqlStmtCacheScope reuse(m_statements);
    m_import_plug_ids.clear();
    try
    {
        TqxsParser::parse(*this, path);
    }
    catch (...)
    {
        m_import_plug_ids.clear();
        throw;
    }
    m_import_plug_ids.clear();
}

ZSDBError SqliteTQSession::i_tqxs_import(const char* path)
{
    // One transaction, or part of the open batch's: a file that fails half-way leaves nothing behind.
    // A whole session's rows go straight into the file: through the log they would be written twice.
    return run_changing_with_rollback_journal<tq_session_tqxs_import_error>(TQ_HERE, [this, path]
                                                                            { tqxs_import(path); });
}

ZSDBError SqliteTQSession::i_tqxs_export(std::ostream& out)
{
    return run_reading<tq_session_tqxs_export_error>(TQ_HERE,
                                                     [this, &out]
                                                     {
                                                         // An exported session leaves the file whole
                                                         // when the disk has room for that; the export
                                                         // reads through the log all the same.
                                                         if (!in_transaction())
                                                         {
                                                             try
                                                             {
                                                                 restore_rollback_journal();
                                                             }
                                                             catch (...)
                                                             {
                                                             }
                                                         }
                                                         SqlSessionXmlExport::export_to_xml(*this, out);
                                                     });
}

} // namespace tq_session
