// XML files read and written whole, and objects read from and written to files.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/xml/serial/ZCXMLFile.h"
#include "foundation/xml/serial/ZCXMLSerializer.h"
#include "foundation/xml/serial/ZCXMLable.h"
#include "foundation/xml/serial/ZUXMLableFiles.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// Read and written through one int. `seenRoot` records the name of the element the reader was run
// on, so a test can tell which root a file gave even when no value was found in it.
struct Settings : ZCXMLable
{
    int volume = 3;
    std::string seenRoot;
    void SerializeXML(ZCXMLSerializer& s) override
    {
        // The root is looked at only while reading, and a null root leaves `seenRoot` empty.
        if (s.IsReading() && s.GetRoot() != nullptr)
            seenRoot = s.GetRoot()->GetName().c_str();
        s.element_name("Volume", 0);
        s.element_content(volume);
        s.element_end();
    }
};

} // namespace

TEST(XMLFile, WrittenAndReadBack)
{
    tq_test::TQTempFolder folder;
    FM::ZCStPath path((folder / "Trelliq.preferences").c_str());
    ZCXMLFile file(path);
    EXPECT_EQ(file.GetState(), eNoErr);
    // The root is named after the file without its extension: "Trelliq.preferences" gives
    // "Trelliq".
    EXPECT_STREQ(file.GetRoot().GetName().c_str(), "Trelliq");
    // The element is made with new and handed to the root by `push_back`; the tree deletes it, so
    // the test does not.
    CXMLElement* audio = new CXMLElement("Audio", "on & off");
    audio->SetAttrib("rate", "48000");
    file.GetRoot().push_back(audio);
    ASSERT_EQ(file.Write(), eNoErr);
    const std::string text = tq_test::ReadFile(folder / "Trelliq.preferences");
    // `rfind` with position 0 can match at the very start only, which makes this a test for a
    // prefix.
    EXPECT_EQ(text.rfind("<Trelliq>", 0), 0u) << text; // no XML declaration
    struct stat st;
    ASSERT_EQ(stat((folder / "Trelliq.preferences").c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: the owner may write, others may
    // read.
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // A second object on the same path starts without the elements above, so what it holds after
    // `Read` came from the disk.
    ZCXMLFile again(path);
    ASSERT_EQ(again.Read(), eNoErr);
    EXPECT_STREQ(again.GetRoot().GetName().c_str(), "Trelliq");
    ASSERT_EQ(again.GetRoot().GetSubElementCount(), 1u);
    const CXMLElement* read = again.GetRoot().GetSubElement(0);
    EXPECT_STREQ(read->GetName().c_str(), "Audio");
    EXPECT_EQ(read->GetText(), "on & off");
    ZCFixedString<15> rate;
    EXPECT_TRUE(read->GetAttrib("rate", rate));
    EXPECT_STREQ(rate.c_str(), "48000");

    // Write after Read writes what was read, with the changes made in between.
    again.GetRoot().push_back(new CXMLElement("Midi", "in"));
    ASSERT_EQ(again.Write(), eNoErr);
    ZCXMLFile third(path);
    ASSERT_EQ(third.Read(), eNoErr);
    EXPECT_EQ(third.GetRoot().GetSubElementCount(), 2u);
}

TEST(XMLFile, FailuresAreKeptAsTheState)
{
    tq_test::TQTempFolder folder;
    tq_test::WriteFile(folder / "broken.xml", "this is <not xml");
    tq_test::MakeFolders(folder / "folder.xml");
    struct Case
    {
        const char* what;
        FM::ZCStPath path;
        ZTErr read;
    };
    // A folder gives the same error as a missing file, text that does not parse has its own, and a
    // default path fails as a path.
    const Case cases[] = {
        {"a folder", FM::ZCStPath((folder / "folder.xml").c_str()), eFMFileNotFound},
        {"missing", FM::ZCStPath((folder / "missing.xml").c_str()), eFMFileNotFound},
        {"not XML", FM::ZCStPath((folder / "broken.xml").c_str()), eXMLParserFailed},
        {"no path", FM::ZCStPath(), eFMIllegalPathRef},
    };
    for (const Case& c : cases)
    {
        ZCXMLFile file(c.path);
        EXPECT_EQ(file.Read(), c.read) << c.what;
        EXPECT_EQ(file.GetState(), c.read) << c.what;
    }
    // Writing where a folder stands fails too.
    ZCXMLFile onFolder(FM::ZCStPath((folder / "folder.xml").c_str()));
    EXPECT_NE(onFolder.Write(), eNoErr);
    // The two arguments may be evaluated in either order; the check holds both ways because a
    // repeated `Write` fails with the same code.
    EXPECT_EQ(onFolder.GetState(), onFolder.Write());
}

TEST(XMLFile, ObjectsThroughFiles)
{
    tq_test::TQTempFolder folder;
    FM::ZCStPath path((folder / "settings.xml").c_str());
    Settings written;
    written.volume = 11;
    ASSERT_EQ(WriteZCXMLableToFile(path, written, "Settings"), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(folder / "settings.xml").rfind("<Settings>", 0), 0u);
    Settings read;
    // No root name is passed for reading: the object is run on whatever root the document has.
    EXPECT_EQ(ReadZCXMLableFromFile(path, read), eNoErr);
    EXPECT_EQ(read.volume, 11);
    EXPECT_EQ(read.seenRoot, "Settings");

    // A missing file still runs the reader, on an empty element named "Untitled".
    Settings untouched;
    // The error is returned although the reader ran; with no Volume element to find, `volume`
    // keeps its initial 3.
    EXPECT_NE(ReadZCXMLableFromFile(FM::ZCStPath((folder / "missing.xml").c_str()), untouched), eNoErr);
    EXPECT_EQ(untouched.seenRoot, "Untitled");
    EXPECT_EQ(untouched.volume, 3);
}
