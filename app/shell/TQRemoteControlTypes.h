// The values the remote controls and the navigation keys hand to the main frame's navigation,
// gain and controller operations, and the rack-state record of the rack-state command.
#pragma once

#include <string>

// Rack navigation: by one or ten slots, by a page of the rack scroll bar, to the ends.
enum ZCTQ_RC_RACK_NAVIGATION_DIRECTION : int
{
    ZCTQ_RC_RACK_NAVIGATION_PREVIOUS = 1,
    ZCTQ_RC_RACK_NAVIGATION_NEXT = 2,
    ZCTQ_RC_RACK_NAVIGATION_TEN_BACK = 3,
    ZCTQ_RC_RACK_NAVIGATION_TEN_FORWARD = 4,
    ZCTQ_RC_RACK_NAVIGATION_PAGE_UP = 5,
    ZCTQ_RC_RACK_NAVIGATION_PAGE_DOWN = 6,
    ZCTQ_RC_RACK_NAVIGATION_FIRST = 7,
    ZCTQ_RC_RACK_NAVIGATION_LAST = 8
};

enum ZCTQ_GAIN_TYPE : int
{
    ZCTQ_GAIN_TYPE_INPUT = 1,
    ZCTQ_GAIN_TYPE_OUTPUT = 2
};

enum ZCTQ_RC_CONTROL_TYPE : int
{
    ZCTQ_RC_CONTROL_TYPE_CONTINUOUS = 1,
    ZCTQ_RC_CONTROL_TYPE_DISCRETE = 2
};

// One change of a rack's state (command 0x8000006C).
struct RACK_STATE
{
    enum Kind
    {
        kBypass = 2,
        kMute = 3,
        kNone = 4,
        kName = 5,
        kRackMode = 6
    };
    int rackIndex = 0;
    int kind = kNone;
    int rackMode = 0;
    bool flag = false;
    const std::string* name = nullptr;
};
