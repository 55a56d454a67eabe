// ZCTrelliqRack: the engine-side object of one rack, owning one chainer instance and listening to
// it. The engine also keeps one dummy rack (allocation index -1) whose chainer serves chainer-wide
// requests: process-API selection and plug-in rescans.
#pragma once

#include "engine/api/TQCTypes.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{
class CZefraPlugin;
namespace Utils
{
class ZCStMemObj;
}
} // namespace zxZefraV9_7

class ZCTrelliqCore;

class ZCTrelliqRack : public zxZefraV9_7::CPluginInterface::CListener
{
public:
    static constexpr uint32_t kTag = 0x5A545152; // 'ZTQR'
    // The chainer's notification code that carries a new list of process-API installations.
    static constexpr unsigned kChainerInfoNewZpapiList = 28;
    // The chainer's get-selector that tells whether one of its menus is open.
    static constexpr unsigned kChainerQueryMenuOpen = 3;

    // The dummy rack: loads the chainer's dummy component; never fails (the rack then has no chainer).
    ZCTrelliqRack(ZCTrelliqCore* engine, int allocationIndex);
    ~ZCTrelliqRack() override;
    ZCTrelliqRack(const ZCTrelliqRack&) = delete;
    ZCTrelliqRack& operator=(const ZCTrelliqRack&) = delete;

    uint32_t GetTag() const { return m_Tag; }
    int GetRackIndex() const { return m_RackIndex; }
    int GetAllocationIndex() const { return m_AllocationIndex; }
    zxZefraV9_7::CZefraPlugin* Chainer() const { return m_Chainer; }

    // A chainer is loaded and its component is the dummy chainer 'TQDM'.
    bool IsDummyRack() const;
    // Forwarded to the chainer's loader; -1 without a chainer.
    int SetSelectedZpapis(const zxZefraV9_7::Utils::ZCStMemObj& list, bool rescan);
    int GetPluginsPathForZpapi(const zxZefraV9_7::Utils::ZCStMemObj& request, zxZefraV9_7::ZCFixedString<1023>& path);
    int RescanPlugins();
    // No chainer: false; else the chainer's answer to its menu-open query.
    bool IsMenuOpen();
    // Key events reach a rack's plug-ins once racks show them; until then nothing handles them.
    int HandleRackKeyEvent(const ZCTQ_KEYEVENT& event);
    int DoIdle();

    // The chainer's notifications.
    void NotifyChainerInfoChanged(unsigned int code, void* data) override;

private:
    zxZefraV9_7::ZTErr LoadChainer(const zxZefraV9_7::CPluginInfoInterface& component);
    void DestroyChainer();

    uint32_t m_Tag;
    ZCTrelliqCore* m_Engine;
    char m_Name[64];
    int m_RackIndex;
    int m_AccessId;
    int m_AllocationIndex;
    int m_Group;
    int m_Mode;
    int m_InputChannel;
    int m_OutputChannel;
    zxZefraV9_7::CZefraPlugin* m_Chainer;
    bool m_Loading;
};
