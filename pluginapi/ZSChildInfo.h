// The child-information record: the chainer's description of one of its plug-in slots, filled by
// GetChildInfo for a slot and a selector.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

struct ZSChildInfo
{
    int32_t fSlot;
    bool fPopulated; // the slot holds a plug-in
    bool fEnabled;
    bool fDisplayed; // its UI is open
    bool fFourthState;
    bool fRecallSafe;
    uint8_t fRecallSafeRest[3]; // copied with the recall-safe flag as one word
    int32_t fHotPluginNumber;   // -1 none
    int32_t fActivePage;        // from 0
    char fName[64];
    char fSecondName[64];
    uint32_t fPluginCode; // four-character code
    int32_t fGuiValue;    // handed to the GUI unchanged
    bool fHasSideChain;
    bool fSideChainEnabled;

    // Selectors of GetChildInfo.
    static constexpr short kSelectorFullInfo = 0;
    static constexpr short kSelectorLevelsState = 33;
    static constexpr short kSelectorFindHotPlugin = 64; // slot -1, hot plug-in number in the record

    // The values the rack sets before each query.
    void Reset()
    {
        std::memset(this, 0, sizeof *this);
        fSlot = -1;
        fHotPluginNumber = -1;
        fActivePage = -1;
        fPluginCode = ZPAPI_1::MakeFourCC('?', '?', '?', '?');
    }

    // The recall-safe byte and the three after it, as the one word the GUI record takes.
    int32_t GetRecallSafeWord() const
    {
        int32_t word;
        std::memcpy(&word, reinterpret_cast<const char*>(this) + offsetof(ZSChildInfo, fRecallSafe),
                    sizeof word);
        return word;
    }
};

static_assert(offsetof(ZSChildInfo, fSlot) == 0, "child info layout");
static_assert(offsetof(ZSChildInfo, fPopulated) == 4, "child info layout");
static_assert(offsetof(ZSChildInfo, fEnabled) == 5, "child info layout");
static_assert(offsetof(ZSChildInfo, fDisplayed) == 6, "child info layout");
static_assert(offsetof(ZSChildInfo, fFourthState) == 7, "child info layout");
static_assert(offsetof(ZSChildInfo, fRecallSafe) == 8, "child info layout");
static_assert(offsetof(ZSChildInfo, fHotPluginNumber) == 12, "child info layout");
static_assert(offsetof(ZSChildInfo, fActivePage) == 16, "child info layout");
static_assert(offsetof(ZSChildInfo, fName) == 20, "child info layout");
static_assert(offsetof(ZSChildInfo, fSecondName) == 84, "child info layout");
static_assert(offsetof(ZSChildInfo, fPluginCode) == 148, "child info layout");
static_assert(offsetof(ZSChildInfo, fGuiValue) == 152, "child info layout");
static_assert(offsetof(ZSChildInfo, fHasSideChain) == 156, "child info layout");
static_assert(offsetof(ZSChildInfo, fSideChainEnabled) == 157, "child info layout");
static_assert(sizeof(ZSChildInfo) == 160, "child info layout");
