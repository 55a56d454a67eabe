// TQFakeFrameworkHost: a double of the host behind a plug-in's exec callback, for the framework
// tests. Its callback has the host callback's form (selector, reference, three pointers) and the
// reference is the fake itself. It records every call; keeps simulated process memory (two
// coefficient banks with the bank switch of selector 0, states with a saved copy, external X and Y
// buffers); makes buffer headers from a bounded pool that counts the live ones; answers with the
// native host's converters, hardware type and word size; and can make any selector fail.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tq_framework_test
{

class TQFakeFrameworkHost
{
public:
    typedef ZPAPI_1::BUFFER_HEADER BUFFER_HEADER;

    // One call as it arrived, with the answer given.
    struct Call
    {
        int selector;
        long refCon;
        void* first;
        void* second;
        void* third;
        int answer;
    };

    // The memory kinds of buffer headers.
    static constexpr int kStates = 0;
    static constexpr int kCoefficients = 1;
    static constexpr int kCode = 2;
    static constexpr int kExternalX = 100;
    static constexpr int kExternalY = 500;
    // Exchange and fill data up to this many words lie inside the header's slot.
    static constexpr int kInlineWords = 10;

    explicit TQFakeFrameworkHost(size_t headerPool = 64);
    ~TQFakeFrameworkHost();
    TQFakeFrameworkHost(const TQFakeFrameworkHost&) = delete;
    TQFakeFrameworkHost& operator=(const TQFakeFrameworkHost&) = delete;

    // The callback to hand to a plug-in, with RefCon() as its reference.
    static int CallBack(int selector, long refCon, void* first, void* second, void* third);
    long RefCon() const { return reinterpret_cast<long>(this); }

    // Process memory: words of one coefficient bank, of the states and of the code; external
    // buffers by index.
    void SetUpMemory(size_t coefficientWords, size_t stateWords, size_t codeWords = 0);
    void AddExternalX(size_t words) { m_ExternalX.emplace_back(words, 0); }
    void AddExternalY(size_t words) { m_ExternalY.emplace_back(words, 0); }
    // Reads of states come from the saved copy when set.
    void SetDoubleBufferedStates(bool on) { m_DoubleBufferedStates = on; }
    // While processing, a bank switch waits for the (simulated) audio side.
    void SetProcessing(bool on) { m_Processing = on; }
    // The callback answers the code for that selector (and leaves its outputs alone).
    void FailSelector(int selector, int code) { m_Failures[selector] = code; }
    // The audio side's copy of the states after a process call.
    void SaveStates() { m_SavedStates = m_States; }

    std::vector<int32_t>& Bank(int index) { return m_Banks[index]; }
    int ActiveBank() const { return m_ActiveBank; }
    std::vector<int32_t>& PassiveBankWords() { return m_Banks[1 - m_ActiveBank]; }
    std::vector<int32_t>& States() { return m_States; }
    std::vector<int32_t>& Code() { return m_Code; }
    std::vector<int32_t>& SavedStates() { return m_SavedStates; }
    std::vector<int32_t>& ExternalX(size_t index) { return m_ExternalX.at(index); }
    std::vector<int32_t>& ExternalY(size_t index) { return m_ExternalY.at(index); }
    int BankSwitches() const { return m_BankSwitches; }

    size_t LiveHeaders() const { return m_Live; }
    size_t HeaderPoolSize() const { return m_Slots.size(); }
    const std::vector<Call>& Calls() const { return m_Calls; }
    // The selectors of the calls, in order.
    std::vector<int> Selectors() const;
    // The calls with this selector.
    std::vector<Call> CallsOf(int selector) const;
    void ClearCalls() { m_Calls.clear(); }

    // What the native host answers.
    static constexpr unsigned kNativeHardwareType = 3504;
    static constexpr int kNativeWordSize = 4;

private:
    struct Slot
    {
        BUFFER_HEADER header;
        int32_t inlineData[kInlineWords];
        std::vector<int32_t> data; // exchange and fill data above kInlineWords
        bool live = false;
    };

    int Dispatch(int selector, void* first, void* second, void* third);
    BUFFER_HEADER* NewHeader(const BUFFER_HEADER& pattern);
    void FreeChain(BUFFER_HEADER* chain);
    void Execute(BUFFER_HEADER* chain, bool realTime);
    // The memory a header addresses (offset and count in range), or null.
    int32_t* Target(const BUFFER_HEADER& header, bool forRead);
    Slot* SlotOf(const BUFFER_HEADER* header);

    std::vector<Slot> m_Slots;
    size_t m_Live = 0;
    std::vector<Call> m_Calls;
    std::map<int, int> m_Failures;
    std::vector<int32_t> m_Banks[2];
    int m_ActiveBank = 0;
    int m_BankSwitches = 0;
    std::vector<int32_t> m_States;
    std::vector<int32_t> m_SavedStates;
    std::vector<int32_t> m_Code;
    std::vector<std::vector<int32_t>> m_ExternalX;
    std::vector<std::vector<int32_t>> m_ExternalY;
    bool m_DoubleBufferedStates = false;
    bool m_Processing = false;
};

} // namespace tq_framework_test
