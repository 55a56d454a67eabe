// One control of a shell test plug-in, as its descriptor lists it.
#pragma once

#include <string>
#include <vector>

struct ShellPlugInControl
{
    std::string name;
    std::string shortName4; // at most 4 characters
    std::string shortName3; // at most 3
    std::string shortName1; // at most 1
    std::string unit;
    int states = 0; // number of discrete states; 0 for a continuous control
    float minimum = 0.0f;
    float maximum = 1000.0f;
    float defaultValue = 0.0f;
    // How the rack's editor shows it; Automatic takes the kind from the states and the range.
    enum class Kind
    {
        Automatic,
        Slider,
        Logarithmic,
        Toggle,
        Integer,
        Enumeration
    };
    Kind kind = Kind::Automatic;
    std::vector<std::string> labels; // an enumeration's state names, from its minimum up
};
