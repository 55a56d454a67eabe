// Plug-in bundle descriptions as the host reads them: an "InfoXML" through the "OS" filter, process-
// code descriptions and managers, DSP requirements, component descriptions and component lists, all
// from one parsed document. What a component list reads must write, read and write the same text.
#include "foundation/xml/filter/FMatchElementAttribNameAndValueOrNone.h"
#include "foundation/xml/filter/ZUXMLFilters.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/serial/ZCXMLSerializerReader.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/shared/components/CZefraInfo.h"
#include "hosting/shared/components/ZCVersion.h"
#include "hosting/shared/components/ZCZefraComponentInfoList.h"
#include "hosting/shared/process/CProcessCodeManager.h"
#include "hosting/shared/process/SDSPReqRes.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zxZefraV9_7;

namespace
{

// Both sides of the final comparison go through here, so they share the root name and writer
// options, and a difference in the text can come only from what the lists hold.
std::string Text(const ZCZefraComponentInfoList& list)
{
    XML::CXMLElement root("ZPAPIs");
    list.WriteToXML(&root);
    std::string text;
    XML::AppendXMLToString(text, root, false, false, 0);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Runs before the parse so that input that is not XML reaches the version reader too; through
    // c_str() it sees the bytes only up to the first NUL.
    ZCVersion(std::string(reinterpret_cast<const char*>(data), size).c_str());

    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(data, size) != eNoErr)
        return 0;

    {
        // The filter works on a copy, since the readers further down need the unfiltered root.
        XML::CXMLElement tree(root);
        XML::FilterTree(tree, XML::FMatchElementAttribNameAndValueOrNone("OS", "Mac"));
        RM::ZTResContainerType container = nullptr;
        CZefraInfo info(container);
        XML::ZCXMLSerializerReader reader(&tree);
        info.SerializeXML(reader);
        info.IsValidSelf();
    }

    CProcCodeDesc desc;
    desc.ReadFromXML(&root);
    SDSPReqRes record;
    desc.DSPReqResForSpecificProcessor(SProcessorSpec(3, 3), record);
    // Reads into the record the query above was given, not a fresh one.
    ReadFromXML_SDSPReqRes(&root, record);
    CProcessCodeManager manager;
    manager.ReadFromXML(&root);
    SProcessorSpec spec;
    manager.FindWeakestProcessor(spec);

    ZCZefraComponentInfoList list;
    list.ReadFromXML(&root);
    ZefraComponentInfo single;
    Read_ZefraComponentInfo_FromXML(&root, single);
    list.Add(single);

    // The reference is the list's own first writing, not the input, which may hold elements the
    // list does not keep.
    const std::string first = Text(list);
    XML::CXMLElement again;
    XML::CXMLTreeBuilder rebuilder(again);
    // Unlike the input, this text came from the writer, so a failed parse aborts instead of ending
    // the run quietly.
    if (rebuilder.BuildFromSingleBuffer(first.data(), first.size()) != eNoErr)
        std::abort();
    ZCZefraComponentInfoList reread;
    reread.ReadFromXML(&again);
    if (Text(reread) != first)
        std::abort();
    return 0;
}
