// ZCRackPresetLoaderErrand: loads one rack's chain preset, rebuilt from its stored record, on an
// errand thread: fully, or (for a snapshot recall) only the listed slots.
#pragma once

#include "audio/errands/ZCErrand.h"
#include "session/records/ZSTQChainer.h"

#include <vector>

class ZCTrelliqRack;

class ZCRackPresetLoaderErrand : public ZCErrand
{
public:
    ZCRackPresetLoaderErrand(ZCTrelliqRack* rack, tq_session::ZSTQChainer record, bool partial,
                             const std::vector<int>& slots);
    ~ZCRackPresetLoaderErrand() override;

    // The result of the last load (0 before any).
    int Result() const { return m_Result; }
    // The work itself, also for a caller that runs it on its own thread.
    void Run() { TheRealWorker(); }

protected:
    void TheRealWorker() override;

private:
    ZCTrelliqRack* m_Rack;
    tq_session::ZSTQChainer m_Record;
    bool m_Partial;
    std::vector<int> m_Slots;
    int m_Result;
};
