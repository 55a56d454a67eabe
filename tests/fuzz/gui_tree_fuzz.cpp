// A plug-in's GUI tree as the standard GUI reads it: controls made by class with their names expanded,
// the control order with its placeholders, the tab ring, view rectangles, pictures and flags; the
// controls finished; the tree written and read back twice: the writer leaves out what reads as
// nothing (pictures without a resource, then their empty lists), so from the second writing on the
// text must stay the same.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zxZefraV9_7;

namespace
{

class FuzzControl : public cControl_X
{
public:
    using cControl_X::cControl_X;
    cControl_X* Clone() const override { return new FuzzControl(*this); }
};

class FuzzGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    cControl_X* CreateSpecificControls(const ZCFixedStringBase& className) override
    {
        return className == "TestControl" ? new FuzzControl(this) : nullptr;
    }
    void PrepareAll()
    {
        PrepareTabOrder();
        PrepareControlOrder();
        for (cControl_X* control : GetControls())
            control->FinishCreate();
        BuildSelectableList();
        PrepereCurrSelectedList();
    }
};

std::string Written(const CStandardGUI_X& gui)
{
    XML::CXMLElement root("GUITree");
    gui.WriteToXML(&root);
    std::string text;
    XML::AppendXMLToString(text, root, false, false, 0);
    return text;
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
    std::string first;
    {
        FuzzGUI gui(container, nullptr);
        gui.ReadFromXML(&root);
        gui.PrepareAll();
        first = Written(gui);
    }
    std::string previous = first;
    for (int round = 0; round < 2; ++round)
    {
        XML::CXMLElement again;
        {
            XML::CXMLTreeBuilder builder(again);
            if (builder.BuildFromSingleBuffer(previous.data(), previous.size()) != 0)
                std::abort(); // what the GUI writes parses
        }
        FuzzGUI next(container, nullptr);
        next.ReadFromXML(&again);
        next.PrepareAll();
        const std::string written = Written(next);
        if (round == 1 && written != previous)
            std::abort(); // the written tree reads back the same
        previous = written;
    }
    return 0;
}
