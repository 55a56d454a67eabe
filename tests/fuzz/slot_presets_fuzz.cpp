// The chain-preset rewrites of undo and the clipboard on arbitrary preset text: the slot marks
// removed (a text that does not parse stays as it is, one that parses keeps no mark), the occupied
// slots of setup A counted, and a slot's plug-in copied; none of them crashes or reads past a tree.
#include "engine/core/clipboard/ClipboardData.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zxZefraV9_7;
    Utils::ZCStMemObj preset(data, static_cast<unsigned long>(size));
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    const bool parses =
        size > 0 && builder.BuildFromSingleBuffer(data, static_cast<unsigned long>(size)) == eNoErr;
    ZCTrelliqCore::RemoveRackSlotAttributes(preset);
    if (!parses &&
        (preset.GetPtrSize() != size || (size > 0 && std::memcmp(preset.GetPtr(), data, size) != 0)))
        std::abort();
    if (parses)
    {
        const std::string text(preset.GetPtr(), preset.GetPtrSize());
        if (text.find("<slot_recall_safe") != std::string::npos ||
            text.find("<slot_hot_plugin") != std::string::npos)
            std::abort();
        const int occupied = ZCTrelliqCore::GetLastPlugInRack(root);
        if (occupied < 0)
            std::abort();
        ClipboardData copy;
        ZCTrelliqCore::CopyPluginFromPreset(root, int(size % 9) - 1, copy);
    }
    return 0;
}
