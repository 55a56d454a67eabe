// The framework's small services: the CPU classifier over injected identification answers, the
// plug-in categories and the channel-stem conversions.
#include "framework/model/services/CCPUDetector.h"
#include "framework/model/services/PlugInCategory_type.h"
#include "framework/model/services/ZUStemConversion.h"
#include "tests/framework/model/TQModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// The level-1 EAX whose family (base plus extended shifted by 4) and model come out as given.
uint32_t Signature(uint32_t family, uint32_t model, uint32_t stepping = 1)
{
    // A family above 15 does not fit the four-bit base field, so its high part goes to the
    // extended field: 16 splits into base 0 and extended 1, and 24 into base 8 and extended 1.
    const uint32_t baseFamily = family & 0xF;
    const uint32_t extFamily = family >> 4;
    // Signature(6, 42) puts model 0x2A in two places, A at bit 4 and 2 at bit 16, and gives
    // 0x206A1 with the default stepping. The stepping is not masked, so a value above 15 would
    // spill into the model bits.
    return stepping | ((model & 0xF) << 4) | (baseFamily << 8) | ((model >> 4) << 16) | (extFamily << 20);
}

// These bits are private to the test tables and do not match the processor's own positions; Record
// translates them.
enum Feature : uint32_t
{
    kNone = 0,
    kSSE = 1,
    kSSE2 = 2,
    kSSE3 = 4,
    kAVX = 8
};

// Fields not set here keep the record's defaults, so a test can add further bits to the returned
// copy before it builds a detector.
ZSCPUIDRecord Record(const char* vendor, uint32_t eax, uint32_t features)
{
    ZSCPUIDRecord r;
    // At most twelve characters are copied and no terminator, since a CPUID vendor string fills
    // its twelve bytes exactly.
    std::memcpy(r.fVendor, vendor, std::min<size_t>(std::strlen(vendor), 12));
    r.fAvailable = true;
    r.fMaxStandardLevel = 13;
    r.fLevel1EAX = eax;
    // Every record reports TSC, CMOV and MMX, so a row with kNone lacks the SSE and AVX bits but
    // not these.
    r.fLevel1EDX = (1u << 4) | (1u << 23) | (1u << 15);
    if (features & kSSE)
        r.fLevel1EDX |= 1u << 25;
    if (features & kSSE2)
        r.fLevel1EDX |= 1u << 26;
    if (features & kSSE3)
        r.fLevel1ECX |= 1u;
    // AVX and SSE3 are reported in ECX, SSE and SSE2 in EDX. Nothing here makes one imply another,
    // so each row has to name its whole set.
    if (features & kAVX)
        r.fLevel1ECX |= 1u << 28;
    r.fMaxExtendedLevel = 0x80000008;
    return r;
}

TEST(CPUDetector, ClassifiesEveryVendorAndFamilyBranch)
{
    struct Case
    {
        const char* vendor;
        uint32_t family, model, features;
        int type;
    };
    const uint32_t all = kSSE | kSSE2 | kSSE3 | kAVX;
    // The rows show which input decides. Intel family 15 model 3 or 6 gives 8 with or without
    // features, and family 6 models 9 and 13 give 7 either way. Model 42 follows the features
    // instead: 11, 10, 5, 4 and 0 as AVX, SSE3, SSE2 and SSE are taken away. An unlisted vendor
    // gives 0 even with all of them.
    const Case cases[] = {
        {"AuthenticAMD", 5, 8, all, 1},
        {"AuthenticAMD", 16, 2, all, 11},
        {"AuthenticAMD", 16, 2, kSSE | kSSE2 | kSSE3, 10},
        {"AuthenticAMD", 15, 2, kSSE | kSSE2, 6},
        {"AuthenticAMD", 6, 2, kSSE, 3},
        {"AuthenticAMD", 6, 2, kNone, 2},
        {"GenuineIntel", 4, 8, all, 0},
        {"GenuineIntel", 5, 2, all, 0},
        {"GenuineIntel", 15, 3, all, 8},
        {"GenuineIntel", 15, 6, kNone, 8},
        {"GenuineIntel", 15, 1, all, 5},
        {"GenuineIntel", 15, 2, kNone, 5},
        {"GenuineIntel", 15, 4, kSSE | kSSE2 | kSSE3, 10},
        {"GenuineIntel", 6, 7, all, 4},
        {"GenuineIntel", 6, 11, kNone, 4},
        {"GenuineIntel", 6, 14, kNone, 10},
        {"GenuineIntel", 6, 23, kSSE | kSSE2, 10},
        {"GenuineIntel", 6, 9, all, 7},
        {"GenuineIntel", 6, 13, kNone, 7},
        {"GenuineIntel", 6, 42, all, 11},
        {"GenuineIntel", 6, 42, kSSE | kSSE2 | kSSE3, 10},
        {"GenuineIntel", 6, 42, kSSE | kSSE2, 5},
        {"GenuineIntel", 6, 42, kSSE, 4},
        {"GenuineIntel", 6, 42, kNone, 0},
        {"CyrixInstead", 6, 2, all, 0},
        {"HygonGenuine", 24, 1, all, 0},
    };
    for (const Case& c : cases)
    {
        // All rows fail on the same source lines, so the trace is what tells them apart.
        SCOPED_TRACE(testing::Message() << c.vendor << " family " << c.family << " model " << c.model);
        const CCPUDetector detector(Record(c.vendor, Signature(c.family, c.model), c.features));
        EXPECT_EQ(detector.GetFamily(), c.family);
        EXPECT_EQ(detector.GetModel(), c.model);
        EXPECT_EQ(detector.GetCPUType(), c.type);
        EXPECT_EQ(detector.GetCPUCount(), 1);
    }
}

TEST(CPUDetector, FeatureFlagsAndTypeTexts)
{
    ZSCPUIDRecord r = Record("GenuineIntel", Signature(6, 42, 7), kSSE | kSSE2 | kSSE3 | kAVX);
    // Feature has no names for SSE4.1, SSE4.2, MTRR and the extended 3DNow! bit, so they are set
    // on the finished record.
    r.fLevel1ECX |= (1u << 19) | (1u << 20);
    r.fLevel1EDX |= 1u << 12;
    r.fExtended1EDX = 1u << 31;
    const CCPUDetector detector(r);
    // The comparison is exact, so a surplus flag fails as well as a missing one. Eleven feature
    // bits go in and fourteen flags come out, so the flags are not a plain copy of the bits.
    EXPECT_EQ(detector.GetFeatures(), 0x1u | 0x2 | 0x4 | 0x10 | 0x20 | 0x40 | 0x80 | 0x400 | 0x1000 | 0x2000 |
                                          0x4000 | 0x8000 | 0x10000 | 0x20000);
    EXPECT_EQ(detector.GetStepping(), 7u);
    EXPECT_STREQ(detector.GetVendor().c_str(), "GenuineIntel");
    EXPECT_STREQ(detector.GetCPUTypeString(), "Multi Core with AVX");
    EXPECT_STREQ(CCPUDetector::GetCPUTypeString(10), "Generic Multi Core");
    EXPECT_STREQ(CCPUDetector::GetCPUTypeString(5), "Generic");

    // An untouched record must still give a usable vendor text, and the fallback is twelve
    // characters long like a real one.
    const CCPUDetector none{ZSCPUIDRecord()};
    EXPECT_STREQ(none.GetVendor().c_str(), "UnknownVendr");
    EXPECT_EQ(none.GetFeatures(), 0u);
    EXPECT_EQ(none.GetCPUType(), 0);

    // This machine's answers give a vendor and an x86-64 processor's features.
    const CCPUDetector here;
    // SSE2 belongs to the x86-64 baseline, so this holds on any such machine whatever its model.
    EXPECT_NE(here.GetFeatures() & CCPUDetector::kSSE2, 0u);
    EXPECT_STRNE(here.GetVendor().c_str(), "UnknownVendr");
}

TEST(PluginCategories, NamesAndXMLNames)
{
    std::vector<const char*> names;
    // End is included, so the loop finishes only because the increment can step past it.
    for (PlugInCategory_type c = PlugInCategory_type::Begin();
         int32_t(c) <= int32_t(PlugInCategory_type::End()); ++c)
    {
        const ZCFixedString<31> name = PlugInCategory_type::GetNameFromCategory(c);
        EXPECT_EQ(int32_t(PlugInCategory_type::GetCategoryFromName(name.c_str())), int32_t(c))
            << name.c_str();
        const std::string xmlName = std::string("ePlugInCategory_") + name.c_str();
        EXPECT_EQ(int32_t(GetCategoryFromXMLName(xmlName.c_str())), int32_t(c)) << xmlName;
    }
    EXPECT_STREQ(PlugInCategory_type::GetNameFromCategory(4).c_str(), "Reverb");
    // A code beyond the named ones gives an empty name, while an unmatched name gives 16, the code
    // of Undefined.
    EXPECT_STREQ(PlugInCategory_type::GetNameFromCategory(17).c_str(), "");
    EXPECT_EQ(int32_t(PlugInCategory_type::GetCategoryFromName("Undefined")), 16);
    EXPECT_EQ(int32_t(PlugInCategory_type::GetCategoryFromName("eq")), 16);
    // The XML lookup insists on the prefix, and the prefix with nothing after it names no category
    // either.
    EXPECT_EQ(int32_t(GetCategoryFromXMLName("EQ")), 16);
    EXPECT_EQ(int32_t(GetCategoryFromXMLName("ePlugInCategory_")), 16);

    PlugInCategory_type last(16);
    last++;
    EXPECT_EQ(int32_t(last), 17);
}

TEST(PluginCategories, ReadFromDAEFlagsSortedWithoutRepeats)
{
    auto root =
        ParseXML("<DAEFlags><SubComponent><DAECategory>ePlugInCategory_Reverb</DAECategory>"
                 "<DAECategory>ePlugInCategory_Delay</DAECategory></SubComponent>"
                 "<Other><DAECategory>ePlugInCategory_EQ</DAECategory></Other>"
                 "<SubComponent><DAECategory>ePlugInCategory_Reverb</DAECategory></SubComponent></DAEFlags>");
    // The leftover 9 must be gone afterwards, which shows that the reader replaces the list and
    // does not append to it.
    std::vector<PlugInCategory_type> categories{PlugInCategory_type(9)};
    PlugInCategory_type::ReadCategoriesFromXML(root.get(), categories);
    // The EQ entry lies outside a SubComponent and is skipped, and the second Reverb is dropped,
    // so four entries leave two.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(int32_t(categories[0]), 4);
    EXPECT_EQ(int32_t(categories[1]), 5);

    const int32_t values[] = {1, 2, 3};
    // Convert also replaces the list, but its result runs backwards here: 1, 2, 3 comes out with 3
    // first and 1 last.
    PlugInCategory_type::Convert(values, 3, categories);
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(int32_t(categories[0]), 3);
    EXPECT_EQ(int32_t(categories[2]), 1);
}

TEST(StemConversion, ConvertiblePairsAndChannelPositions)
{
    const int pairs[][2] = {{105, 111}, {106, 112}, {105, 121}, {106, 122},
                            {107, 117}, {108, 118}, {115, 119}, {116, 120}};
    for (const auto& p : pairs)
    {
        EXPECT_TRUE(ZefraCanConvertStem(p[0], p[1])) << p[0] << " " << p[1];
        EXPECT_TRUE(ZefraCanConvertStem(p[1], p[0])) << p[1] << " " << p[0];
    }
    EXPECT_TRUE(ZefraCanConvertStem(110, 110));
    EXPECT_FALSE(ZefraCanConvertStem(105, 106));
    // Both 111 and 121 convert to and from 105, yet not to each other: pairs are not chained
    // through a shared partner.
    EXPECT_FALSE(ZefraCanConvertStem(111, 121));

    struct Case
    {
        int from, to, channel, result;
    };
    // Each direction has its own mapping: channel 4 goes to 3 from 105 to 121, but to 1 on the way
    // back. A pair that cannot be converted gives -1, and equal stems keep the channel.
    const Case cases[] = {{105, 121, 4, 3}, {121, 105, 4, 1}, {105, 121, 5, 5}, {105, 106, 1, -1},
                          {107, 105, 2, 2}, {105, 111, 1, 2}, {112, 106, 2, 1}, {111, 105, 3, 3},
                          {106, 122, 1, 4}, {122, 106, 1, 2}, {119, 115, 6, 6}, {113, 113, 7, 7},
                          {111, 121, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ConvertInternalStem(c.from, c.to, c.channel), c.result)
            << c.from << " " << c.to << " " << c.channel;
}

} // namespace
} // namespace tq_framework_test
