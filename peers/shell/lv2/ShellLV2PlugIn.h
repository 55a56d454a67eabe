// What the scan learnt of one LV2 plug-in from its TTL: its identity, its ports as a slot uses them,
// its controls with the widget hints their properties give, and why it cannot run when it cannot.
#pragma once

#include <string>
#include <vector>

struct ShellLV2Control
{
    int port = -1; // port index
    std::string symbol;
    std::string name;
    std::string unit; // the unit's symbol ("dB", "Hz"), empty when none is given
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
    bool toggled = false;
    bool integer = false;
    bool logarithmic = false;
    bool enumeration = false;
    std::vector<std::pair<float, std::string>> labels; // scale points, by value
};

struct ShellLV2PlugIn
{
    std::string uri;
    std::string name;
    std::string vendor;
    std::string category; // the class label ("EQ", "Dynamics", ...)
    std::string bundle;   // the bundle folder
    int audioIn = 0;
    int audioOut = 0;
    std::vector<ShellLV2Control> controls; // control inputs in port order, less enable and latency
    int latencyPort = -1;                  // the control output that reports latency
    int enabledPort = -1;                  // the lv2:enabled control input
    bool hasState = false;                 // state:interface
    bool inPlaceBroken = false;
    std::string ui; // "x11", "external", "gtk2", other toolkits' class, or empty
    // Empty when its own window may open; else why not (the plug-in itself may still run).
    std::string uiReason;
    // Empty when it can run; else why it is listed but never run.
    std::string reason;
};
