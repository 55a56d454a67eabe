// A plug-in's parameter description ("ParamXML") on arbitrary bytes: parsed, read into a parameter
// table through the framework's name tables, every parameter's value text made at a few states,
// and every record taken apart and written back as XML, which must read again.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "framework/model/params/ZUParamNameTables.h"
#include "framework/model/params/ZUParameterTable.h"
#include "framework/model/params/sCONTROL_PARAMXML.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace zxZefraV9_7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(data, size) != eNoErr)
        return 0;
    ZSParamNameTables tables;
    AddFrameworkDisplayFunctions(tables.displayFunctions);
    AddFrameworkParamExtensions(tables.extensionClasses);
    ZTResContainerType container = nullptr;
    std::vector<sCONTROL_PARAM> params;
    ZTParamArrayMap arrays;
    ReadParametersXML(root, tables, container, nullptr, params, arrays);

    sCONTROL_PARAMXML writer(container, nullptr, tables);
    XML::CXMLElement written("ParamXML");
    for (const sCONTROL_PARAM& p : params)
    {
        for (double state : {0.0, 1.0, 333.3, 1000.0})
        {
            ZCFixedString<127> text;
            p.displayFunc(state, p.StateToRealWorld(state), text);
            double value = p.StateToRealWorld(state);
            if (p.ValidateRealWorld(value))
                p.LimitRealWorld(value);
            p.QuantizeState(state);
        }
        writer.ReadDataFromMembers(p);
        XML::CXMLElement* element = new XML::CXMLElement("Parameter");
        writer.WriteToXML(element);
        written.push_back(element);
    }
    std::vector<sCONTROL_PARAM> again;
    ZTParamArrayMap againArrays;
    if (ReadParametersXML(written, tables, container, nullptr, again, againArrays) != 0 ||
        again.size() != params.size())
        __builtin_trap();
    return 0;
}
