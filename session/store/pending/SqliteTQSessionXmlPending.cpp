// SqliteTQSession: the XML session file.
// Not built yet: each operation answers 5 (not implemented) after the usual open check.
#include "SqliteOperation.h"

namespace tq_session
{

ZSDBError SqliteTQSession::i_tqxs_import(const char*)
{
    return run_reading<tq_session_tqxs_import_error>(TQ_HERE,
                                                     [this] { return not_implemented("i_tqxs_import"); });
}

ZSDBError SqliteTQSession::i_tqxs_export(std::ostream&)
{
    return run_reading<tq_session_tqxs_export_error>(TQ_HERE,
                                                     [this] { return not_implemented("i_tqxs_export"); });
}

} // namespace tq_session
