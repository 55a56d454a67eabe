// The engine's handling of plug-in slot events reported by a rack's chainer, the question whether a
// rack's content may change, and the rack-preset rewrites the slot events, undo and the clipboard
// share.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/threads/sync/ZCStMutexLock.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zxZefraV9_7;
using XML::CXMLElement;
using XML::ElementVec;

namespace
{
const char* const kSlotEventsSource = "engine/core/core/ZCTrelliqCoreSlotEvents";

// Removes every element of the name anywhere below the root (the root itself is kept).
void RemoveElementsNamed(CXMLElement& root, const char* name)
{
    ElementVec& subs = root.GetSubElements();
    for (size_t i = 0; i < subs.size();)
    {
        CXMLElement* e = subs[i];
        if (std::strcmp(e->GetName().c_str(), name) == 0)
        {
            subs.erase(subs.begin() + long(i));
            delete e;
        }
        else
        {
            RemoveElementsNamed(*e, name);
            ++i;
        }
    }
}

bool Parse(const Utils::ZCStConstMemObj& text, CXMLElement& root)
{
    if (text.Empty())
        return false;
    XML::CXMLTreeBuilder builder(root);
    return builder.BuildFromSingleBuffer(text.GetPtr(), text.GetPtrSize()) == eNoErr;
}

ZTErr Write(const CXMLElement& root, Utils::ZCStMemObj& out)
{
    XML::CXMLTreeBuilder builder(const_cast<CXMLElement&>(root));
    return builder.WriteToZCStMemObj(out);
}

// The first element of the name anywhere in the tree (the root included), or null.
CXMLElement* FirstNamed(CXMLElement& root, const char* name)
{
    if (std::strcmp(root.GetName().c_str(), name) == 0)
        return &root;
    for (CXMLElement* e : root.GetSubElements())
        if (CXMLElement* found = FirstNamed(*e, name))
            return found;
    return nullptr;
}

// Replaces, in place, every element of the name below the root by a copy of the model.
void ReplaceElementsNamed(CXMLElement& root, const char* name, const CXMLElement& model)
{
    ElementVec& subs = root.GetSubElements();
    for (size_t i = 0; i < subs.size(); ++i)
    {
        CXMLElement* e = subs[i];
        if (std::strcmp(e->GetName().c_str(), name) == 0)
        {
            CXMLElement* copy = new CXMLElement(model);
            copy->SetParent(&root);
            subs[i] = copy;
            delete e;
        }
        else
            ReplaceElementsNamed(*e, name, model);
    }
}

size_t CountNamed(const CXMLElement& root, const char* name)
{
    size_t n = 0;
    for (const CXMLElement* e : root.GetSubElements())
        n += (std::strcmp(e->GetName().c_str(), name) == 0 ? 1 : 0) + CountNamed(*e, name);
    return n;
}

} // namespace

const CXMLElement* ZCTrelliqCore::FindPresetData(const CXMLElement& root, const char* setup)
{
    if (std::strcmp(root.GetName().c_str(), "PresetData") == 0)
    {
        std::string value;
        if (root.GetAttrib("Setup", value) && value == setup)
            return &root;
    }
    for (const CXMLElement* e : root.GetSubElements())
        if (const CXMLElement* found = FindPresetData(*e, setup))
            return found;
    return nullptr;
}

bool ZCTrelliqCore::OnRackCmdRackContentAboutToChange(ZCTrelliqRack* rack, int action, int value)
{
    zxThread::ZCStMutexLock lock(m_RackMutex);
    (void)rack;
    if (action == 0 || action == 1)
        return true;
    const bool allowed = DoCallback(26, reinterpret_cast<void*>(static_cast<intptr_t>(action))) != 0;
    if (!allowed)
        return false;
    if (action == 2)
        m_LastMovedFromSlot = value;
    return true;
}

ZTErr ZCTrelliqCore::RemoveRackSlotAttributes(CXMLElement& tree)
{
    RemoveElementsNamed(tree, "slot_recall_safe");
    RemoveElementsNamed(tree, "slot_hot_plugin");
    return eNoErr;
}

ZTErr ZCTrelliqCore::RemoveRackSlotAttributes(Utils::ZCStMemObj& preset)
{
    CXMLElement root;
    if (!Parse(preset, root))
        return eNoErr;
    RemoveRackSlotAttributes(root);
    Utils::ZCStMemObj text;
    const ZTErr err = Write(root, text);
    if (err == eNoErr)
        preset = text;
    return err;
}

ZTErr ZCTrelliqCore::SetPresetForNewlyCreatedRack(Utils::ZCStMemObj* preset)
{
    if (preset != nullptr)
        RemoveRackSlotAttributes(*preset);
    m_PendingPreset = preset;
    return eNoErr;
}

ZTErr ZCTrelliqCore::MakeMuteAndBypassSameInPresets(Utils::ZCStMemObj& target, const Utils::ZCStMemObj& source)
{
    CXMLElement targetTree;
    CXMLElement sourceTree;
    if (!Parse(target, targetTree) || !Parse(source, sourceTree))
    {
        LogString(3, "BuildFromZCStMemObj() failed", kSlotEventsSource, __LINE__);
        return -1;
    }
    for (const char* name : {"rack_bypass", "rack_mute"})
    {
        const CXMLElement* model = FirstNamed(sourceTree, name);
        if (model != nullptr)
            ReplaceElementsNamed(targetTree, name, *model);
    }
    Utils::ZCStMemObj text;
    const ZTErr err = Write(targetTree, text);
    if (err == eNoErr)
        target = text;
    return err;
}

int ZCTrelliqCore::GetLastPlugInRack(const CXMLElement& tree)
{
    const CXMLElement* setupA = FindPresetData(tree, "SETUP_A");
    return setupA != nullptr ? int(CountNamed(*setupA, "slot_data")) : 0;
}
