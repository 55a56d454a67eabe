// The shell's plug-in catalogue: the build's test plug-ins, and descriptor bundles in temporary
// installations with missing libraries, missing functions and damaged descriptors.
#include "peers/shell/process/ShellDescriptorReader.h"
#include "peers/shell/process/ShellPlugInCatalogue.h"
#include "peers/shell/process/ShellProcessLibrary.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace
{

// Builds a descriptor that is well-formed whatever the arguments. An empty library or function
// leaves its element out altogether instead of writing an empty one, and extra goes in before the
// controls as raw XML.
std::string Descriptor(const std::string& id, const std::string& library, const std::string& function,
                       const std::string& extra = "")
{
    return "<?xml version=\"1.0\"?>\n<ShellPlugIn><ID>" + id + "</ID><Name>Plug " + id +
           "</Name><Vendor>Test</Vendor><Latency>3</Latency>" +
           (library.empty() ? "" : "<ProcessLibrary>" + library + "</ProcessLibrary>") +
           (function.empty() ? "" : "<ProcessFunction>" + function + "</ProcessFunction>") + extra +
           "<Controls><Control Name=\"Level\" Default=\"500\"/></Controls></ShellPlugIn>\n";
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test goes on and
// fails again at its own checks.
void WriteBundle(const std::string& plugIns, const std::string& name, const std::string& xml)
{
    const std::string resources = plugIns + "/" + name + ".bundle/Contents/Resources";
    ASSERT_TRUE(tq_test::MakeFolders(resources));
    ASSERT_TRUE(tq_test::WriteFile(resources + "/ShellPlugIn.xml", xml));
}

} // namespace

// Checks a scan of real bundles from start to end: descriptor fields, control names and defaults,
// and the binding to a library.
TEST(ShellProcessCatalogue, TheBuildsTestPlugInsAreListedAndBound)
{
    auto catalogue = ShellPlugInCatalogue::Scan({ShellProcessPaths::TestPlugIns()});
    ASSERT_EQ(catalogue->PlugIns().size(), 3u);
    auto gain = catalogue->Find("TGAN");
    auto delay = catalogue->Find("TDLY");
    auto comp = catalogue->Find("TCMP");
    // An ASSERT, since the lines below dereference all three and a null one would crash the test
    // program.
    ASSERT_TRUE(gain && delay && comp);
    EXPECT_TRUE(gain->IsLoadable() && delay->IsLoadable() && comp->IsLoadable());
    EXPECT_EQ(gain->library, comp->library); // one library, opened once
    ASSERT_EQ(gain->controls.size(), 1u);
    EXPECT_EQ(gain->controls[0].name, "Gain");
    EXPECT_EQ(gain->controls[0].defaultValue, 500.0f);
    EXPECT_EQ(delay->latency, 64);
    EXPECT_EQ(comp->latency, 32);
    EXPECT_TRUE(comp->sideChainInput);
    ASSERT_EQ(comp->controls.size(), 20u);
    const ShellPlugInControl& knee = comp->controls[4];
    EXPECT_EQ(knee.name, "Knee");
    EXPECT_EQ(knee.states, 3);
    EXPECT_EQ(comp->controls[0].shortName4, "Thrs");
    EXPECT_EQ(comp->controls[0].shortName3, "Thr");
    EXPECT_EQ(comp->controls[0].shortName1, "T");
    EXPECT_EQ(comp->genericType, "DYNA");
    // One default value for each of the 20 controls.
    EXPECT_EQ(comp->DefaultValues().size(), 20u);
}

// Each bundle from B to H has one thing wrong, so that each reason can be checked by itself. The
// two bundles named A are both good and share an id across two installations.
TEST(ShellProcessCatalogue, MissingProcessingAndDamagedDescriptorsAreListedNotLoadableWithTheirReason)
{
    tq_test::TQTempFolder root("shell_catalogue");
    const std::string first = root / "One/Plug-Ins";
    const std::string second = root / "Two/Plug-Ins";
    ASSERT_TRUE(tq_test::MakeFolders(first) && tq_test::MakeFolders(second));
    const std::string dsp = ShellProcessPaths::TestDSP();
    WriteBundle(first, "A", Descriptor("AAAA", dsp, "ShellTestGainProc"));
    // The path lies inside the temporary folder, where nothing writes such a file, so the load
    // fails on any machine.
    WriteBundle(first, "B", Descriptor("BBBB", root / "none.so", "ShellTestGainProc"));
    WriteBundle(first, "C", Descriptor("CCCC", dsp, "NoSuchFunction"));
    WriteBundle(first, "D", Descriptor("DDDD", "", ""));
    WriteBundle(first, "E", "<ShellPlugIn><ID>EEEE</ID>"); // not well-formed
    WriteBundle(first, "F", "<Other><ID>FFFF</ID><Name>x</Name></Other>");
    ASSERT_TRUE(tq_test::MakeFolders(first + "/G.bundle/Contents")); // no descriptor
    // The process function does exist, so the design function is the only thing missing.
    // CoefficientWords has to come with it: the reader refuses either one alone with kBadField,
    // and the function would then not be what fails.
    WriteBundle(
        first, "H",
        Descriptor("HHHH", dsp, "ShellTestGainProc",
                   "<DesignFunction>NoSuchDesign</DesignFunction><CoefficientWords>2</CoefficientWords>"));
    ASSERT_TRUE(tq_test::MakeFolders(first + "/NotABundle/Contents")); // no bundle: not listed
    // The same id as in the first installation, but with another function and a side chain input,
    // so that the checks below can tell which of the two was found.
    WriteBundle(second, "A",
                Descriptor("AAAA", dsp, "ShellTestDelayProc", "<SideChainInput>yes</SideChainInput>"));

    // The third folder does not exist. It must add no entry and must not disturb the other two.
    auto catalogue = ShellPlugInCatalogue::Scan({first, second, root / "missing"});
    std::vector<std::string> listed;
    for (const auto& e : catalogue->PlugIns())
        listed.push_back(e->id + " " + e->name);
    // The order is checked too: folder by folder as given to Scan, and by bundle name within each.
    // Where no descriptor could be read, the id is empty and the bundle's name stands in, hence "
    // E". E and F do carry an ID in their text, but it is not taken over.
    EXPECT_EQ(listed, (std::vector<std::string>{"AAAA Plug AAAA", "BBBB Plug BBBB", "CCCC Plug CCCC",
                                                "DDDD Plug DDDD", " E", " F", " G", "HHHH Plug HHHH",
                                                "AAAA Plug AAAA"}));
    EXPECT_TRUE(catalogue->Find("AAAA")->IsLoadable());
    EXPECT_EQ(catalogue->Find("AAAA")->notLoadable, "");
    // The index is the position in the list above, so a bundle added in between shifts the
    // numbers. Positions 0 and 8 are the two loadable plug-ins.
    const struct
    {
        size_t index;
        const char* reason; // a part of it
    } greyed[] = {
        {1, "none.so does not load"},           {2, "no function NoSuchFunction"},
        {3, "names no process library"},        {4, "descriptor is damaged"},
        {5, "not a plug-in descriptor"},        {6, "descriptor is missing"},
        {7, "no design function NoSuchDesign"},
    };
    for (const auto& g : greyed)
    {
        const ShellPlugInCatalogue::Entry& e = catalogue->PlugIns()[g.index];
        EXPECT_FALSE(e->IsLoadable()) << listed[g.index];
        // An entry that is not loadable has no function at all. This includes H, whose process
        // function could be found: binding is all or nothing.
        EXPECT_EQ(e->function, nullptr) << listed[g.index];
        // Only a part is searched for, since the full text may hold more, such as the temporary
        // folder's path.
        EXPECT_NE(e->notLoadable.find(g.reason), std::string::npos)
            << listed[g.index] << ": " << e->notLoadable;
    }
    // A damaged descriptor has no id: nothing finds it to run.
    EXPECT_FALSE(catalogue->Find(""));
    // The id stands in E's text, but that text is not well-formed, so nothing is registered under
    // it.
    EXPECT_FALSE(catalogue->Find("EEEE"));
    // Limited to one installation, the same id is that installation's plug-in.
    auto fromSecond = catalogue->Find("AAAA", {second});
    ASSERT_TRUE(fromSecond);
    EXPECT_TRUE(fromSecond->sideChainInput);
    EXPECT_EQ(fromSecond->plugInsFolder, second);
    EXPECT_EQ(catalogue->InFolders({second}).size(), 1u);
    // BBBB is listed, but only in the first installation, so a search limited to the second finds
    // nothing.
    EXPECT_FALSE(catalogue->Find("BBBB", {second}));
}

// A library open is handed out again to whoever opens its path; it is closed with its last holder,
// and a path that did not open is tried anew the next time.
TEST(ShellProcessCatalogue, AnOpenLibraryIsSharedAndOneThatDidNotOpenIsTriedAnew)
{
    // The library is a copy under a path of its own, so that no catalogue or other test can be
    // holding it open when its closing is checked.
    tq_test::TQTempFolder folder("tq_shell_library");
    const std::string path = folder / "Late.so";
    std::string error;
    // The file does not exist yet. Open returns null and gives the reason through the second
    // argument.
    EXPECT_EQ(nullptr, ShellProcessLibrary::Open(path, &error));
    EXPECT_FALSE(error.empty());

    // Puts a real library at the very path that just failed. If the failure were remembered, the
    // next Open would still return null.
    ASSERT_TRUE(tq_test::CopyFile(ShellProcessPaths::TestDSP(), path, 0755));
    std::shared_ptr<ShellProcessLibrary> first = ShellProcessLibrary::Open(path);
    ASSERT_NE(nullptr, first);
    // Compares pointers: the second Open must give the same object, not a second one for the same
    // file. Its temporary holder is gone at the end of the line, so first is again the only one.
    EXPECT_EQ(first, ShellProcessLibrary::Open(path));
    EXPECT_NE(nullptr, first->Function("ShellTestDelayProc"));
    // A weak pointer does not keep the library open. Had the list of open libraries held a strong
    // one, this would not expire after the reset.
    std::weak_ptr<ShellProcessLibrary> held = first;
    first.reset();
    EXPECT_TRUE(held.expired());
    // With RTLD_NOLOAD, dlopen loads nothing and returns a handle only if the library is already
    // in the process. Null therefore shows that the library was really unloaded, not just that the
    // object was deleted.
    EXPECT_EQ(nullptr, dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) << "closed with its last holder";
    // Opening after the close must load the file again and not hand out the expired entry.
    std::shared_ptr<ShellProcessLibrary> again = ShellProcessLibrary::Open(path);
    ASSERT_NE(nullptr, again);
    EXPECT_NE(nullptr, again->Function("ShellTestDelayProc"));
}

// Runs the reader over a table of small descriptors and checks two things for each: the result,
// and that a refused one leaves the caller's descriptor as it was.
TEST(ShellProcessCatalogue, DescriptorReaderRefusesBadFields)
{
    // Most of these spoil one thing in an otherwise good descriptor: an ID of three characters
    // instead of four, "12x" with a letter left over, a Short3 of four letters, a default of 11
    // above a maximum of 10. DesignFunction and CoefficientWords must come together, and counts of
    // 0 and 5000 are refused. The accepted case has to stay last, as the code after the loop picks
    // it by position.
    struct Case
    {
        const char* xml;
        ShellDescriptorReader::Result expected;
    } cases[] = {
        {"", ShellDescriptorReader::kNotXML},
        {"not xml", ShellDescriptorReader::kNotXML},
        {"<Other/>", ShellDescriptorReader::kWrongRoot},
        {"<ShellPlugIn><Name>x</Name></ShellPlugIn>", ShellDescriptorReader::kMissingField},
        {"<ShellPlugIn><ID>ABCD</ID></ShellPlugIn>", ShellDescriptorReader::kMissingField},
        {"<ShellPlugIn><ID>ABC</ID><Name>x</Name></ShellPlugIn>", ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><Latency>-1</Latency></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><Latency>12x</Latency></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><StateWords>99999999999</StateWords></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><SideChainInput>maybe</SideChainInput></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><Controls><Control Short4=\"a\"/></Controls></ShellPlugIn>",
         ShellDescriptorReader::kMissingField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><Controls><Control Name=\"Gain\" "
         "Short3=\"Gain\"/></Controls></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><Controls><Control Name=\"G\" "
         "Default=\"nan\"/></Controls></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><Controls><Control Name=\"G\" Min=\"5\" "
         "Max=\"1\"/></Controls></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><Controls><Control Name=\"G\" Max=\"10\" "
         "Default=\"11\"/></Controls></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><DesignFunction>D</DesignFunction></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><CoefficientWords>4</CoefficientWords></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><DesignFunction>D</DesignFunction>"
         "<CoefficientWords>0</CoefficientWords></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name>x</Name><DesignFunction>D</DesignFunction>"
         "<CoefficientWords>5000</CoefficientWords></ShellPlugIn>",
         ShellDescriptorReader::kBadField},
        {"<ShellPlugIn><ID>ABCD</ID><Name> x </Name><Controls><Control Name=\"Gain\" "
         "States=\"3\"/></Controls></ShellPlugIn>",
         ShellDescriptorReader::kOK},
    };
    for (const Case& c : cases)
    {
        ShellPlugInDescriptor d;
        // A marker that shows whether the reader wrote to the descriptor before it found the
        // fault.
        d.name = "untouched";
        const auto r = ShellDescriptorReader::Read(c.xml, strlen(c.xml), d);
        EXPECT_EQ(r, c.expected) << c.xml;
        if (r != ShellDescriptorReader::kOK)
        {
            EXPECT_EQ(d.name, "untouched") << c.xml;
        }
    }
    ShellPlugInDescriptor d;
    // The last row of the table, the one expected to be kOK, is read again to check its values.
    const char* ok = cases[sizeof cases / sizeof cases[0] - 1].xml;
    ASSERT_EQ(ShellDescriptorReader::Read(ok, strlen(ok), d), ShellDescriptorReader::kOK);
    // The text was " x ", so the spaces around a name are removed.
    EXPECT_EQ(d.name, "x");
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].shortName4, "Gain"); // taken from the name when not given
    EXPECT_EQ(d.controls[0].shortName1, "G");
    EXPECT_EQ(d.controls[0].maximum, 2.0f); // three states: 0 to 2
    // No generic type was given, so the ID takes its place.
    EXPECT_EQ(d.genericType, "ABCD");
}
