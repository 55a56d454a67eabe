// The engine's racks: the chainer components found by the start-up scan and the dummy rack.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "hosting/scanning/ZCZefraPluginFolderScanner.h"
#include "hosting/scanning/ZCZefraPluginScannerWithGUI.h"

using namespace zxZefraV9_7;

namespace
{
const char* const kRacksSource = "engine/core/core/ZCTrelliqCoreRacks";
// The chainer's subtypes, in the order of the component table (1 to 4).
const uint32_t kChainerSubTypes[4] = {0x5451434D /* 'TQCM' */, 0x54514353 /* 'TQCS' */, 0x54514358 /* 'TQCX' */,
                                      0x5451444D /* 'TQDM' */};
const uint32_t kTamselSubType = 0x544D5838; // 'TMX8'
} // namespace

void ZCTrelliqCore::CreatePluginInfo(const ZCFourCC& componentType)
{
    ZCZefraComponentInfoList components;
    ZCZefraPluginFolderScanner folderScanner;
    ZCZefraPluginScannerWithGUI scanner(m_ResContainer, folderScanner);
    if (scanner.ScanForComponents(components) != eNoErr)
    {
        LogString(3, "ZCPluginDiskScannerWithGUI::ScanForComponents() failed", kRacksSource, __LINE__);
        throw ZSEngineFailure{4};
    }
    for (int i = 0; i < 4; ++i)
    {
        ZefraComponentInfo info;
        if (components.GetZefraComponentInfo(componentType, ZCFourCC(kChainerSubTypes[i]), info) != eNoErr)
        {
            LogString(3, "GetZefraComponentInfo() failed", kRacksSource, __LINE__);
            throw ZSEngineFailure{5};
        }
        delete m_ChainerInfos[i + 1];
        m_ChainerInfos[i + 1] = new CZefraPluginInfo(info);
        m_ChainerVersion = info.m_APIVersion.GetVersionAsBinaryNumber();
    }
    ZefraComponentInfo tamsel;
    if (components.GetZefraComponentInfo(componentType, ZCFourCC(kTamselSubType), tamsel) == eNoErr)
    {
        try
        {
            m_TamselInfo = new CZefraPluginInfo(tamsel);
        }
        catch (...)
        {
            m_TamselInfo = nullptr;
            LogString(3, "Failed to create Tamsel Plug-in.", kRacksSource, __LINE__);
        }
    }
}

const CZefraPluginInfo* ZCTrelliqCore::GetChainerInfo(int mode) const
{
    return mode >= 1 && mode <= 4 ? m_ChainerInfos[mode] : nullptr;
}

ZTErr ZCTrelliqCore::CreateDummyRack()
{
    try
    {
        m_DummyRack = new ZCTrelliqRack(this, -1);
    }
    catch (...)
    {
        m_DummyRack = nullptr;
        return -1;
    }
    return eNoErr;
}

void ZCTrelliqCore::RemoveDummyRack()
{
    delete m_DummyRack;
    m_DummyRack = nullptr;
}
