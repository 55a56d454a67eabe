// EPluginSetup: which of an algorithm's two parameter setups an operation means; per-setup values
// are two-element arrays indexed by it.
#pragma once

enum EPluginSetup
{
    eActiveSetup = -1,
    eSetupA = 0,
    eSetupB = 1
};

// The number of setups of every algorithm.
const int kNumPluginSetups = 2;
