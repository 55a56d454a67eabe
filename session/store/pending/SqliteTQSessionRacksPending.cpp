// SqliteTQSession: the automixer rack conversion.
// Not built yet: each operation answers 5 (not implemented) after the usual open check.
#include "SqliteOperation.h"

namespace tq_session
{

ZSDBError SqliteTQSession::i_copy_tamsel_preset_to_plugin_preset()
{
    return run_reading<tq_session_copy_tamsel_preset_to_plugin_preset_error>(
        TQ_HERE, [this] { return not_implemented("i_copy_tamsel_preset_to_plugin_preset"); });
}

ZSDBError SqliteTQSession::i_copy_plugin_preset_to_tamsel_preset()
{
    return run_reading<tq_session_copy_plugin_preset_to_tamsel_preset_error>(
        TQ_HERE, [this] { return not_implemented("i_copy_plugin_preset_to_tamsel_preset"); });
}

} // namespace tq_session
