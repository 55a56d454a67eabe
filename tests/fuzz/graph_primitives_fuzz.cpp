// The graph primitives' and graph controls' XML readers on arbitrary bytes: the document's root read
// by each of the eight primitives (as a parameter's "DrawClass" element) and by a graph, a marker and
// a vertex graph (as their "Class" element), then written; once written, what a primitive writes
// must read back into one that writes the same text again. The surround scope's vertices are computed
// from whatever points were read.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/graph/ZCDrawGraph_ClippedTexture.h"
#include "framework/gui/graph/ZCDrawGraph_ColorRect.h"
#include "framework/gui/graph/ZCDrawGraph_GradientPipe.h"
#include "framework/gui/graph/ZCDrawGraph_LineSeries.h"
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"
#include "framework/gui/graph/ZCDrawGraph_Polygon.h"
#include "framework/gui/graph/ZCDrawGraph_SurroundScope.h"
#include "framework/gui/graph/ZCDrawGraph_Text.h"
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/vertex/ZCZoomVerticesGraph.h"
#include "tests/fuzz/TQFuzzLibraryLeaks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace zxZefraV9_7;

namespace
{

ZTResContainerType g_NoContainer = nullptr;

std::string Written(const ZCGraphDataBase& graph)
{
    XML::CXMLElement element("DrawClass");
    graph.WriteToXML(&element);
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(data, size) != eNoErr)
        return 0;
    const std::function<ZCGraphDataBase*()> makers[] = {
        [] { return new ZCDrawGraph_ColorRect(g_NoContainer, nullptr); },
        [] { return new ZCDrawGraph_Polygon(g_NoContainer, nullptr); },
        [] { return new ZCDrawGraph_LineStrip(g_NoContainer, nullptr); },
        [] { return new ZCDrawGraph_SurroundScope(g_NoContainer, nullptr); },
        [] { return new ZCDrawGraph_ClippedTexture(g_NoContainer, nullptr); },
        [] { return new ZCDrawGraph_GradientPipe(g_NoContainer, nullptr); },
        [] { return new ZCDrawGraph_LineSeries(g_NoContainer, nullptr); },
        [] { return new ZCDrawGraph_Text(g_NoContainer, nullptr); },
    };
    for (const auto& make : makers)
    {
        std::unique_ptr<ZCGraphDataBase> graph(make());
        graph->ReadFromXML(&root);
        if (graph->GetGraphSize() > 100000)
            continue; // sizes that large only cost time here
        if (auto* scope = dynamic_cast<ZCDrawGraph_SurroundScope*>(graph.get()))
        {
            std::vector<ZCPoint2D<short>> vertices;
            scope->ComputeVertices(vertices);
        }
        // What was written once (values the format cannot carry, such as NaN, are normalised there)
        // reads back into a primitive that writes the same text.
        XML::CXMLElement first("DrawClass");
        graph->WriteToXML(&first);
        std::unique_ptr<ZCGraphDataBase> second(make());
        second->ReadFromXML(&first);
        const std::string once = Written(*second);
        XML::CXMLElement element("DrawClass");
        second->WriteToXML(&element);
        std::unique_ptr<ZCGraphDataBase> third(make());
        third->ReadFromXML(&element);
        if (Written(*third) != once)
        {
            std::fprintf(stderr, "a primitive reads back differently:\n%s\n%s\n", once.c_str(),
                         Written(*third).c_str());
            std::abort();
        }
    }
    CStandardGUI_X gui(g_NoContainer, nullptr);
    ZCGraph graph(&gui);
    graph.ReadFromXMLSelf(&root, nullptr);
    graph.FinishCreateSelf();
    CMarker_X marker(&gui);
    marker.ReadFromXMLSelf(&root, nullptr);
    marker.FinishCreateSelf();
    ZCZoomVerticesGraph vertices(&gui);
    vertices.ReadFromXMLSelf(&root, nullptr);
    vertices.FinishCreateSelf();
    XML::CXMLElement out("Class");
    graph.WriteToXMLSelf(&out, nullptr);
    marker.WriteToXMLSelf(&out, nullptr);
    vertices.WriteToXMLSelf(&out, nullptr);
    return 0;
}
