// CProcCodeDesc: one build of a component's DSP process code: the processor family it runs on, the
// cycles it takes per model, the memory and channels it needs and its external buffers.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "hosting/shared/process/SDSPReqRes.h"
#include "hosting/shared/process/SProcessorSpec.h"

#include <cstdint>
#include <vector>

namespace ZPAPI_1
{
struct CProcCodeDesc;
}

namespace zxZefraV9_7
{

class CProcCodeDesc : public CXMLable
{
public:
    // One external buffer the code needs.
    class SExternBuffDesc : public CXMLable
    {
    public:
        static constexpr unsigned kCyclic = 0x1;
        static constexpr unsigned kDRAM = 0x2;

        SExternBuffDesc();
        ~SExternBuffDesc() override;
        // Children memSpace, theSize, accessCount, memAlign; the empty children cyclic and DRAM set
        // their flags.
        void ReadFromXML(const XML::CXMLElement* element) override;
        void WriteToXML(XML::CXMLElement* element) const override;
        bool operator==(const SExternBuffDesc& other) const;
        bool operator!=(const SExternBuffDesc& other) const { return !(*this == other); }

        ZCFourCC memSpace;
        unsigned theSize;     // words
        unsigned accessCount; // per sample
        unsigned flags;
        unsigned memAlign;
    };

    // A cycle entry for a model the code cannot run on.
    static constexpr int kCannotRun = -1;

    CProcCodeDesc();
    CProcCodeDesc(const CProcCodeDesc& other) = default;
    CProcCodeDesc& operator=(const CProcCodeDesc& other) = default;
    ~CProcCodeDesc() override;

    // The children by name, in order; unknown ones are skipped and one that does not read (a number
    // that is none) ends the reading, keeping what was read. The first "ExternalReq" of a reading
    // replaces the buffers the description had.
    void ReadFromXML(const XML::CXMLElement* element) override;
    // Appends the children in their fixed order.
    void WriteToXML(XML::CXMLElement* element) const override;

    // matched takes the model whose cycles apply (the processor's own, else "Generic"); cycles is -1
    // when the code cannot run on that processor. Returns whether it can.
    bool CyclesForSpecificProcessor(const SProcessorSpec& spec, SProcessorSpec& matched, int& cycles) const;
    // The lowest model the code runs on; false (spec unchanged) when there is none.
    bool FindWeakestProcessor(SProcessorSpec& spec) const;
    // Fills the record for that processor when the code can run on it; the record's flags become 0 and its
    // cycle count the cycles (-1 when it cannot) in every case.
    bool DSPReqResForSpecificProcessor(const SProcessorSpec& spec, SDSPReqRes& record) const;
    unsigned ExtAccessCount() const;

    // The arrays are made with new[] (null when empty); the receiver frees them. The record's first
    // two words are left as they are.
    void CopyToZPAPI_1(ZPAPI_1::CProcCodeDesc& record) const;
    // Appends the record's rows and cycle entries to the lists.
    void InitFromZPAPI_1(const ZPAPI_1::CProcCodeDesc& record);

    bool operator==(const CProcCodeDesc& other) const;
    bool operator!=(const CProcCodeDesc& other) const { return !(*this == other); }

    ZCFourCC fResType;
    short fResID;
    ZCFixedString<63> fProcessFunctionName;
    int fProcessorFamily;
    int fStates; // words
    int fCoefs;  // words
    int fInternalP;
    int fMaxSampleRate;
    int fNumInputs;
    int fNumSideChainInputs;
    int fNumOutputs;
    std::vector<SExternBuffDesc> fExternalBuffers;
    std::vector<int> fCycleCounts; // by model index
    short fIdleCodeResID;
    int fIdleInternalP;
    bool fMIDIInput;
};

} // namespace zxZefraV9_7
