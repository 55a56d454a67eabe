// A GUI tree's arc, bar, pop-up and channel-selector controls as the standard GUI reads them (made by
// their class names as a plug-in's own classes): finished twice (a skin finishes every control
// again), placed from their parameters, hit-tested, clicked, dragged, wheeled and released over a
// grid of points with either button and as a touch, copied and destroyed. Arc strips never leave
// the angle table, a channel selector keeps the entries of its first finish, and no controller list
// keeps a deleted control. Without a view manager every menu fails, which must set nothing.
#include "tests/fuzz/TQFuzzAlgorithm.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/components/ZefraComponentInfo.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/framework/gui/arcs/TQControlsFactory.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace zxZefraV9_7;

namespace
{

class FuzzAlgorithm : public TQFuzzAlgorithm
{
public:
    FuzzAlgorithm(const ZefraComponentInfo& info, ZTResContainerType& container)
        : TQFuzzAlgorithm(info, container)
    {
        for (const char* name : {"L", "R", "GainL", "GainR"})
            AddParam(name, 0, 1, 0.001);
        AddParam("Mode", 0, 0, 0, 4);
    }
};

class FuzzGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    cControl_X* CreateSpecificControls(const ZCFixedStringBase& name) override
    {
        return TQMakeTestedControl(name, this);
    }
};

void Check(cControl_X& control)
{
    if (auto* arc = dynamic_cast<CArc_X*>(&control))
        if (arc->GetArcStart() + arc->GetArcLength() > 360)
            std::abort(); // the strip reads no entry beyond 360
}

void Send(FuzzAlgorithm& algorithm, cALGORITHM::BUFFER_HEADER* chain)
{
    algorithm.SendAndFreeBuffers(chain, 0, true);
}

void Drive(cControl_X& control, FuzzAlgorithm& algorithm)
{
    for (unsigned long i = 0; i < control.GetRegistrations().size(); ++i)
        control.UpdatePointer(i);
    Check(control);
    const ZURect<short> r = control.GetDrawableRect();
    for (int step = 0; step < 9; ++step)
    {
        PVM::ZCEventData event;
        const int h = r.left - 2 + (static_cast<int>(r.right) - r.left + 4) * (step % 3) / 2;
        const int v = r.top - 2 + (static_cast<int>(r.bottom) - r.top + 4) * (step / 3) / 2;
        event.mouseLocation = ZCPoint2D<short>(static_cast<short>(h), static_cast<short>(v));
        event.mouseButtonPressed[step % 2 ? 2 : 0] = true;
        event.keyModifiers[0] = step % 4 == 1;
        event.keyModifiers[3] = step % 4 == 3;
        event.mouseClickCount = static_cast<ZPAPI_1_Enums::ZEClickCount>(step == 4 ? 4 : 1 + step % 2);
        control.IsPointInside(event.mouseLocation, &event);
        bool hide = step % 3 == 0;
        ZURect<double> limits;
        Send(algorithm, control.MouseDown(&event, &limits, hide));
        Send(algorithm, control.MouseDrag(&event, step - 4, 4 - step, &limits));
        Send(algorithm, control.MouseUp(&event));
        Send(algorithm, control.MouseWheel(&event, 1, -1, &limits));
        control.MouseOver(&event, step % 2 == 0, true);
        control.GetCursorPosOnRelease();
        for (unsigned long i = 0; i < control.GetRegistrations().size(); ++i)
            control.UpdatePointer(i);
        Check(control);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XML::CXMLElement root;
    {
        XML::CXMLTreeBuilder builder(root);
        builder.BuildFromSingleBuffer(data, size);
    }
    ZTResContainerType container = nullptr;
    FuzzAlgorithm algorithm(ZefraComponentInfo(), container);
    {
        FuzzGUI gui(container, nullptr);
        gui.InitDefaultGUI(&algorithm);
        gui.ReadFromXML(&root);
        for (cControl_X* control : gui.GetControls())
            control->FinishCreate();
        std::vector<size_t> entries;
        for (cControl_X* control : gui.GetControls())
            if (auto* selector = dynamic_cast<CLRB_X*>(control))
                entries.push_back(selector->GetEntries().size());
        // A skin finishes every control again.
        for (cControl_X* control : gui.GetControls())
            control->FinishCreate();
        size_t next = 0;
        for (cControl_X* control : gui.GetControls())
            if (auto* selector = dynamic_cast<CLRB_X*>(control))
                if (selector->GetEntries().size() != entries[next++])
                    std::abort(); // the entries of the first finish are kept
        const std::vector<cControl_X*> controls = gui.GetControls();
        for (cControl_X* control : controls)
        {
            Drive(*control, algorithm);
            std::unique_ptr<cControl_X> copy(control->Clone());
            Drive(*copy, algorithm);
        }
        gui.Dispose();
    }
    for (const sCONTROL_PARAM& param : algorithm.GetParams())
        if (!param.controllers.empty())
            std::abort(); // a deleted control is still called back
    return 0;
}
