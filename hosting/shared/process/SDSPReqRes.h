// SDSPReqRes: what one process code needs on one processor (memory, channels, external buffers,
// cycles), as the host chooses process code and as it crosses to a plug-in.
#pragma once

#include "hosting/shared/process/SProcessorSpec.h"
#include "process/api/ZPProcessAPI.h"

#include <cstdint>
#include <vector>

namespace ZPAPI_1
{
struct SDSPReqRes;
}

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

struct SDSPReqRes
{
    static constexpr int32_t kStructVersion = 3;

    SDSPReqRes();
    explicit SDSPReqRes(const SProcessorSpec& spec);
    SDSPReqRes(int32_t internalP, int32_t cycleCount, const SProcessorSpec& spec);

    // Back to the defaults, the external list emptied.
    void ResetAllMembers();

    // The words; the external buffers only into an array the receiver announced with the same,
    // non-zero count. The count is written in every case.
    void CopyToZPAPI_1(ZPAPI_1::SDSPReqRes& record) const;
    // The words; with an array, the external list becomes the record's entries.
    void InitFromZPAPI_1(const ZPAPI_1::SDSPReqRes& record);

    // Every field, the version and every field of every external buffer.
    bool operator==(const SDSPReqRes& other) const;
    bool operator!=(const SDSPReqRes& other) const { return !(*this == other); }

    int32_t fStructVersion;
    int32_t fFlags;
    int32_t fInternalX; // the code's states
    int32_t fInternalY; // the code's coefficients
    int32_t fInternalP;
    int32_t fMaxSampleRate;
    int32_t fNumInputs;
    int32_t fNumSideChainInputs;
    int32_t fNumOutputs;
    int32_t fFirstSideChainChannel;
    std::vector<ZPAPI_1::sEXT_BUFF> fExternalBuffers;
    int32_t fCycleCount;
    int32_t fResID;
    SProcessorSpec fProcSpec;
    int32_t fIdleCodeResID;
    int32_t fIdleInternalP;
};

// Whether two requirements match. compareExternals: also the external buffers (space, size, flags,
// accesses); relaxed: internal P, cycle count and the number of buffers are not compared (an rhs
// with fewer buffers than lhs still differs); compareProcessor: the processors, unless both
// records have structure version 1.
bool CompareDSPReqRes(const SDSPReqRes& lhs, const SDSPReqRes& rhs, bool compareExternals, bool relaxed,
                      bool compareProcessor);

// Children by name in any order; unknown ones are skipped, what is absent stays.
void ReadFromXML_SDSPReqRes(const XML::CXMLElement* element, SDSPReqRes& record);
void WriteToXML_SDSPReqRes(const SDSPReqRes& record, XML::CXMLElement* element);

} // namespace zxZefraV9_7
