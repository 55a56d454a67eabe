// A plug-in's GUI tree as the sub-view GUI reads it: the control-template batches and the nested
// sub-views read, the batches bound to the template controls, every copy laid out, cloned, placed and
// named, numbered for automation; then every sub-view shown, swapped and hidden by path, and the
// host's index-based operations tried over the whole index range. Once everything is hidden, the
// control list holds exactly the ordinary controls again; the GUI is destroyed with copies shown.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/subviews/ZCSubView.h"
#include "framework/gui/subviews/X_CStandardGUI_SubViews.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "tests/fuzz/TQFuzzLibraryLeaks.h"
#include "tests/fuzz/TQFuzzGUIHarness.h"

#include <cstdint>
#include <cstdlib>

using namespace zxZefraV9_7;

namespace
{

using FuzzGUI = TQFuzzTestControlGUI<X_CStandardGUI_SubViews>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TQFuzzGUIInput h(data, size);
    FuzzGUI gui(h.container, nullptr);
    gui.ReadFromXML(&h.root);
    gui.PrepareTabOrder();
    gui.PrepareControlOrder();
    gui.PrepareControlsBatches();
    gui.PrepareBatchesViews();
    const size_t ordinary = gui.GetControls().size();
    if (gui.GetFirstSubViewIndex() != ordinary)
        std::abort(); // the copies start after the ordinary controls
    gui.SetAutomationRefConsToSubViews();
    const unsigned long total = gui.GetNumControllers();
    const size_t tops = gui.GetTopSubViews().size();
    for (unsigned long k = 0; k <= tops; ++k)
    {
        gui.AddSubViewControls({k});
        gui.AddSubViewControls({k, 0});
        gui.ReplaceSubView({k}, {k + 1});
        gui.RemoveSubViewControls({k, 1});
    }
    gui.AddSubViewControls({});
    for (unsigned index = 0; index < total + 2 && index < 20000; ++index)
    {
        ControllerAutomationInfoVer9 info;
        info.PresetForQuery(static_cast<int32_t>(index));
        gui.GetControlAutomationInfo(&info);
        gui.SetControllerValue(index, 500);
        gui.SetControlHighlightInfo(index, true, true);
        gui.GetControlPtrControlIndex(static_cast<int32_t>(index));
        uint64_t param = 0;
        gui.GetSubViewLeadParamID(index % 3, index % 2, {index % (tops + 1)}, param);
    }
    gui.RemoveSubViewControls({});
    if (gui.GetControls().size() != ordinary)
        std::abort(); // hiding everything leaves the ordinary controls
    // Destroyed with copies shown: each control is deleted once.
    gui.AddSubViewControls({0});
    return 0;
}
