// A plug-in's algorithm description ("AlgXML") as the framework reads it: filtered by two components,
// then read into an algorithm on no resources; and the same document read as "DAEFlags" categories.
#include "tests/fuzz/TQFuzzAlgorithm.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/services/PlugInCategory_type.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

using FuzzAlgorithm = TQFuzzAlgorithm;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(data, size) != eNoErr)
        return 0;

    for (ZCFourCC type : {kNativeCompType4CC, kTDMCompType4CC})
    {
        ZefraComponentInfo info;
        info.m_ComponentType = type;
        info.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
        XML::CXMLElement tree(root);
        FilterXMLByComponentInfo(info, &tree);
        ZTResContainerType container = nullptr;
        FuzzAlgorithm algorithm(info, container);
        algorithm.ReadFromXML(&tree);
        // Texts are cut at their capacity and a refresh rate of 0 is never taken.
        if (algorithm.GetAlgName().size() > 63 || algorithm.GetShortName().size() > 3 ||
            algorithm.GetPluginName().size() > 63 || algorithm.GetOptimalRefreshRate() == 0)
            std::abort();
        algorithm.Dispose();
    }

    std::vector<PlugInCategory_type> categories;
    PlugInCategory_type::ReadCategoriesFromXML(&root, categories);
    // Sorted, without repeats, every value a category.
    for (size_t i = 0; i < categories.size(); ++i)
        if (int32_t(categories[i]) < 0 || int32_t(categories[i]) > 16 ||
            (i > 0 && int32_t(categories[i - 1]) >= int32_t(categories[i])))
            std::abort();
    return 0;
}
