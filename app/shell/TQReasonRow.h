// A row of the main frame's dispatch of the engine's notification reasons: the reason, the function
// that carries it out and answers the engine, or why the frame leaves the reason alone.
#pragma once

class TrelliqFrm;

struct TQReasonRow
{
    int reason;
    // Does the reason's work on the frame and gives the engine's answer; onMain says whether the call
    // came on the GUI thread. Null when the frame has no handler for the reason: it then answers 3.
    int (*dispatch)(TrelliqFrm& frame, void* data, bool onMain);
    // Why the frame has no handler; null when it has one.
    const char* unhandled;
};

// The frame's row for the reason; null for a reason the frame does not know (a newer engine's).
const TQReasonRow* TQFindFrameReason(int reason);
