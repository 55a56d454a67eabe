// The fixture of the scanning tests: the resource manager up and a temporary folder for the bundles
// of tests/hosting/TQScanBundles.h.
#pragma once

#include "tests/hosting/TQScanBundles.h"
#include "tests/support/TQTempFolder.h"

#include "foundation/resources/manager/ZUResourceManager.h"

#include <gtest/gtest.h>

namespace tq_scan_test
{

// The resource manager up, for opening bundles as resource containers, and a temporary folder.
class ScanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM | zxZefraV9_7::RM::eMacOS_Carbon_Runtime,
                                        "scanning tests"),
                  0);
        zxZefraV9_7::SetTraceScanLevel(0);
    }
    void TearDown() override { zxZefraV9_7::SetTraceScanLevel(0); }

    const std::string& Folder() const { return m_Folder.path(); }

    tq_test::TQTempFolder m_Folder{"tq_scan"};
};

} // namespace tq_scan_test
