// CCPUDetector: the processor's identification (vendor, family, model, features) and the CPU type
// the native process library is chosen by (11 multi-core with AVX, 10 generic multi-core).
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

// The answers of the processor's identification queries that the detector reads.
struct ZSCPUIDRecord
{
    char fVendor[13] = {};          // level 0: the vendor text
    uint32_t fMaxStandardLevel = 0; // level 0
    uint32_t fLevel1EAX = 0;        // level 1: stepping, model, family
    uint32_t fLevel1ECX = 0;        // level 1: feature bits
    uint32_t fLevel1EDX = 0;        // level 1: feature bits
    uint32_t fMaxExtendedLevel = 0; // level 0x80000000
    uint32_t fExtended1EDX = 0;     // level 0x80000001
    bool fAvailable = false;        // the queries could be made

    // This processor's answers.
    static ZSCPUIDRecord Query();
};

class CCPUDetector
{
public:
    // Feature flags.
    enum : uint32_t
    {
        kIdentification = 0x1,
        kStandardLevel1 = 0x2,
        kExtendedLevels = 0x4,
        kTimeStampCounter = 0x10,
        kMMX = 0x20,
        kConditionalMoves = 0x40,
        k3DNow = 0x80,
        kSSE = 0x400,
        kMTRR = 0x1000,
        kSSE2 = 0x2000,
        kSSE3 = 0x4000,
        kSSE41 = 0x8000,
        kSSE42 = 0x10000,
        kAVX = 0x20000
    };
    static constexpr int kCPUTypeMultiCoreAVX = 11;
    static constexpr int kCPUTypeGenericMultiCore = 10;

    // Detects this processor at once.
    CCPUDetector();
    // Detects from the given answers.
    explicit CCPUDetector(const ZSCPUIDRecord& record);

    int GetCPUType() const { return m_CPUType; }
    int GetCPUCount() const { return m_CPUCount; }
    // "Multi Core with AVX", "Generic Multi Core" or "Generic".
    const char* GetCPUTypeString() const;
    static const char* GetCPUTypeString(int type);

    const zxZefraV9_7::ZCFixedString<31>& GetVendor() const { return m_Vendor; }
    uint32_t GetFeatures() const { return m_Features; }
    uint32_t GetFamily() const { return m_Family; }
    uint32_t GetModel() const { return m_Model; }
    uint32_t GetStepping() const { return m_Stepping; }
    uint32_t GetMaxStandardLevel() const { return m_MaxStandardLevel; }

    // The CPU type of a vendor, family, model and feature flags.
    static int Classify(const zxZefraV9_7::ZCFixedStringBase& vendor, uint32_t family, uint32_t model,
                        uint32_t features);

private:
    void Detect(const ZSCPUIDRecord& record);

    zxZefraV9_7::ZCFixedString<31> m_Vendor;
    uint32_t m_Features;
    uint32_t m_Family;
    uint32_t m_Model;
    uint32_t m_Stepping;
    uint32_t m_MaxStandardLevel;
    [[maybe_unused]] uint32_t m_Reserved; // a word 0, kept for the layout
    int m_CPUCount;
    int m_CPUType;
};
