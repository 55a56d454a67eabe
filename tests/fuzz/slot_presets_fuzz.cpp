// The chain-preset rewrites of undo and the clipboard on arbitrary preset text: the slot marks
// removed (a text that does not parse stays as it is, one that parses keeps no mark), the occupied
// slots of setup A counted, and a slot's plug-in copied; none of them crashes or reads past a tree.
// Names are matched whole: an element whose name only begins like a mark is no mark and stays.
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

namespace
{

using zxZefraV9_7::XML::CXMLElement;

bool IsMark(const CXMLElement& e)
{
    return std::strcmp(e.GetName().c_str(), "slot_recall_safe") == 0 ||
           std::strcmp(e.GetName().c_str(), "slot_hot_plugin") == 0;
}

size_t CountNamed(const CXMLElement& root, const char* name)
{
    size_t n = 0;
    for (const CXMLElement* e : root.GetSubElements())
        n += (std::strcmp(e->GetName().c_str(), name) == 0 ? 1 : 0) + CountNamed(*e, name);
    return n;
}

size_t CountElements(const CXMLElement& root)
{
    size_t n = 1;
    for (const CXMLElement* e : root.GetSubElements())
        n += CountElements(*e);
    return n;
}

// The elements a removal takes: every mark with everything inside it.
size_t MarkedElements(const CXMLElement& root)
{
    size_t n = 0;
    for (const CXMLElement* e : root.GetSubElements())
        n += IsMark(*e) ? CountElements(*e) : MarkedElements(*e);
    return n;
}

} // namespace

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
        // (A name cut inside a multi-byte character may not read again; what reads is checked.)
        XML::CXMLElement result;
        XML::CXMLTreeBuilder reread(result);
        if (reread.BuildFromSingleBuffer(preset.GetPtr(), preset.GetPtrSize()) == eNoErr &&
            (CountNamed(result, "slot_recall_safe") != 0 || CountNamed(result, "slot_hot_plugin") != 0 ||
             CountElements(result) + MarkedElements(root) != CountElements(root)))
            std::abort();
        const int occupied = ZCTrelliqCore::GetLastPlugInRack(root);
        if (occupied < 0)
            std::abort();
        ClipboardData copy;
        ZCTrelliqCore::CopyPluginFromPreset(root, int(size % 9) - 1, copy);
    }
    return 0;
}
