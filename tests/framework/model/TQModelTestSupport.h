// Shared pieces of the plug-in model tests: the resource manager for the test program, component
// descriptions, algorithms on the test plug-in's resources or on none, and XML parsed from text.
#pragma once

#include "tests/framework/model/fixtures/TQTestAlgorithm.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/shared/components/ZefraComponentInfo.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tq_framework_test
{

// The code of a text ('EQ  ').
inline zxZefraV9_7::ZCFourCC Code(const char* text)
{
    return zxZefraV9_7::ZCFourCC::stored_from_iter(text);
}

// The test plug-in's component: native, sub-type 'TQTA', at the given bundle path.
inline zxZefraV9_7::ZefraComponentInfo TestComponent(zxZefraV9_7::ZCFourCC type = kNativeCompType4CC,
                                                     const std::string& bundle = TQ_TEST_PLUGIN_BUNDLE)
{
    zxZefraV9_7::ZefraComponentInfo info;
    info.m_ComponentType = type;
    info.m_ComponentSubType = Code("TQTA");
    info.m_ComponentAffiliation = Code("Zefr");
    info.m_PluginFilePath = zxZefraV9_7::FM::ZCStPath(bundle.c_str());
    return info;
}

// The program's resource manager, and containers opened on bundle folders.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM, "model tests"), 0); }
    void TearDown() override
    {
        if (m_Container != nullptr)
            zxZefraV9_7::RM::CloseResContainer(m_Container);
    }

    // The test plug-in's resources (or another bundle's).
    zxZefraV9_7::ZTResContainerType& Open(const std::string& bundle = TQ_TEST_PLUGIN_BUNDLE)
    {
        EXPECT_EQ(zxZefraV9_7::RM::OpenResContainer(zxZefraV9_7::FM::ZCStPath(bundle.c_str()),
                                                    zxZefraV9_7::ePermRead, m_Container),
                  0);
        return m_Container;
    }

    // An algorithm on the opened container, or on none.
    std::unique_ptr<TQTestAlgorithm>
    MakeAlgorithm(const zxZefraV9_7::ZefraComponentInfo& info = TestComponent())
    {
        return std::make_unique<TQTestAlgorithm>(info, m_Container);
    }

    zxZefraV9_7::ZTResContainerType m_Container = nullptr;
};

// The root element of an XML text (an invalid element when it does not parse).
inline std::unique_ptr<zxZefraV9_7::XML::CXMLElement> ParseXML(const std::string& text)
{
    auto root = std::make_unique<zxZefraV9_7::XML::CXMLElement>();
    zxZefraV9_7::XML::CXMLTreeBuilder builder(*root);
    builder.BuildFromSingleBuffer(text.data(), text.size());
    return root;
}

} // namespace tq_framework_test
