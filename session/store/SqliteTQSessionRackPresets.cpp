// SqliteTQSession: reading rack presets into records. No database is touched, so these take no
// transaction and an error never rolls an open batch back.
#include "session/store/SqliteOperation.h"

#include "session/xml/chunks/ChainerMuteBypassPresetParser.h"
#include "session/xml/chunks/ChainerPresetParser.h"

#include <boost/exception/diagnostic_information.hpp>

namespace tq_session
{

namespace
{

// Inside a catch block. The parses run without the wrapper's lock, beside other threads' operations,
// so their failure only reads the store's state (open, batch depth) and records nothing in it.
template <class Err> ZSDBError parse_failure(const SourceWhere& where, bool open, int batch_depth)
{
    Err error;
    error << errinfo_tq_session_nested_error(boost::current_exception())
          << boost::throw_function(where.function) << boost::throw_file(where.file)
          << boost::throw_line(where.line);
    const ZEDB_Error_Codes code = !open             ? eDB_NoDatabaseOpen
                                  : batch_depth > 0 ? eDB_FailedInBatch
                                                    : eDB_Failed;
    return ZSDBError(code, boost::diagnostic_information(error));
}

} // namespace

ZSDBError SqliteTQSession::i_parse_chainer_preset(ZSChainer& chainer, const char* preset)
{
    try
    {
        ChainerPresetParser::parse(*this, chainer, preset);
        return ZSDBError();
    }
    catch (...)
    {
        return parse_failure<tq_session_parse_chainer_preset_error>(TQ_HERE, m_connection.is_open(),
                                                                    m_batch_depth);
    }
}

ZSDBError SqliteTQSession::i_parse_chainer_preset_for_mute_and_bypass(const char* preset, bool& bypass,
                                                                      bool& mute)
{
    try
    {
        ChainerMuteBypassPresetParser::parse(preset, bypass, mute);
        return ZSDBError();
    }
    catch (...)
    {
        return parse_failure<tq_session_parse_chainer_preset_for_mute_and_bypass_error>(
            TQ_HERE, m_connection.is_open(), m_batch_depth);
    }
}

} // namespace tq_session
