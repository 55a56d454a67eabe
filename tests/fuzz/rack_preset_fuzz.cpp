// The rack preset readers on an arbitrary preset text: the chainer preset taken apart into a rack
// record, the rack's bypass and mute flags read out of it, and the chunk re-read while an export
// writes a rack that carries the text as its stored preset.
#include "session/records/ZSTQChainer.h"

#include "TQFuzzSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace tq_session;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tq_fuzz::FreshSession session("preset.tqdb");
    // The readers take NUL-terminated text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    SqliteTQSession& store = session.Reset();

    ZSTQChainer rack;
    rack.m_number = 0;
    rack.m_plug_name = "Chainer";
    (void)store.i_parse_chainer_preset(rack, text.c_str());
    bool bypass = false, mute = false;
    (void)store.i_parse_chainer_preset_for_mute_and_bypass(text.c_str(), bypass, mute);

    rack.m_preset = text;
    if (store.i_add_chainer(rack, nullptr).code != eDB_Success)
        return 0;
    std::ostringstream out;
    (void)store.i_tqxs_export(out);
    return 0;
}
