// A shell test plug-in as its descriptor bundle describes it ("Contents/Resources/ShellPlugIn.xml"),
// with its process function bound when its library and function were found.
#pragma once

#include "peers/shell/lv2/ShellLV2PlugIn.h"
#include "peers/shell/process/ShellDesignFunction.h"
#include "peers/shell/process/ShellPlugInControl.h"
#include "peers/shell/process/ShellProcessLibrary.h"

#include <memory>
#include <string>
#include <vector>

struct ShellPlugInDescriptor
{
    std::string id;   // four characters, 'TGAN'
    std::string name; // "Gain"
    std::string vendor;
    std::string genericType; // four characters
    std::string category;    // the slot menu's group ("EQ", "Dynamics", ...); empty: from the generic type
    int latency = 0;         // samples
    bool sideChainInput = false;
    int stateWords = 0;         // the DSP state block, 32-bit words
    std::string processLibrary; // as given; a relative path is taken from the bundle folder
    std::string processFunction;
    // A plug-in whose coefficients are designed from its controls names the design function (in
    // the same library) and the bank's size; without one the bank holds the control values.
    std::string designFunction;
    int coefficientWords = 0;
    std::vector<ShellPlugInControl> controls;

    std::string bundlePath;    // the descriptor bundle
    std::string plugInsFolder; // the installation's "Plug-Ins" folder it was found in
    // Bound at scanning; null when the library or the function is missing: such a plug-in is
    // listed but loads not enabled and is never run.
    std::shared_ptr<ShellProcessLibrary> library;
    ZPAPI_1::ZTProcessFunc function = nullptr;
    ZTShellDesignFunc design = nullptr;
    // Why a listed plug-in is not loadable ("" when it is): its descriptor, library or a function.
    std::string notLoadable;

    // An LV2 plug-in's description; null for a descriptor bundle's. Its latency is the one it
    // reports while it runs, not `latency`.
    std::shared_ptr<const ShellLV2PlugIn> lv2;

    bool IsLoadable() const { return function != nullptr && notLoadable.empty(); }
    // The control values a new instance starts with.
    std::vector<float> DefaultValues() const;
};
