// A row of the main frame's dispatch of remote-control commands: the command's code, the function that
// carries it out and answers the front end, or why the frame leaves the command alone.
#pragma once

#include <stdint.h>

class TrelliqFrm;

struct TQCommandRow
{
    uint32_t code;
    // Carries the command out on the frame and gives the front end's answer. Null when the frame
    // leaves the command alone: it then answers 0.
    int (*run)(TrelliqFrm& frame, void* data);
    // Why the frame leaves it alone; null when it carries it out.
    const char* unhandled = nullptr;
};

// The frame's row for the code; null for a code the frame does not know.
const TQCommandRow* TQFindFrameCommand(uint32_t code);
