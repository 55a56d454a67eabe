// Plug-in-specific data blocks: payload kinds in XML, side data files, cache files, load on first
// use, compression with byte-order correction, and side-file names that must stay in their folder.
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "framework/model/presets/CPresetInfo.h"

#include "foundation/codec/ZCBase64.h"
#include "foundation/files/system/ZCStCachePath.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <zlib.h>

#include <sys/time.h>

#include <cstring>
#include <memory>

using namespace zxZefraV9_7;
using namespace tq_presets;

namespace
{

// Tests how a plug-in data block moves between memory, preset XML, side data files and cache
// files. The usual path writes a block to an element with Written, reads it into a new block with
// Read or ReadElement, and compares the payloads. The fixture supplies a preset file in a
// temporary folder, and side files take their names from it, so the base path is set before a
// block with side files is written or read. Compressed payloads are checked through CPresetInfo,
// whose getter expands them and corrects the byte order.
XML::CXMLElement Parse(const std::string& text)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    EXPECT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), eNoErr) << text;
    return root;
}

// Writing has a side effect: when the block has a data file name, its payload goes to the side
// file and not into the returned element.
XML::CXMLElement Written(const sPluginSpecific& block)
{
    XML::CXMLElement element("PluginSpecific");
    block.WriteToXML(&element);
    return element;
}

// Searches direct children and gives the first match, or null. The result points into parent,
// which must outlive it.
const XML::CXMLElement* Child(const XML::CXMLElement& parent, const char* name)
{
    for (const XML::CXMLElement* child : parent.GetSubElements())
        if (child && child->GetName() == name)
            return child;
    return nullptr;
}

// Sets explicit times in whole seconds, so a test that compares file ages need not wait for the
// clock.
void SetMTime(const std::string& path, long seconds)
{
    struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// Copies the payload as it is in memory, without triggering a deferred load. Bytes beyond the last
// whole double are dropped, and an empty payload skips memcpy.
std::vector<double> Doubles(const sPluginSpecific& block)
{
    const Utils::ZCStMemObj& data = block.GetLoadedData();
    std::vector<double> values(data.GetPtrSize() / sizeof(double));
    if (!values.empty())
        std::memcpy(values.data(), data.GetPtr(), values.size() * sizeof(double));
    return values;
}

class PluginSpecificBlocks : public TQPresetHome
{
protected:
    void SetUp() override
    {
        TQPresetHome::SetUp();
        m_Folder = m_Tmp / "presets";
        m_Song = m_Folder + "/Song.xps";
        // The preset file has to exist: for a missing one the reader ignores side files and takes
        // the inline text.
        ASSERT_TRUE(tq_test::WriteFile(m_Song, "<PresetXMLTree version=\"2\"/>"));
    }
    // A block read from an element as a preset file's reader would.
    static std::unique_ptr<sPluginSpecific> ReadElement(const XML::CXMLElement& element,
                                                        const std::string& base)
    {
        std::unique_ptr<sPluginSpecific> block(new sPluginSpecific());
        // Set before reading, because side file names are resolved against it: Song.xps and Curve
        // give Song.Curve.data.
        block->SetBasePath(FM::ZCStPath(base.c_str()));
        block->SetLoadFlag(true);
        block->ReadFromXML(&element);
        return block;
    }
    static std::unique_ptr<sPluginSpecific> Read(const std::string& xml, const std::string& base)
    {
        return ReadElement(Parse(xml), base);
    }

    std::string m_Folder;
    std::string m_Song;
};

} // namespace

TEST_F(PluginSpecificBlocks, SideDataFileIsNamedAfterThePresetFile)
{
    // 0.1 has no exact binary form and needs 17 significant digits to come back bit for bit;
    // 1e-300 brings in the exponent form.
    const double values[] = {0.1, -2.5, 1e-300, 3.0};
    sPluginSpecific block(values, sizeof(values), "Curve", 4, ePluginSpecific_BufferDouble);
    block.SetBasePath(FM::ZCStPath(m_Song.c_str()));
    ASSERT_TRUE(block.SetDataFileName("Curve"));
    XML::CXMLElement element = Written(block);
    const XML::CXMLElement* data = Child(element, "Data");
    ASSERT_NE(data, nullptr);
    // The payload must not be stored twice: with a side file the element carries the file's name
    // and no text.
    EXPECT_TRUE(data->GetText().empty());
    ZCFixedString<63> file;
    EXPECT_TRUE(data->GetAttrib("file", file));
    EXPECT_EQ(file, "Curve");
    EXPECT_EQ(tq_test::ReadFile(m_Folder + "/Song.Curve.data"), "0.10000000000000001\n-2.5\n1e-300\n3\n");

    std::string text;
    XML::CXMLTreeBuilder builder(element);
    builder.WriteToString(text);
    std::unique_ptr<sPluginSpecific> back = Read(text, m_Song);
    EXPECT_EQ(back->GetStorageFlags(), sPluginSpecific::kStorageFile);
    EXPECT_EQ(Doubles(*back), std::vector<double>(values, values + 4));
    EXPECT_TRUE(sPluginSpecific::IsSameData(block, *back));
}

TEST_F(PluginSpecificBlocks, XMLObjectInADataFileReadsBack)
{
    // The tree is handed over as a raw pointer and not deleted here. It is read again at the end,
    // while block is still in scope.
    XML::CXMLElement* tree = new XML::CXMLElement("Table");
    tree->push_back(new XML::CXMLElement("Row", "1 2"));
    sPluginSpecific block(tree, 0, "Table", 1, ePluginSpecific_XMLObject);
    block.SetBasePath(FM::ZCStPath(m_Song.c_str()));
    ASSERT_TRUE(block.SetDataFileName("Table"));
    XML::CXMLElement element = Written(block);
    std::unique_ptr<sPluginSpecific> back = ReadElement(element, m_Song);
    ASSERT_NE(back->GetXMLData(), nullptr);
    EXPECT_TRUE(CompareXMLTrees(back->GetXMLData(), tree));
}

TEST_F(PluginSpecificBlocks, DataElementOfAPresetWithoutFileIsReadFromTheElement)
{
    // A file and a cache are named, but Missing.xps does not exist, so both are dropped, the
    // storage flags stay 0 and 5 6 7 becomes three 32-bit integers, 12 bytes.
    const std::string xml = "<PluginSpecific TagName=\"T\" TagID=\"1\" DataType=\"BufferLong\">"
                            "<Data file=\"Curve\" cache=\"c\">5 6 7</Data></PluginSpecific>";
    std::unique_ptr<sPluginSpecific> block = Read(xml, m_Folder + "/Missing.xps");
    EXPECT_EQ(block->GetStorageFlags(), 0u);
    EXPECT_EQ(block->GetDataSize(), 3 * sizeof(int32_t));
    EXPECT_EQ(block->GetMenuItemString(), "T");
    EXPECT_FALSE(tq_test::FileExists(m_Folder + "/Missing.Curve.data"));
}

TEST_F(PluginSpecificBlocks, DescriptorsTakeDecimalCommasAndReplaceWhatWasRead)
{
    // Two lists stand in one block and the second replaces the first, so gone disappears. Of the
    // second's four entries, the one without a name and the Other element are skipped, leaving
    // two. A comma becomes a point where the text is a number, 0,25 to 0.25, but a,b stays.
    const std::string xml = "<PluginSpecific TagName=\"T\" TagID=\"1\" DataType=\"NoData\">"
                            "<Descriptors><Descriptor Name=\"gone\">1</Descriptor></Descriptors>"
                            "<Ds><Descriptor Name=\"level\">0,25</Descriptor><Descriptor>x</Descriptor>"
                            "<Descriptor Name=\"pair\">a,b</Descriptor><Other Name=\"n\">v</Other></Ds>"
                            "</PluginSpecific>";
    std::unique_ptr<sPluginSpecific> block = Read(xml, m_Song);
    ASSERT_EQ(block->GetDescriptors().size(), 2u);
    ZCFixedString<127> value("unchanged");
    // A failed lookup leaves the caller's value alone, so a default can be put in beforehand.
    EXPECT_FALSE(block->GetDescriptor("gone", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(block->GetDescriptor("level", value));
    EXPECT_EQ(value, "0.25");
    EXPECT_TRUE(block->GetDescriptor("pair", value));
    EXPECT_EQ(value, "a,b");
}

TEST_F(PluginSpecificBlocks, EqualBlocksNeedNotHoldTheSameData)
{
    // Equal tag, type and size are enough for operator==, which does not look at the bytes.
    // IsSameData compares payload and descriptors, so an added descriptor makes a copy differ.
    const char a[] = "one", b[] = "two";
    sPluginSpecific x(a, 3, "T", 1, ePluginSpecific_BufferString);
    sPluginSpecific y(b, 3, "T", 1, ePluginSpecific_BufferString);
    EXPECT_TRUE(x == y);
    EXPECT_FALSE(sPluginSpecific::IsSameData(x, y));
    sPluginSpecific copy(x);
    EXPECT_TRUE(sPluginSpecific::IsSameData(x, copy));
    copy.AddDescriptor("d", "v");
    EXPECT_FALSE(sPluginSpecific::IsSameData(x, copy));
}

TEST_F(PluginSpecificBlocks, CompressedThousandZeroBytesAreTheZlibStreamInBase64)
{
    std::vector<unsigned char> zeros(1000, 0);
    sPluginSpecific block(zeros.data(), 1000, "Z", 9, ePluginSpecific_CompressedBase64);
    std::vector<unsigned char> expected(compressBound(1000));
    uLongf length = expected.size();
    ASSERT_EQ(compress2(expected.data(), &length, zeros.data(), 1000, 9), Z_OK);
    expected.resize(length);
    // The payload is already compressed once the block is built, so memory holds the stream and
    // not the 1000 zeros.
    const Utils::ZCStMemObj& data = block.GetLoadedData();
    ASSERT_EQ(data.GetPtrSize(), expected.size());
    EXPECT_EQ(std::memcmp(data.GetPtr(), expected.data(), length), 0);

    XML::CXMLElement element = Written(block);
    const XML::CXMLElement* text = Child(element, "Data");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsCDATA());
    std::string base64;
    ZCBase64::Encode(expected.data(), expected.size(), base64);
    EXPECT_EQ(text->GetText(), base64);

    // The preset getter expands it, and says what zlib says.
    CPresetInfo preset;
    preset.m_PresetData.push_back(new sPresetData());
    preset.m_PresetData[0]->m_PluginSpecific.push_back(new sPluginSpecific(block));
    std::vector<unsigned char> out(1000, 7);
    unsigned long produced = 0;
    EXPECT_EQ(
        preset.GetPluginSpecificData_Tag(9, out.data(), 1000, eNoEndianityCorrection, eSetupA, &produced),
        eNoErr);
    EXPECT_EQ(produced, 1000u);
    EXPECT_EQ(out, zeros);
    EXPECT_EQ(preset.GetPluginSpecificData_Tag(9, out.data(), 999, eNoEndianityCorrection, eSetupA),
              eBuffSizeToSmall);
    EXPECT_EQ(preset.GetPluginSpecificData_Tag(8, out.data(), 1000, eNoEndianityCorrection, eSetupA),
              ePluginSpecifcNotExisting);

    // Damaged streams: bytes changed, and the stream cut short.
    Utils::ZCStMemObj& held = preset.m_PresetData[0]->m_PluginSpecific[0]->GetData();
    // Bytes 3 and 4 lie behind the two-byte zlib header, so the damage hits the compressed data
    // while the header still looks valid.
    held.GetPtr()[3] ^= 0x5A;
    held.GetPtr()[4] ^= 0xA5;
    EXPECT_EQ(preset.GetPluginSpecificData_Tag(9, out.data(), 1000, eNoEndianityCorrection, eSetupA),
              eDataFormatNotSupported);
    // Replaces the changed bytes with half of the good stream, so this failure comes from the cut
    // alone.
    held.Assign(expected.data(), static_cast<unsigned long>(expected.size() / 2));
    EXPECT_EQ(preset.GetPluginSpecificData_Tag(9, out.data(), 1000, eNoEndianityCorrection, eSetupA),
              eDataFormatNotSupported);
    // Base64 that is not a zlib stream at all.
    std::unique_ptr<sPluginSpecific> junk =
        Read("<PluginSpecific TagName=\"J\" TagID=\"3\" DataType=\"CompressedBase64\"><Data>!!not-base64@@"
             "</Data></PluginSpecific>",
             m_Song);
    EXPECT_EQ(
        CPresetInfo::GetPluginSpecificData(junk.get(), out.data(), 1000, eNoEndianityCorrection, nullptr),
        eDataFormatNotSupported);
}

TEST_F(PluginSpecificBlocks, ByteOrderCorrectionOfATenBytePayload)
{
    const unsigned char bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    sPluginSpecific block(bytes, 10, "S", 1, ePluginSpecific_CompressedBase64, eSwap32BitWords);
    // Expanded here with zlib directly, to show that the swap takes place before compression and
    // not just in the getter.
    unsigned char plain[16] = {0};
    uLongf length = sizeof(plain);
    const Utils::ZCStMemObj& data = block.GetLoadedData();
    ASSERT_EQ(uncompress(plain, &length, reinterpret_cast<const Bytef*>(data.GetPtr()), data.GetPtrSize()),
              Z_OK);
    ASSERT_EQ(length, 10u);
    // Whole 32-bit words are reversed, 1 2 3 4 to 4 3 2 1. The last two bytes do not fill a word
    // and stay 9 10.
    const unsigned char swapped[10] = {4, 3, 2, 1, 8, 7, 6, 5, 9, 10};
    EXPECT_EQ(std::memcmp(plain, swapped, 10), 0);
    unsigned char back[10] = {0};
    unsigned long produced = 0;
    EXPECT_EQ(CPresetInfo::GetPluginSpecificData(&block, back, 10, eSwap32BitWords, &produced), eNoErr);
    EXPECT_EQ(produced, 10u);
    EXPECT_EQ(std::memcmp(back, bytes, 10), 0);
}

TEST_F(PluginSpecificBlocks, CacheFilesMirrorTheDataFileAndOldOnesAreIgnored)
{
    const float values[] = {1.5f, 2.25f};
    sPluginSpecific block(values, sizeof(values), "C", 1, ePluginSpecific_BufferFloat);
    block.SetBasePath(FM::ZCStPath(m_Song.c_str()));
    ASSERT_TRUE(block.SetDataFileName("Curve"));
    ASSERT_TRUE(block.SetCacheName("Curve"));
    XML::CXMLElement element = Written(block);
    const std::string dataFile = m_Folder + "/Song.Curve.data";
    ASSERT_TRUE(tq_test::FileExists(dataFile));
    FM::ZCStCachePath cache(FM::ZCStPath((m_Folder + "/Song.Curve.cache").c_str()));
    const std::string cacheFile = cache.c_str();
    ASSERT_EQ(cacheFile.find(m_Tmp / "cache/Zefra"), 0u) << cacheFile;

    // First read: from the data file, and the cache is written.
    std::unique_ptr<sPluginSpecific> first = ReadElement(element, m_Song);
    EXPECT_EQ(first->GetDataSize(), sizeof(values));
    ASSERT_TRUE(tq_test::FileExists(cacheFile));
    EXPECT_EQ(tq_test::ReadFile(cacheFile),
              std::string(reinterpret_cast<const char*>(values), sizeof(values)));

    // A newer cache is used as it stands.
    const float cached[] = {9.0f};
    ASSERT_TRUE(
        tq_test::WriteFile(cacheFile, std::string(reinterpret_cast<const char*>(cached), sizeof(cached))));
    SetMTime(m_Song, 1000000);
    SetMTime(dataFile, 1000000);
    SetMTime(cacheFile, 2000000);
    std::unique_ptr<sPluginSpecific> second = ReadElement(element, m_Song);
    EXPECT_EQ(second->GetDataSize(), sizeof(cached));

    // A cache older than the data file is ignored and written again.
    SetMTime(dataFile, 3000000);
    // The data file's 3000000 is later than the cache's 2000000, so the 8 bytes come back and the
    // planted 4 are overwritten.
    std::unique_ptr<sPluginSpecific> third = ReadElement(element, m_Song);
    EXPECT_EQ(third->GetDataSize(), sizeof(values));
    EXPECT_EQ(tq_test::ReadFile(cacheFile),
              std::string(reinterpret_cast<const char*>(values), sizeof(values)));
}

TEST_F(PluginSpecificBlocks, LoadOnFirstUseNeedsADataFile)
{
    const int32_t values[] = {4, 5};
    ASSERT_TRUE(tq_test::WriteFile(m_Folder + "/Song.Lazy.data", "4\n5\n"));
    std::unique_ptr<sPluginSpecific> lazy = Read(
        "<PluginSpecific TagName=\"L\" TagID=\"1\" DataType=\"BufferLong\"><Data file=\"Lazy\" jit=\"1\"/>"
        "</PluginSpecific>",
        m_Song);
    EXPECT_EQ(lazy->GetStorageFlags(),
              sPluginSpecific::kStorageFile | sPluginSpecific::kStorageLoadOnFirstUse);
    // Has to come before GetData: GetLoadedData shows what is in memory, nothing yet, while
    // GetData performs the load and then gives two integers, 8 bytes.
    EXPECT_EQ(lazy->GetLoadedData().GetPtrSize(), 0u);
    ASSERT_EQ(lazy->GetData().GetPtrSize(), sizeof(values));
    EXPECT_EQ(std::memcmp(lazy->GetData().GetPtr(), values, sizeof(values)), 0);

    // Without a file there is nothing to put off, so jit is dropped and the inline text is loaded
    // while reading.
    std::unique_ptr<sPluginSpecific> eager =
        Read("<PluginSpecific TagName=\"E\" TagID=\"1\" DataType=\"BufferLong\"><Data jit=\"1\">4 5</Data>"
             "</PluginSpecific>",
             m_Song);
    EXPECT_EQ(eager->GetStorageFlags(), 0u);
    EXPECT_EQ(eager->GetLoadedData().GetPtrSize(), sizeof(values));
}

TEST_F(PluginSpecificBlocks, SideFileNamesThatLeaveTheFolderAreIgnored)
{
    // Something a hostile preset would like to read, beside the preset folder.
    ASSERT_TRUE(tq_test::WriteFile(m_Tmp / "x", "secret"));
    ASSERT_TRUE(tq_test::WriteFile(m_Tmp / "Song.x.data", "secret"));
    const std::vector<std::string> before = m_Tmp.entries();
    // The names climb out at once, point into a subfolder, are empty, are the parent itself, or
    // climb out after a plain first part.
    for (const char* name : {"../x", "a/b", "", "..", "x/../../x"})
    {
        const std::string xml =
            std::string("<PluginSpecific TagName=\"N\" TagID=\"1\" DataType=\"BufferString\">"
                        "<Data file=\"") +
            name + "\" cache=\"" + name + "\">inline</Data></PluginSpecific>";
        std::unique_ptr<sPluginSpecific> block = Read(xml, m_Song);
        // A refused name counts as not given, so no storage flag is set and the inline text is the
        // payload.
        EXPECT_EQ(block->GetStorageFlags(), 0u) << name;
        ZCFixedString<63> text;
        EXPECT_EQ(CPresetInfo::GetPluginSpecificData(block.get(), text), eNoErr) << name;
        EXPECT_EQ(text, "inline") << name;
        // The setters refuse the same names, so a block built in code is held to the rule that
        // applies to one read from XML.
        EXPECT_FALSE(block->SetDataFileName(name)) << name;
        EXPECT_FALSE(block->SetCacheName(name)) << name;
        FM::ZCStPath path;
        EXPECT_NE(block->CreateFileNameWithTag(name, "data", path), eNoErr) << name;
        // Written back, the block writes no side file anywhere.
        Written(*block);
    }
    EXPECT_EQ(m_Tmp.entries(), before);
    // A listing of names would not show a file overwritten in place, so the contents are compared
    // as well.
    EXPECT_EQ(tq_test::ReadFile(m_Tmp / "x"), "secret");
    EXPECT_EQ(tq_test::ReadFile(m_Tmp / "Song.x.data"), "secret");
}
