// SqliteTQSession: reading rack presets into records. No database is touched, so these take no
// transaction and an error never rolls an open batch back.
#include "SqliteOperation.h"

#include "ChainerMuteBypassPresetParser.h"
#include "ChainerPresetParser.h"

namespace tq_session
{

ZSDBError SqliteTQSession::i_parse_chainer_preset(ZSChainer& chainer, const char* preset)
{
    try
    {
        ChainerPresetParser::parse(*this, chainer, preset);
        return ZSDBError();
    }
    catch (...)
    {
        tq_session_parse_chainer_preset_error error;
        return failure_result(error, TQ_HERE);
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
        tq_session_parse_chainer_preset_for_mute_and_bypass_error error;
        return failure_result(error, TQ_HERE);
    }
}

} // namespace tq_session
