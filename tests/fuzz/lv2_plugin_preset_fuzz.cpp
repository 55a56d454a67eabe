// An LV2 slot's own chunk ("plugin_preset") on arbitrary bytes: the URI it names, its control
// values and its state text. What reads keeps the slot's control count, writes a chunk that names
// the slot's plug-in and reads back to the same values and state; the state text goes through the
// check and, passing it, to lilv's reader as a restore takes it.
#include "peers/shell/ZCShellRackChunk.h"
#include "peers/shell/ZSShellSlot.h"
#include "peers/shell/lv2/ShellLV2StateText.h"

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace
{

LV2_URID Map(LV2_URID_Map_Handle, const char* uri)
{
    static std::map<std::string, LV2_URID> ids;
    auto it = ids.find(uri);
    return it != ids.end() ? it->second : (ids[uri] = LV2_URID(ids.size() + 1));
}

std::shared_ptr<const ShellPlugInDescriptor> PlugIn()
{
    auto lv2 = std::make_shared<ShellLV2PlugIn>();
    lv2->uri = "http://plugin.org.uk/swh-plugins/amp";
    lv2->hasState = true;
    auto d = std::make_shared<ShellPlugInDescriptor>();
    d->id = d->genericType = "Ab3x";
    d->name = "Amplifier";
    d->lv2 = lv2;
    for (const char* name : {"gain", "mode", "mix"})
    {
        ShellPlugInControl c;
        c.name = name;
        d->controls.push_back(c);
    }
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto plugIn = PlugIn();
    static LilvWorld* world = lilv_world_new();
    static LV2_URID_Map map{nullptr, Map};
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string uri = ZCShellRackChunk::PlugInURI(text);
    ZSShellSlot slot;
    slot.populated = true;
    slot.plugIn = plugIn;
    slot.id = plugIn->id;
    slot.name = plugIn->name;
    slot.values = {1.0f, 2.0f, 3.0f};
    if (ZCShellRackChunk::ReadPlugIn(text, slot) != 0)
        return 0;
    if (slot.values.size() != 3)
        std::abort();
    const std::string written = ZCShellRackChunk::WritePlugIn(slot);
    if (ZCShellRackChunk::PlugInURI(written) != plugIn->lv2->uri)
        std::abort();
    ZSShellSlot again = slot;
    again.values = {0.0f, 0.0f, 0.0f};
    again.lv2State.clear();
    if (ZCShellRackChunk::ReadPlugIn(written, again) != 0 || again.lv2State != slot.lv2State ||
        std::memcmp(again.values.data(), slot.values.data(), 3 * sizeof(float)) != 0)
        std::abort();
    // As a restore takes it: lilv reads only a text that passed the check.
    if (!ShellLV2StateText::PlugInOf(slot.lv2State).empty())
        if (LilvState* state = lilv_state_new_from_string(world, &map, slot.lv2State.c_str()))
            lilv_state_free(state);
    (void)uri;
    return 0;
}
