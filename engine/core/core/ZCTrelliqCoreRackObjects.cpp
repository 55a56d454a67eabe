// The engine's side of its rack objects: the rack-wide switches, the chain-preset element swaps,
// and the changes of a rack that other parts of the engine take up.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <utility>

using namespace zxZefraV9_7;

ZTErr ZCTrelliqCore::SetPropagateMode(bool on)
{
    m_PropagateMode = on;
    return eNoErr;
}

ZTErr ZCTrelliqCore::SetForceHideViewerForRacks(bool hide)
{
    for (ZCTrelliqRack* rack : m_Racks)
    {
        if (!hide)
            rack->SetForceHideViewer(false);
        else if (rack->IsThisRackVisible())
            rack->SetForceHideViewer(true);
    }
    return eNoErr;
}

void ZCTrelliqCore::RecordRackUndo(ZCTrelliqRack* rack, int undoId, const ZCTQ_RACK_INFO& undo,
                                   const ZCTQ_RACK_INFO& redo)
{
    RecordRackInfoUndo(rack, undoId, undo, redo); // undo and clipboard
}

void ZCTrelliqCore::OnRackLatencyInputsChanged(ZCTrelliqRack*)
{
    UpdateRackLatencies(); // ---- latency ----
}

void ZCTrelliqCore::OnRackNameChanged(ZCTrelliqRack* rack)
{
    UpdateTamselRackName(rack); // automixer host
}

void ZCTrelliqCore::OnRackPluginTypesChanged(ZCTrelliqRack* rack, bool reloaded)
{
    OnRackCmdPropagatePluginTypes(rack, reloaded); // undo and clipboard
}

void ZCTrelliqCore::OnRackHotPluginMarked(ZCTrelliqRack* rack, int slot, int number)
{
    OnRackCmdHotPluginSelected(rack, slot, number, true);
}

void ZCTrelliqCore::OnRackBeingDeleted(ZCTrelliqRack* rack)
{
    OnRackDeletion(rack);
}

ZTErr ZCTrelliqCore::SwapSlots(XML::CXMLElement* parent, size_t i, size_t j)
{
    if (parent == nullptr || i >= parent->GetSubElementCount() || j >= parent->GetSubElementCount())
        return -1;
    if (i == j)
        return eNoErr;
    XML::CXMLElement* a = parent->GetSubElement(i);
    XML::CXMLElement* b = parent->GetSubElement(j);
    // Each child takes over the other's whole list of sub-elements; the children stay in place.
    std::swap(a->GetSubElements(), b->GetSubElements());
    for (XML::CXMLElement* child : a->GetSubElements())
        child->SetParent(a);
    for (XML::CXMLElement* child : b->GetSubElements())
        child->SetParent(b);
    return eNoErr;
}

ZTErr ZCTrelliqCore::SwapElements(XML::CXMLElement*& a, XML::CXMLElement*& b)
{
    std::swap(a, b);
    return eNoErr;
}
