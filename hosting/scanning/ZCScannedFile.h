// ZCScannedFile: one bundle met by a folder scan, with its description, the components built from it
// and the reasons it was rejected; and the texts of those reasons.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/types/TBitVector.h"
#include "hosting/shared/components/ZCZefraComponentInfoList.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

namespace zxZefraV9_7
{

typedef TBitVector<unsigned int> ZTScanRejectReasons;

// Bit numbers of the reject reasons; a bundle with none is used.
enum EScanRejectReason
{
    eScanNotRejected = 0,
    eScanNotABundle = 2,
    eScanNotAPlugin = 3,
    eScanCorruptPlugin = 4,
    eScanNotAffiliated = 5,
    eScanNoVersionFound = 6,
    eScanIncompatibleInternalVersion = 7,
    eScanIncompatibleVersion = 9,
    eScanIncompatiblePlatform = 12,
    eScanNoCompatibleHardware = 13,
    eScanNoCompatibleSubComponent = 14,
    eScanNotAZPAPI = 15,
    eScanViewIncludeFilter = 18,
    eScanViewExcludeFilter = 19,
    eScanViewExcludeGUIDFilter = 20
};

inline unsigned int ScanRejectBit(EScanRejectReason reason)
{
    return 1u << reason;
}

// "Unknown" for a bit without a text.
const char* ScanRejectReasonText(unsigned bit);
// The texts of the set bits among 0 to 20, ascending, one space apart, cut at the text's capacity.
void ScanRejectReasonsToText(const ZTScanRejectReasons& reasons, ZCFixedStringBase& text);

class ZCScannedFile
{
public:
    ZCScannedFile();
    explicit ZCScannedFile(const FM::ZCStPath& path);
    ZCScannedFile(const ZCScannedFile& other) = default;
    ZCScannedFile& operator=(const ZCScannedFile& other) = default;
    ~ZCScannedFile();

    void Clear();
    bool IsRejected() const { return !m_RejectReasons.IsEmpty(); }

    ZefraComponentInfo m_Description;
    ZTScanRejectReasons m_RejectReasons;
    ZCZefraComponentInfoList m_Components;
};

} // namespace zxZefraV9_7
