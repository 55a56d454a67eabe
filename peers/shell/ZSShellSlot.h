// ZSShellSlot: one of a chainer setup's eight slots: the plug-in it holds, its control values and
// its marks. A slot whose plug-in is not installed keeps what it was given, to give it back as read.
#pragma once

#include "peers/shell/process/ShellPlugInCatalogue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

struct ZSShellSlot
{
    bool populated = false;
    std::string id; // four characters
    std::string name;
    std::string vendor;
    ShellPlugInCatalogue::Entry plugIn; // null when the id is not installed
    std::vector<float> values;
    bool bypass = false;
    bool disabled = false;
    bool sideChain = false;
    bool recallSafe = false;
    int hotPlugin = -1;
    int page = 0;
    bool setupB = false;  // the plug-in's own current setup
    std::string lv2State; // an LV2 plug-in's state text as read or last saved; empty when none
    // The "slot_data" element as read, for a plug-in that is not installed.
    std::shared_ptr<const zxZefraV9_7::XML::CXMLElement> kept;
    // Stable for the plug-in while it stays in the chain, so its process memory can be kept.
    int childKey = 0;

    // In the chain and processing: populated, not disabled, installed and loadable.
    bool Enabled() const { return populated && !disabled && plugIn && plugIn->IsLoadable(); }
    void Clear() { *this = ZSShellSlot(); }
};
