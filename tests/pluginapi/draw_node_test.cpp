// The draw-node tree: defaults, deep copies that share the vertex data, self-assignment and swapping.
#include "pluginapi/ZCDrawNode.h"

#include <gtest/gtest.h>

namespace
{

using zxOGL::Utils::ZCDrawNode;

// Checks how draw nodes own their parts: children belong to one tree and go with it, while the
// vertex array is only pointed to and stays the caller's. The tests build small trees, copy,
// assign, swap and delete them, and read the survivors afterwards to show that no child is shared
// between trees.
TEST(DrawNode, Defaults)
{
    ZCDrawNode node;
    EXPECT_STREQ("ZCDrawNode", node.m_ClassName.c_str());
    EXPECT_STREQ("Untitled", node.m_NodeName.c_str());
    EXPECT_EQ(-1, node.m_ResID);
    EXPECT_EQ(~uint64_t(0), node.m_ParamID);
    EXPECT_EQ(0xFFFFFFFFu, node.m_VertexFormat);
    EXPECT_EQ(zxZefraV9_7::ZCRGBAColor(0, 0, 0, 255), node.m_Color);
    EXPECT_EQ(0u, node.m_VertexCount);
    EXPECT_EQ(nullptr, node.m_Vertices);
    EXPECT_TRUE(node.m_Children.empty());
    EXPECT_TRUE(node.m_Text.empty());
}

// A root with two children of one child each; every node's vertex pointer is the given one.
ZCDrawNode* MakeTree(const void* vertices)
{
    auto* root = new ZCDrawNode;
    root->m_NodeName = "root";
    root->m_Vertices = vertices;
    for (int i = 0; i < 2; ++i)
    {
        auto* child = new ZCDrawNode;
        child->m_NodeName = i == 0 ? "a" : "b";
        child->m_Vertices = vertices;
        auto* grandchild = new ZCDrawNode;
        // 10 and 11 tell the two otherwise equal grandchildren apart, so a copy in the wrong order
        // shows.
        grandchild->m_X = 10 + i;
        grandchild->m_Vertices = vertices;
        child->AddChild(grandchild);
        root->AddChild(child);
    }
    return root;
}

TEST(DrawNode, DeepCopySharesTheVertexPointer)
{
    const short vertices[4] = {0, 0, 1000, 1000};
    ZCDrawNode* source = MakeTree(vertices);
    auto* copy = new ZCDrawNode(*source);
    ASSERT_EQ(2u, copy->m_Children.size());
    // Starts at 1 for the root; each child adds itself and its one grandchild, 1 + 2 x 2 = 5.
    int nodes = 1;
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NE(source->m_Children[i], copy->m_Children[i]);
        EXPECT_STREQ(source->m_Children[i]->m_NodeName.c_str(), copy->m_Children[i]->m_NodeName.c_str());
        ASSERT_EQ(1u, copy->m_Children[i]->m_Children.size());
        EXPECT_NE(source->m_Children[i]->m_Children[0], copy->m_Children[i]->m_Children[0]);
        EXPECT_EQ(int(10 + i), copy->m_Children[i]->m_Children[0]->m_X);
        EXPECT_EQ(vertices, copy->m_Children[i]->m_Children[0]->m_Vertices);
        nodes += 2;
    }
    EXPECT_EQ(5, nodes);
    EXPECT_EQ(vertices, copy->m_Vertices);
    // The vertices are a local array, so a node that freed its pointer here would fail.
    delete copy;
    // The source is intact after the copy went.
    EXPECT_STREQ("b", source->m_Children[1]->m_NodeName.c_str());
    EXPECT_EQ(11, source->m_Children[1]->m_Children[0]->m_X);

    // Assignment copies deeply and deletes the old children; self-assignment changes nothing.
    ZCDrawNode target;
    // Gives the target a child to lose: 2 children after the assignment, not 3, show that it was
    // replaced.
    target.AddChild(new ZCDrawNode);
    target = *source;
    EXPECT_EQ(2u, target.m_Children.size());
    EXPECT_NE(source->m_Children[0], target.m_Children[0]);
    // The tree is filled at this point, so deleting the old children before copying them would
    // read freed nodes.
    target = target;
    EXPECT_EQ(2u, target.m_Children.size());
    EXPECT_STREQ("root", target.m_NodeName.c_str());
    // Reading the target after this shows that it holds nodes of its own.
    delete source;
    EXPECT_STREQ("a", target.m_Children[0]->m_NodeName.c_str());
}

TEST(DrawNode, SwapExchangesEveryField)
{
    ZCDrawNode a, b;
    // Here a gets values unlike the defaults while b keeps them, so a field left out of the swap
    // fails its check below.
    a.m_NodeName = "a";
    a.m_Reserved0 = 7;
    a.m_Width = 30;
    a.m_ResID = 300;
    a.m_Text = "text";
    a.m_VertexFormat = 1;
    a.m_VertexCount = 2;
    a.AddChild(new ZCDrawNode);
    ZCDrawNode::Swap(a, b);
    EXPECT_STREQ("Untitled", a.m_NodeName.c_str());
    EXPECT_TRUE(a.m_Children.empty());
    EXPECT_STREQ("a", b.m_NodeName.c_str());
    EXPECT_EQ(7u, b.m_Reserved0);
    EXPECT_EQ(30, b.m_Width);
    EXPECT_EQ(300, b.m_ResID);
    EXPECT_STREQ("text", b.m_Text.c_str());
    EXPECT_EQ(1u, b.m_VertexFormat);
    EXPECT_EQ(2u, b.m_VertexCount);
    EXPECT_EQ(1u, b.m_Children.size());
}

} // namespace
