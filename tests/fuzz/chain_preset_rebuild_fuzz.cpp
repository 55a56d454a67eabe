// The chain-preset builder on an arbitrary stored rack record: the input is split at its first NUL
// into the rack's stored chunk and one plug-in's preset text; the full chunk and a partial one (with
// slots outside 0-7) are rebuilt, and what comes out of a stored chunk and a plug-in preset that both
// read must read again.
#include "engine/core/rack/ZURackPresetChunk.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "session/records/ZSTQChainer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    tq_session::ZSTQChainer rack;
    rack.m_preset = input.substr(0, cut);
    rack.m_mute = size % 2 == 1;
    tq_session::ZSPlug plug;
    plug.m_slot = int(size % 10); // also past the slots
    plug.m_setup_type = size % 3 == 0 ? tq_session::eSetupType_B : tq_session::eSetupType_A;
    plug.m_plugin_id = input.substr(0, size % 6);
    plug.m_preset = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    rack.m_plugs.push_back(plug);
    // Only characters XML can carry come back readable: the check holds for a plug-in preset that reads.
    bool plugReads = false;
    {
        zxZefraV9_7::XML::CXMLElement root;
        zxZefraV9_7::XML::CXMLTreeBuilder tree(root);
        plugReads = tree.BuildFromSingleBuffer(plug.m_preset.data(), plug.m_preset.size()) == 0;
    }
    for (bool partial : {false, true})
    {
        zxZefraV9_7::Utils::ZCStMemObj out;
        const int err = partial ? GetPartialChainerPreset(rack, true, out, {9, plug.m_slot, -1, 3})
                                : GetFullChainerPreset(rack, false, out);
        if (err != 0 || !plugReads)
            continue;
        zxZefraV9_7::XML::CXMLElement root;
        zxZefraV9_7::XML::CXMLTreeBuilder tree(root);
        if (tree.BuildFromSingleBuffer(out.GetPtr(), out.GetPtrSize()) != 0)
            std::abort(); // a chunk that was read and written must read again
    }
    return 0;
}
