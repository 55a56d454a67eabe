// ControllerAutomationInfoVer9: how a plug-in control describes itself to the host for automation. The
// host allocates it and sets the version and the control index; the control fills the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct ControllerAutomationInfoVer9
{
    int32_t fVersion;      // always kVersion
    int32_t fControlIndex; // -1 for none
    int32_t fNumberOfSteps;
    int32_t fSelectionLevel;
    int32_t fNumberOfStates; // 0 for a continuous control
    int32_t fControlSurfaceDisplay;
    long fAutomationRef1;
    long fAutomationRef2; // the host's user data
    char fName[32];
    char fUnits[32];
    char fValueText[32];
    bool fAutomatable;
    bool fFlag; // the host presets it to true
    bool fStickyTouch;
    double fInitialState;
    double fCurrentState; // 0 to 1000, or a state index
    double fRealWorldValue;
    long fParamIndex;

    static constexpr int32_t kVersion = 9;

    // The state the host puts the record in before it asks a plug-in about a control.
    void PresetForQuery(int32_t controlIndex)
    {
        std::memset(this, 0, sizeof *this);
        fVersion = kVersion;
        fControlIndex = controlIndex;
        fFlag = true;
        fInitialState = -1.0;
        fCurrentState = -1.0;
    }
};

static_assert(offsetof(ControllerAutomationInfoVer9, fVersion) == 0, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fControlIndex) == 4, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fNumberOfSteps) == 8, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fSelectionLevel) == 12, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fNumberOfStates) == 16, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fControlSurfaceDisplay) == 20, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fAutomationRef1) == 24, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fAutomationRef2) == 32, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fName) == 40, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fUnits) == 72, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fValueText) == 104, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fAutomatable) == 136, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fFlag) == 137, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fStickyTouch) == 138, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fInitialState) == 144, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fCurrentState) == 152, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fRealWorldValue) == 160, "automation info layout");
static_assert(offsetof(ControllerAutomationInfoVer9, fParamIndex) == 168, "automation info layout");
static_assert(sizeof(ControllerAutomationInfoVer9) == 176, "automation info layout");
