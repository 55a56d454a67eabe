// The example page table of the GUI tests: PgTL of page size 8, page Main 1, control Gain 3
// (channel 0, no type) with the sub-control Push 2.
#pragma once

#include "framework/gui/pagetables/ZCControlMappingPageTable.h"

namespace tq_gui_test
{

inline zxZefraV9_7::ZCControlMappingPageTable ExampleTable()
{
    zxZefraV9_7::ZCSubControlParams push;
    push.m_Type = "Push";
    push.m_Index = 2;
    zxZefraV9_7::ZCControlMapping gain;
    gain.m_Name = "Gain";
    gain.m_Index = 3;
    gain.m_SubControls.push_back(push);
    zxZefraV9_7::ZCControlMappingPage page;
    page.m_Type = "Main";
    page.m_Index = 1;
    page.m_Controls.push_back(gain);
    zxZefraV9_7::ZCControlMappingPageTable table;
    table.m_Type = "PgTL";
    table.m_PageSize = 8;
    table.m_Pages.push_back(page);
    return table;
}

} // namespace tq_gui_test
