// zxOGL::Utils::ZCDrawNode: one node of the tree in which a plug-in GUI describes what it shows (the
// GUI, its pictures, buttons, controls, texts and graph vertices) to a caller outside the plug-in.
// A node owns its children; the vertex data belongs to the graph object that supplied it.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/ZCRGBAColor.h"
#include "foundation/xml/serial/ZCXMLable.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zxOGL
{
namespace Utils
{

class ZCDrawNode : public zxZefraV9_7::XML::ZCXMLable
{
public:
    typedef std::vector<ZCDrawNode*> ChildVec;

    // Vertex formats: none, pairs of 16-bit integers (h then v), pairs of 32-bit floats.
    static constexpr uint32_t kNoVertices = 0xFFFFFFFFu;
    static constexpr uint32_t kVertices2Ds = 0;
    static constexpr uint32_t kVertices2Df = 1;
    static constexpr uint64_t kNoParameter = ~uint64_t(0);

    ZCDrawNode() : m_ClassName("ZCDrawNode"), m_NodeName("Untitled") {}
    // Copies every field and the children deeply; the vertex pointer is shared, not the vertices.
    ZCDrawNode(const ZCDrawNode& other)
        : zxZefraV9_7::XML::ZCXMLable(other), m_ClassName(other.m_ClassName), m_NodeName(other.m_NodeName),
          m_Reserved0(other.m_Reserved0), m_X(other.m_X), m_Y(other.m_Y), m_Width(other.m_Width),
          m_Height(other.m_Height), m_ParamID(other.m_ParamID), m_ResID(other.m_ResID), m_Text(other.m_Text),
          m_VertexFormat(other.m_VertexFormat), m_Reserved1(other.m_Reserved1), m_Color(other.m_Color),
          m_VertexCount(other.m_VertexCount), m_Vertices(other.m_Vertices)
    {
        m_Children.reserve(other.m_Children.size());
        for (const ZCDrawNode* child : other.m_Children)
            m_Children.push_back(child ? new ZCDrawNode(*child) : nullptr);
    }
    ZCDrawNode& operator=(const ZCDrawNode& other)
    {
        if (this != &other)
        {
            ZCDrawNode copy(other);
            Swap(*this, copy);
        }
        return *this;
    }
    ~ZCDrawNode() override
    {
        for (ZCDrawNode* child : m_Children)
            delete child;
    }

    // Exchanges every field of the two nodes, the children included.
    static void Swap(ZCDrawNode& a, ZCDrawNode& b)
    {
        std::swap(a.m_ClassName, b.m_ClassName);
        std::swap(a.m_NodeName, b.m_NodeName);
        std::swap(a.m_Reserved0, b.m_Reserved0);
        std::swap(a.m_X, b.m_X);
        std::swap(a.m_Y, b.m_Y);
        std::swap(a.m_Width, b.m_Width);
        std::swap(a.m_Height, b.m_Height);
        std::swap(a.m_ParamID, b.m_ParamID);
        std::swap(a.m_ResID, b.m_ResID);
        std::swap(a.m_Text, b.m_Text);
        std::swap(a.m_VertexFormat, b.m_VertexFormat);
        std::swap(a.m_Reserved1, b.m_Reserved1);
        std::swap(a.m_Color, b.m_Color);
        std::swap(a.m_VertexCount, b.m_VertexCount);
        std::swap(a.m_Vertices, b.m_Vertices);
        a.m_Children.swap(b.m_Children);
    }

    // Takes the child over.
    void AddChild(ZCDrawNode* child) { m_Children.push_back(child); }

    zxZefraV9_7::ZCFixedString<63> m_ClassName;
    zxZefraV9_7::ZCFixedString<63> m_NodeName;
    uint64_t m_Reserved0 = 0;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    uint64_t m_ParamID = kNoParameter;
    int16_t m_ResID = -1;
    zxZefraV9_7::ZCFixedString<255> m_Text;
    uint32_t m_VertexFormat = kNoVertices;
    uint32_t m_Reserved1 = 0;
    zxZefraV9_7::ZCRGBAColor m_Color;
    uint64_t m_VertexCount = 0;
    const void* m_Vertices = nullptr; // not owned
    ChildVec m_Children;
};

} // namespace Utils
} // namespace zxOGL
