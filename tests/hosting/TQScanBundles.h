// Plug-in bundles for the scanning tests and benchmark, made as real folders: a description, an
// affiliation resource and the "ProcessXML" pair that names the components.
#pragma once

#include "tests/support/TQTestFiles.h"

#include "hosting/loader/ZUTraceScan.h"
#include "hosting/scanning/ZCScanFilter.h"

#include <string>
#include <utility>
#include <vector>

namespace tq_scan_test
{

// One SubComponent element of the generated "ProcessXML". The strings go into the markup
// unescaped, so a "&" or "<" in a name makes the document malformed.
struct SubComponentSpec
{
    std::string subType;
    std::string name;
    std::vector<std::string> things; // component types under one "ProcessCodeMatch"
    // When false, the match gets no ProcessCodeDescriptionID, so it refers to no description,
    // although ProcessXML still appends the one with ID "code".
    bool withDescriptor = true;
};

struct BundleSpec
{
    std::string infoXML = DefaultInfoXML();
    // Becomes a folder name under Resources; empty leaves the affiliation resource out, as an
    // empty infoXML does for "InfoXML".
    std::string affiliation = "ksZX";
    std::vector<SubComponentSpec> subComponents{{"TQC1", "Alpha", {"raPI"}, true}};
    std::string processXML1001; // replaces the generated one when set
    std::string extension = "bundle";

    // Only the internal version and the GUID vary here; a test that needs another API version must
    // supply the whole infoXML text.
    static std::string DefaultInfoXML(const std::string& internal = "1.2",
                                      const std::string& guid = "TQ-SCAN-0001")
    {
        return "<?xml version=\"1.0\"?>\n<ZefraInfo><Versions><APIVersion>9.7</APIVersion><InternalVersion>" +
               internal +
               "</InternalVersion></Versions><PluginExternalVersion>2.0</"
               "PluginExternalVersion><LicenseGUID>" +
               guid + "</LicenseGUID></ZefraInfo>\n";
    }
};

// Every match with a descriptor points at the single shared description "code". The default spec
// gives one SubComponent "Alpha" of type TQC1 with one thng, raPI; an empty list leaves just the
// description.
inline std::string ProcessXML(const std::vector<SubComponentSpec>& subs)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<ProcessCodes>\n";
    for (const SubComponentSpec& sub : subs)
    {
        xml += "  <SubComponent>\n    <SubComponentType Name=\"" + sub.name + "\">" + sub.subType +
               "</SubComponentType>\n    <ProcessCodeMatch>\n";
        for (const std::string& thng : sub.things)
            xml += "      <thng>" + thng + "</thng>\n";
        if (sub.withDescriptor)
            xml += "      <ProcessCodeDescriptionID final=\"yes\">code</ProcessCodeDescriptionID>\n";
        xml += "    </ProcessCodeMatch>\n  </SubComponent>\n";
    }
    xml += "  <ProcessCodeDescription ID=\"code\"><ProcessFunctionName>scan_process</ProcessFunctionName>"
           "<CanRunOn><ProcessorSpecific>Generic</ProcessorSpecific><CycleCount>10</CycleCount></CanRunOn>"
           "</ProcessCodeDescription>\n</ProcessCodes>\n";
    return xml;
}

// folder/name.<extension>, a bundle folder holding the resources that BundleSpec asks for.
inline std::string MakeScanBundle(const std::string& folder, const std::string& name,
                                  const BundleSpec& spec = {})
{
    const std::string bundle = folder + "/" + name + "." + spec.extension;
    const std::string resources = bundle + "/Contents/Resources/";
    tq_test::MakeFolders(resources);
    tq_test::WriteFile(resources + "extensions.txt", "InfoXML .xml\nProcessXML .xml\nAlgXML .xml\n");
    if (!spec.infoXML.empty())
        tq_test::WriteFile(resources + "InfoXML/1000.xml", spec.infoXML);
    if (!spec.affiliation.empty())
        tq_test::WriteFile(resources + spec.affiliation + "/1", "affiliated");
    tq_test::WriteFile(resources + "ProcessXML/1000.xml",
                       "<?xml version=\"1.0\"?>\n<ProcessCodes></ProcessCodes>\n");
    // A text set by the test is written as it stands and subComponents is then ignored. Resource
    // 1000 above has no components, so those of the bundle come from 1001.
    tq_test::WriteFile(resources + "ProcessXML/1001.xml",
                       spec.processXML1001.empty() ? ProcessXML(spec.subComponents) : spec.processXML1001);
    return bundle;
}

// The filter the scanning tests use unless they change it: 'raPI' components of 'ksZX' bundles,
// versions 1.0 to 2.0, API 9.0 to 9.9.
inline zxZefraV9_7::ZCScanFilter DefaultFilter()
{
    using namespace zxZefraV9_7;
    // Returned by value, so a test can widen or narrow its own filter without affecting others.
    ZCScanFilter filter;
    filter.AddComponentType(ZCFourCC::stored_from_iter("raPI"));
    filter.AddAffiliation(ZCFourCC::stored_from_iter("ksZX"));
    filter.SetMinAllowedInternalVersion(ZCVersion(1, 0));
    filter.SetMaxAllowedInternalVersion(ZCVersion(2, 0));
    filter.SetMinAllowedAPIVersion(ZCVersion(9, 0));
    filter.SetMaxAllowedAPIVersion(ZCVersion(9, 9));
    return filter;
}

} // namespace tq_scan_test
