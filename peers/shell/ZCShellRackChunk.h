// ZCShellRackChunk: the chainer's chunk ('XPst') in the preset chunk envelope: "PluginName"
// "Chainer", "ActiveSetup", and per setup a "PresetData" whose "PluginSpecificXMLData" holds the
// rack's marks and eight "slot" elements; and a slot plug-in's own chunk ("plugin_preset").
#pragma once

#include "peers/shell/ZSShellSlot.h"

#include <string>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
}
} // namespace zxZefraV9_7

class ZCShellChainer;

class ZCShellRackChunk
{
public:
    // Codes of a chunk that cannot be read; the chain is left as it was.
    enum
    {
        kNotXML = -8701,
        kWrongRoot = -8702,
        kNoPresetData = -8703
    };

    static int Write(const ZCShellChainer& chainer, zxZefraV9_7::Utils::ZCStMemObj& out);
    static std::string Write(const ZCShellChainer& chainer);
    // Without "Snapshot" every slot of each setup given is set; with it only the slots listed.
    static int Read(ZCShellChainer& chainer, const void* bytes, unsigned long size);

    // A slot of a setup as the chainer runs it: a running LV2 plug-in with the state it has now.
    static ZSShellSlot Running(const ZCShellChainer& chainer, int setup, int index);
    // A plug-in's own chunk: the envelope with its control values and its generic type.
    static std::string WritePlugIn(const ZSShellSlot& slot);
    // The control values (and the plug-in's current setup) of a plug-in chunk into the slot.
    static int ReadPlugIn(const std::string& text, ZSShellSlot& slot);
    // The LV2 plug-in URI a plug-in chunk names; empty when it names none.
    static std::string PlugInURI(const std::string& text);
    // One slot's "slot" element as text, and back (for copy and paste).
    static std::string WriteSlot(const ZSShellSlot& slot, int index);
    static int ReadSlot(const std::string& text, ZSShellSlot& slot);
};
