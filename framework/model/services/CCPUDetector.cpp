// CCPUDetector: the identification queries through <cpuid.h> and the classification by vendor.
#include "framework/model/services/CCPUDetector.h"

#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

// Reads the processor's identification once into a plain record and derives from it the vendor,
// features, family, model and CPU type. Query fills the record, Detect decodes its bit fields into
// the members, and Classify maps the result to a type number. Because decoding works on the record
// alone, a detector can also be built from given answers without asking the processor. On other
// architectures the record stays unavailable and the detector keeps its initial values.
ZSCPUIDRecord ZSCPUIDRecord::Query()
{
    ZSCPUIDRecord record;
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) == 0)
        return record;
    record.fAvailable = true;
    record.fMaxStandardLevel = eax;
    // The vendor text lies in EBX, EDX, ECX, in that order. It must be copied before the level 1
    // query, which overwrites the same variables.
    std::memcpy(record.fVendor, &ebx, 4);
    std::memcpy(record.fVendor + 4, &edx, 4);
    std::memcpy(record.fVendor + 8, &ecx, 4);
    record.fVendor[12] = '\0';
    if (record.fMaxStandardLevel >= 1 && __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0)
    {
        record.fLevel1EAX = eax;
        record.fLevel1ECX = ecx;
        record.fLevel1EDX = edx;
    }
    // This returns the highest extended level, or 0 when there is none, so the comparison below
    // also covers processors without extended levels.
    record.fMaxExtendedLevel = __get_cpuid_max(0x80000000, nullptr);
    if (record.fMaxExtendedLevel >= 0x80000001 && __get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) != 0)
        record.fExtended1EDX = edx;
#endif
    return record;
}

CCPUDetector::CCPUDetector() : CCPUDetector(ZSCPUIDRecord::Query()) {}

// The initial values are the final answer when the record is unavailable, since Detect then
// returns without changing anything. The type is then 0, which reads as "Generic".
CCPUDetector::CCPUDetector(const ZSCPUIDRecord& record)
    : m_Vendor("UnknownVendr"), m_Features(0), m_Family(0), m_Model(0), m_Stepping(0), m_MaxStandardLevel(0),
      m_Reserved(0), m_CPUCount(1), m_CPUType(0)
{
    Detect(record);
}

void CCPUDetector::Detect(const ZSCPUIDRecord& record)
{
    if (!record.fAvailable)
        return;
    m_Features |= kIdentification;
    char vendor[13];
    // Twelve characters are copied and terminated here, so a record filled by hand need not carry
    // its own terminator.
    std::memcpy(vendor, record.fVendor, 12);
    vendor[12] = '\0';
    m_Vendor = vendor;
    m_MaxStandardLevel = record.fMaxStandardLevel;
    if (record.fMaxStandardLevel >= 1)
    {
        m_Features |= kStandardLevel1;
        const uint32_t eax = record.fLevel1EAX;
        m_Stepping = eax & 0xF;
        // The extended model bits form the upper four bits of the model: EAX 0x306A9 gives 0xA +
        // (3 << 4) = 58, with stepping 9.
        m_Model = ((eax >> 4) & 0xF) + (((eax >> 16) & 0xF) << 4);
        m_Family = ((eax >> 8) & 0xF) + (((eax >> 20) & 0xFF) << 4);
        const uint32_t edx = record.fLevel1EDX;
        const uint32_t ecx = record.fLevel1ECX;
        // Each row names a register word, a bit in it and the flag that bit sets; a further
        // feature needs just another row.
        const struct
        {
            uint32_t word;
            int bit;
            uint32_t flag;
        } kBits[] = {{edx, 4, kTimeStampCounter},
                     {edx, 23, kMMX},
                     {edx, 15, kConditionalMoves},
                     {edx, 25, kSSE},
                     {edx, 12, kMTRR},
                     {edx, 26, kSSE2},
                     {ecx, 0, kSSE3},
                     {ecx, 19, kSSE41},
                     {ecx, 20, kSSE42},
                     {ecx, 28, kAVX}};
        for (const auto& b : kBits)
            if ((b.word >> b.bit) & 1)
                m_Features |= b.flag;
    }
    if (record.fMaxExtendedLevel > 0x80000000)
    {
        m_Features |= kExtendedLevels;
        if ((record.fExtended1EDX >> 31) & 1)
            m_Features |= k3DNow;
    }
    // Classification comes last because it reads the vendor, family, model and the finished
    // feature flags.
    m_CPUType = Classify(m_Vendor, m_Family, m_Model, m_Features);
}

namespace
{
// The type a processor of no listed family and model gets by its best feature.
int ByFeatures(uint32_t features, int avx, int sse3, int sse2, int sse, int none)
{
    // The tests run from the newest instruction set to the oldest, since a processor with AVX
    // normally reports the older sets too and must get the highest type.
    if (features & CCPUDetector::kAVX)
        return avx;
    if (features & CCPUDetector::kSSE3)
        return sse3;
    if (features & CCPUDetector::kSSE2)
        return sse2;
    if (features & CCPUDetector::kSSE)
        return sse;
    return none;
}
} // namespace

int CCPUDetector::Classify(const zxZefraV9_7::ZCFixedStringBase& vendor, uint32_t family, uint32_t model,
                           uint32_t features)
{
    if (vendor == "AuthenticAMD")
    {
        return family <= 5 ? 1 : ByFeatures(features, 11, 10, 6, 3, 2);
    }
    if (vendor == "GenuineIntel")
    {
        if (family == 4 || family == 5)
            return 0;
        // Models of this family that are not listed leave the block and are classified by their
        // features at the end.
        if (family == 15)
        {
            if (model == 3 || model == 6)
                return 8;
            if (model == 1 || model == 2)
                return 5;
        }
        if (family == 6)
        {
            // A listed model gets its type whatever its features say: model 23 is 10. Model 58 is
            // not listed, so with the AVX flag it becomes 11 through ByFeatures.
            switch (model)
            {
            case 7:
            case 8:
            case 10:
            case 11:
                return 4;
            case 14:
            case 15:
            case 22:
            case 23:
                return 10;
            case 9:
            case 13:
                return 7;
            default:
                break;
            }
        }
        return ByFeatures(features, 11, 10, 5, 4, 0);
    }
    return 0;
}

const char* CCPUDetector::GetCPUTypeString() const
{
    return GetCPUTypeString(m_CPUType);
}

// Types other than 11 and 10 share one text, so the string cannot be turned back into the type
// number.
const char* CCPUDetector::GetCPUTypeString(int type)
{
    if (type == kCPUTypeMultiCoreAVX)
        return "Multi Core with AVX";
    if (type == kCPUTypeGenericMultiCore)
        return "Generic Multi Core";
    return "Generic";
}
