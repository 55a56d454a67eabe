// Helpers of the parameter tests: XML as one line of text, a graph data object that counts its copies, a
// control that records what its parameter tells it, and an injectable 1/60 s clock.
#pragma once

#include "tests/framework/model/TQModelTestSupport.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/interfaces/ZCParamControllerInterface.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace tq_test
{

using tq_framework_test::ParseXML;

// Only the newline character is dropped, so indentation would stay, and a line break inside an
// element's text disappears along with those between elements.
inline std::string WriteXML(const zxZefraV9_7::XML::CXMLElement& element)
{
    std::string text;
    zxZefraV9_7::XML::AppendXMLToString(text, element, false, false, 0);
    // One line, so that expectations read as the XML does.
    std::string line;
    for (char c : text)
        if (c != '\n')
            line += c;
    return line;
}

// Pointer and disabled-mode updates go into separate lists, each in order of arrival, so the order
// between the two kinds is lost. Values, touches and releases are ignored.
class RecordingController : public ZCParamControllerInterface
{
public:
    void NotifySetControlValue(unsigned long, double) override {}
    void NotifyTouch(unsigned long) override {}
    void NotifyRelease(unsigned long) override {}
    void UpdatePointer(unsigned long index) override
    {
        pointerUpdates.push_back(static_cast<int64_t>(index));
    }
    void UpdateDisabledMode(unsigned long index) override
    {
        disabledUpdates.push_back(static_cast<int64_t>(index));
    }
    std::vector<int64_t> pointerUpdates;
    std::vector<int64_t> disabledUpdates;
};

// Points of two doubles.
class PointGraph : public ZCParamGraphDataInterface
{
public:
    PointGraph() { ++live; }
    // Written out so that a copy counts in `live` too. A new member has to be added to this list
    // by hand, or clones will miss it.
    PointGraph(const PointGraph& other) : points(other.points), reads(other.reads), finished(other.finished)
    {
        ++live;
    }
    ~PointGraph() override { --live; }
    // The caller owns the clone; `live` stays one too high until it is deleted.
    ZCParamGraphDataInterface* Clone() const override { return new PointGraph(*this); }
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement*) override { ++reads; }
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override
    {
        element->SetAttrib("Type", "GraphData");
        element->SetAttrib("DataType", "dPoint");
    }
    int FinishCreate() override
    {
        finished = true;
        return 0;
    }
    // The pointer goes stale once ResizeGraph reallocates the vector.
    void* GetGraphData() override { return points.empty() ? nullptr : points.data(); }
    // Two doubles make a point: six doubles are 3 points and 48 bytes.
    size_t GetGraphSize() const override { return points.size() / 2; }
    size_t GetGraphSizeInBytes() const override { return points.size() * sizeof(double); }
    int ResizeGraph(size_t size) override
    {
        // Old points are not kept: resizing to 3 leaves six zeros.
        points.assign(size * 2, 0.0);
        return 0;
    }
    void ReleaseTextures() override {}

    std::vector<double> points;
    int reads = 0;
    bool finished = false;
    // Shared by every instance in the program, so compare it with a value taken beforehand.
    inline static int live = 0;
};

} // namespace tq_test
