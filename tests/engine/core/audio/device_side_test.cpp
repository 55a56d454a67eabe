// The engine's device side: choosing and configuring the device from the audio parameters, the
// device list for the GUI, the device's notifications, connecting and disconnecting the mixer
// connection with the racks, and automatic routing of every rack.
#include "TQRackAudioFixture.h"

#include "audio/devices/ZCTQAudioDeviceManager.h"

#include <algorithm>
#include <cstring>

using namespace tq_rack_audio_test;

namespace
{

// A device of the engine's manager list that counts what it is asked; activation fails at one rate.
class CountingDevice : public ZCTQAudioDevice
{
public:
    CountingDevice(const std::string& name, std::vector<int> rates, int failingRate = 0)
        : ZCTQAudioDevice(nullptr), m_FailingRate(failingRate)
    {
        m_Name = name;
        m_SamplingRates = std::move(rates);
        m_CurrentSamplingRate = m_SamplingRates.front();
        m_BufferSizes = {128, 256, 512};
        m_CurrentBufferSize = 256;
        m_InputChannels = {"In 1", "In 2"};
        m_OutputChannels = {"Out 1", "Out 2"};
    }
    int SetCurrentSamplingRate(int rate) override
    {
        ++calls;
        if (std::find(m_SamplingRates.begin(), m_SamplingRates.end(), rate) == m_SamplingRates.end())
            return -11;
        m_CurrentSamplingRate = rate;
        return 0;
    }
    int SetActive(bool active) override
    {
        ++calls;
        if (active && m_CurrentSamplingRate == m_FailingRate)
            return -30;
        m_Active = active;
        return 0;
    }
    int calls = 0;

private:
    int m_FailingRate;
};

class DeviceSideTest : public RackAudioTest
{
protected:
    std::vector<ZCTQAudioDevice*>& Devices() { return m_Core->DeviceManager()->Devices_Private(); }

    // A counting device at the end of the manager's list (the manager releases it).
    CountingDevice* AddCounting(const std::string& name, std::vector<int> rates, int failingRate = 0)
    {
        CountingDevice* device = new CountingDevice(name, std::move(rates), failingRate);
        Devices().push_back(device);
        return device;
    }

    static ZCTQ_AUDIO_PARAMS Params(const std::string& name, int rate, int size = 256)
    {
        ZCTQ_AUDIO_PARAMS params = {};
        std::snprintf(params.DeviceName, sizeof params.DeviceName, "%s", name.c_str());
        params.SamplingRate = rate;
        params.BufferSize = size;
        params.LeftMonitor = 1;
        params.RightMonitor = 2;
        params.RecoveryType = 1;
        return params;
    }
};

TEST_F(DeviceSideTest, AudioParametersChooseAndConfigureTheDevice)
{
    ASSERT_NE(m_Core->DeviceManager(), nullptr);
    CountingDevice* counting = AddCounting("Counting", {44100, 48000, 96000});
    CountingDevice* picky = AddCounting("Picky", {44100, 48000}, 44100);

    // The record as applied: 0, and the device is asked nothing.
    ZCTQ_AUDIO_PARAMS params = Params("Counting", 48000);
    ASSERT_EQ(TQCSetAudioParams(m_Engine, &params), 0);
    EXPECT_EQ(m_Core->CurrentDevice(), counting);
    EXPECT_TRUE(counting->Active());
    const int asked = counting->calls;
    ZCTQ_AUDIO_PARAMS again = params;
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &again), 0);
    EXPECT_EQ(counting->calls, asked);

    // A rate the device does not offer: its current rate goes back into the caller's record.
    params = Params("Counting", 22050);
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &params), 0);
    EXPECT_EQ(params.SamplingRate, 48000);
    EXPECT_EQ(m_Core->GetAudioParams().SamplingRate, 48000);

    // Activation failing at the first rate: the device's next rate is taken and written back.
    params = Params("Picky", 44100);
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &params), 0);
    EXPECT_EQ(m_Core->CurrentDevice(), picky);
    EXPECT_EQ(params.SamplingRate, 48000);
    EXPECT_TRUE(picky->Active());
    EXPECT_FALSE(counting->Active());

    // A name no device has: refused, and the device in use stays as it was.
    const ZCTQ_AUDIO_PARAMS inUse = m_Core->GetAudioParams();
    params = Params("No Such Device", 96000);
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &params), 1);
    EXPECT_EQ(m_Core->CurrentDevice(), picky);
    EXPECT_TRUE(picky->Active());
    EXPECT_EQ(std::memcmp(&m_Core->GetAudioParams(), &inUse, sizeof inUse), 0);

    // No device at all: -1 (API 1) and no device kept.
    std::vector<ZCTQAudioDevice*> saved;
    saved.swap(Devices());
    params = Params("Counting", 48000);
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &params), 1);
    EXPECT_EQ(m_Core->CurrentDevice(), nullptr);
    saved.swap(Devices());

    // With none in use (a saved device that has gone), an unknown name takes the manager's first.
    params = Params("No Such Device", 48000);
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &params), 0);
    EXPECT_EQ(m_Core->CurrentDevice(), Devices().front());

    EXPECT_EQ(TQCSetAudioParams(m_Engine, nullptr), 1);
    EXPECT_EQ(TQCSetAudioParams(nullptr, &params), 3);
}

TEST_F(DeviceSideTest, DeviceInformationListsAtMost32Devices)
{
    while (Devices().size() < 33)
        AddCounting("Device " + std::to_string(Devices().size()), {48000});
    // A name of 600 characters: 511 kept and a NUL.
    Devices()[5]->Release();
    Devices()[5] = new CountingDevice(std::string(600, 'n'), {48000});
    Devices()[7]->Release();
    Devices()[7] = new CountingDevice("Two Rates", {44100, 48000});
    ZCTQ_AUDIO_PARAMS params = Params("Two Rates", 48000);
    ASSERT_EQ(TQCSetAudioParams(m_Engine, &params), 0);

    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info(new ZCTQ_AUDIO_DEVICE_INFO);
    ASSERT_EQ(TQCGetAudioDeviceInfo(m_Engine, info.get()), 0);
    EXPECT_EQ(info->deviceCount, 32);
    EXPECT_EQ(info->currentDevice, 7);
    EXPECT_EQ(std::string(info->deviceNames[31]), Devices()[31]->DeviceName());
    EXPECT_EQ(std::strlen(info->deviceNames[5]), 511u);
    EXPECT_EQ(info->samplingRateCount, 2);
    EXPECT_EQ(info->samplingRates[info->currentSamplingRate], 48000);
    EXPECT_EQ(info->bufferSizeCount, 3);
    EXPECT_EQ(info->bufferSizes[info->currentBufferSize], 256);
    EXPECT_EQ(info->inputChannelCount, 2);
    EXPECT_STREQ(info->outputChannelNames[1], "Out 2");
    EXPECT_EQ(info->recoveryType, 1);
    EXPECT_EQ(TQCGetAudioDeviceInfo(m_Engine, nullptr), 1);
}

TEST_F(DeviceSideTest, DeviceReasonsReachTheGUI)
{
    struct Case
    {
        int device;
        int gui; // -1: nothing
        intptr_t data;
    };
    const intptr_t given = 0x1234;
    const Case cases[] = {{2, 4, 0},       {4, 2, given}, {5, 87, given}, {6, 3, given}, {8, 39, given},
                          {9, 48, 0},      {10, 39, -1},  {12, 25, 0},    {13, 27, 0},   {16, 29, given},
                          {32, 88, given}, {0, -1, 0},    {1, -1, 0},     {7, -1, 0},    {99, -1, 0}};
    ZCTQAudioDeviceManagerClient* client = m_Core;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device);
        m_GUI.calls.clear();
        client->AudioDeviceManagerNotification(ZCTQAudioDeviceManagerClient::NotificationReason(c.device),
                                               reinterpret_cast<void*>(given));
        if (c.gui == -1)
        {
            EXPECT_TRUE(m_GUI.calls.empty());
            continue;
        }
        // A stall is also a change of the current device's state (25, once).
        ASSERT_EQ(m_GUI.calls.size(), c.device == 8 ? 2u : 1u);
        EXPECT_EQ(m_GUI.calls[0].reason, c.gui);
        EXPECT_EQ(m_GUI.calls[0].data, c.data);
        if (c.device == 8)
        {
            EXPECT_EQ(m_GUI.calls[1].reason, 25);
        }
    }
    // A status text reaches the GUI as 28 with the text.
    char text[] = "Device status";
    m_GUI.calls.clear();
    client->AudioDeviceManagerNotification(ZCTQAudioDeviceManagerClient::DeviceLogMessage, text);
    ASSERT_EQ(m_GUI.calls.size(), 1u);
    EXPECT_EQ(m_GUI.calls[0].reason, 28);
    EXPECT_EQ(m_GUI.calls[0].data, reinterpret_cast<intptr_t>(text));
}

TEST_F(DeviceSideTest, ConnectingTwiceStreamsWithOneConnection)
{
    // The engine started on the manager's first device; without any device none is selected.
    std::vector<ZCTQAudioDevice*> saved;
    saved.swap(Devices());
    ZCTQ_AUDIO_PARAMS params = Params(kDeviceName, 48000);
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &params), 1);
    saved.swap(Devices());
    EXPECT_EQ(TQCConnectAudio(m_Engine), 1);
    EXPECT_EQ(TQCSendCustomAudioCommand(m_Engine, 1, nullptr), 1);
    EXPECT_EQ(TQCShowAudioDeviceConfigPanel(m_Engine, &m_FakeView), 1);
    EXPECT_EQ(TQCShowAudioDeviceConfigPanel(m_Engine, nullptr), 3);
    ASSERT_EQ(SelectDevice(), 0);
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    ZCTQAudioDevice* device = m_Core->CurrentDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->Streaming());
    EXPECT_EQ(device->Connections().size(), 1u);
    EXPECT_EQ(TQCConnectAudio(m_Engine), 0);
    EXPECT_EQ(device->Connections().size(), 1u);
    int cpu = -1;
    EXPECT_EQ(TQCGetCPUUsage(m_Engine, &cpu), 0);
    EXPECT_GE(cpu, 0);
    EXPECT_EQ(TQCGetCPUUsage(m_Engine, nullptr), 1);

    // One wait for the whole disconnection; the connection is gone, the device active again.
    const int waits = ZCTrelliqRack::BufferCleaningWaits();
    EXPECT_EQ(TQCDisconnectAudio(m_Engine), 0);
    EXPECT_EQ(ZCTrelliqRack::BufferCleaningWaits(), waits + 1);
    EXPECT_FALSE(device->Streaming());
    EXPECT_TRUE(device->Active());
    EXPECT_TRUE(device->Connections().empty());
    EXPECT_EQ(Connection(), nullptr);
}

TEST_F(DeviceSideTest, AnUnlistedDeviceLeavesTheStreamingDeviceConnected)
{
    ASSERT_EQ(SelectDevice(), 0);
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    ZCTQAudioDevice* device = m_Core->CurrentDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->Streaming());
    ZCTQ_AUDIO_PARAMS params = Params("Unplugged Interface", 48000);
    EXPECT_EQ(TQCSetAudioParams(m_Engine, &params), 1);
    EXPECT_EQ(m_Core->CurrentDevice(), device);
    EXPECT_TRUE(device->Streaming());
    EXPECT_EQ(device->Connections().size(), 1u);
    EXPECT_NE(Connection(), nullptr);
    EXPECT_EQ(TQCDisconnectAudio(m_Engine), 0);
}

TEST_F(DeviceSideTest, AutomaticRoutingChecksItsCount)
{
    ZCTQ_RACKS_ASSIGNMENTS routes = {};
    // 0 racks: cleaning starts and ends (one wait) and an empty list is stored.
    const int waits = ZCTrelliqRack::BufferCleaningWaits();
    EXPECT_EQ(TQCAutoRouteAllRacks(m_Engine, &routes), 0);
    EXPECT_EQ(ZCTrelliqRack::BufferCleaningWaits(), waits + 1);
    // A damaged record: nothing happens (no wait either).
    for (int count : {-1, 65, 1 << 30})
    {
        routes.count = count;
        EXPECT_EQ(TQCAutoRouteAllRacks(m_Engine, &routes), 1) << count;
    }
    EXPECT_EQ(ZCTrelliqRack::BufferCleaningWaits(), waits + 1);
    EXPECT_EQ(TQCAutoRouteAllRacks(m_Engine, nullptr), 3);
    EXPECT_EQ(TQCStartBufferCleaningBatch(m_Engine, nullptr, 0), 0);
    EXPECT_EQ(TQCEndBufferCleaningBatch(m_Engine, nullptr, 0), 0);
    EXPECT_EQ(TQCStartBufferCleaningBatch(nullptr, nullptr, 0), 3);
}

} // namespace
