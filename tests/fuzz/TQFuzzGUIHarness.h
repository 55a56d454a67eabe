// The frame of the harnesses that build GUIs from their input: the input read as an XML tree (a
// damaged one as far as it is whole), the harness's algorithm the GUIs are made for, and the check,
// once the GUIs are gone, that no parameter still calls one of their controls back.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Aborts when a parameter of the algorithm still holds a control: a deleted one would be called back.
template <typename Algorithm> void AbortIfAControlIsLeft(const Algorithm& algorithm)
{
    for (const zxZefraV9_7::sCONTROL_PARAM& param : algorithm.GetParams())
        if (!param.controllers.empty())
            std::abort();
}

// The input as a tree, and the empty resource container the GUIs and algorithms are given.
struct TQFuzzGUIInput
{
    TQFuzzGUIInput(const uint8_t* data, size_t size)
    {
        zxZefraV9_7::XML::CXMLTreeBuilder builder(root);
        builder.BuildFromSingleBuffer(data, size);
    }

    zxZefraV9_7::XML::CXMLElement root;
    zxZefraV9_7::ZTResContainerType container = nullptr;
};

// The same with the harness's algorithm (constructed from a component description and the container).
template <typename Algorithm> struct TQFuzzGUIHarness : TQFuzzGUIInput
{
    TQFuzzGUIHarness(const uint8_t* data, size_t size)
        : TQFuzzGUIInput(data, size), algorithm(zxZefraV9_7::ZefraComponentInfo(), container)
    {
    }

    // Call once every GUI of the harness is gone.
    void CheckNoControlLeft() const { AbortIfAControlIsLeft(algorithm); }

    Algorithm algorithm;
};

// A control of no class of its own: what a GUI tree's "TestControl" makes.
class TQFuzzControl : public cControl_X
{
public:
    using cControl_X::cControl_X;
    cControl_X* Clone() const override { return new TQFuzzControl(*this); }
};

// A GUI of the base class that makes a TQFuzzControl for the class name "TestControl".
template <typename GUI> class TQFuzzTestControlGUI : public GUI
{
public:
    using GUI::GUI;
    cControl_X* CreateSpecificControls(const zxZefraV9_7::ZCFixedStringBase& className) override
    {
        return className == "TestControl" ? new TQFuzzControl(this) : nullptr;
    }
};
