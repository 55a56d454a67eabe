// The device model: look-ups of the manager, reference counts of devices and connections, client
// notifications and buffer sizes from the device-settings tree.
#include "audio/devices/ZCTQAudioConnection.h"
#include "audio/devices/ZCTQAudioDevice.h"
#include "audio/devices/ZCTQAudioDeviceManager.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using zxZefraV9_7::XML::CXMLElement;

// Drives the device classes through small subclasses that open up inherited members, return fixed
// idle results and count their own destruction in a caller's int. Objects are made with new and
// let go with Release, so a counter that moves shows when the last reference went. The look-up
// tests push devices straight into the manager's list, and the connection tests hand connections
// to a device; in both cases the holder takes over the creator's reference. The buffer-size tests
// build a settings tree in memory and let a device find its own entry in it by name.
class TestDevice : public ZCTQAudioDevice
{
public:
    TestDevice(ZCTQAudioDeviceManager* manager, const char* name, std::vector<int> rates,
               int* deletions = nullptr, int idleResult = 0)
        : ZCTQAudioDevice(manager), m_deletions(deletions), m_idleResult(idleResult)
    {
        // Set in the body because a constructor's initializer list cannot name members inherited
        // from the base.
        m_Name = name;
        m_SamplingRates = rates;
    }
    ~TestDevice() override
    {
        // Null means that the test does not count. Otherwise the int must outlive the device,
        // which may go as late as the manager's or a client's last Release.
        if (m_deletions != nullptr)
            ++*m_deletions;
    }
    int DoIdle() override { return m_idleResult; }
    // Lets a test fill the list that Connections() shows. The list takes over the creator's
    // reference, so the test must not release the connection itself afterwards.
    void Hold(ZCTQAudioConnection* connection) { AddConnection(connection); }

private:
    int* m_deletions;
    int m_idleResult;
};

class TestManager : public ZCTQAudioDeviceManager
{
public:
    explicit TestManager(ZCTQAudioDeviceManagerClient* client = nullptr,
                         const CXMLElement* settings = nullptr)
        : ZCTQAudioDeviceManager(client, eDevicesWithInputsAndOutputsOrPairs, settings)
    {
    }
    // Finds no devices, so the list holds just what a test pushes into it.
    int UpdateDeviceList() override { return 0; }
};

class RecordingClient : public ZCTQAudioDeviceManagerClient
{
public:
    void AudioDeviceManagerNotification(NotificationReason reason, void* data) override
    {
        reasons.push_back(reason);
        // Stored as it came and never dereferenced, since a notification may carry a number in the
        // pointer. The parameter hides the member, hence this->.
        this->data = data;
    }
    std::vector<int> reasons;
    void* data = nullptr;
};

class CountedConnection : public ZCTQAudioConnection
{
public:
    CountedConnection(ZCTQAudioDevice* device, int* deletions)
        : ZCTQAudioConnection(device), m_deletions(deletions)
    {
    }
    // Unlike TestDevice there is no null check, so a counter must be given, and it must outlive
    // the connection.
    ~CountedConnection() override { ++*m_deletions; }

private:
    int* m_deletions;
};

TEST(DeviceManager, LooksDevicesUpByExactNameAndReleasesThem)
{
    int deletions = 0;
    RecordingClient client;
    TestManager* manager = new TestManager(&client);
    // The test never releases these devices on its own behalf: the list holds the creator's
    // reference, and the manager's end drops it.
    manager->Devices_Private().push_back(new TestDevice(manager, "Studio Box 800", {44100}, &deletions, 0));
    manager->Devices_Private().push_back(new TestDevice(manager, "Main Output", {48000}, &deletions, -3));
    manager->Devices_Private().push_back(new TestDevice(manager, "Spare", {48000}, &deletions, 0));

    EXPECT_EQ(manager->Devices_Private()[1], manager->GetDeviceByName_Private("Main Output"));
    EXPECT_EQ(nullptr, manager->GetDeviceByName_Private("main output"));
    EXPECT_EQ(nullptr, manager->GetDeviceByName_Private("Main"));
    EXPECT_EQ(manager->Devices_Private()[0], manager->GetDefaultDevice_Private());
    // The devices return 0, -3 and 0 in list order. The 0 of the last one does not overwrite the
    // -3, so an error from any device in the middle still reaches the caller.
    EXPECT_EQ(-3, manager->DoIdle()); // the last non-zero result

    // The new rate travels as the pointer value itself, not as the address of an int.
    manager->NotifyClient(ZCTQAudioDeviceManagerClient::SamplingRateChanged, reinterpret_cast<void*>(48000));
    ASSERT_EQ(1u, client.reasons.size());
    EXPECT_EQ(4, client.reasons[0]);
    EXPECT_EQ(reinterpret_cast<void*>(48000), client.data);

    // A client that selects a device holds its own reference beyond the manager's life.
    ZCTQAudioDevice* selected = manager->GetDefaultDevice_Private();
    // The count goes from 1 to 2 here, and the manager's release brings it back to 1 while the two
    // other devices are deleted. Without this reference the pointer would dangle after that
    // release.
    selected->AddRef();
    manager->Release();
    EXPECT_EQ(2, deletions);
    EXPECT_EQ(1, selected->RefCount());
    selected->Release();
    EXPECT_EQ(3, deletions);
}

TEST(DeviceManager, EmptyManagerHasNoDefaultAndIdlesCleanly)
{
    TestManager* manager = new TestManager();
    EXPECT_EQ(nullptr, manager->GetDefaultDevice_Private());
    EXPECT_EQ(nullptr, manager->GetDeviceByName_Private("None"));
    EXPECT_EQ(0, manager->DoIdle());
    EXPECT_EQ(nullptr, manager->GetDeviceXMLTree());
    manager->NotifyClient(ZCTQAudioDeviceManagerClient::DeviceListChanged, nullptr); // no client: nothing
    manager->Release();
}

TEST(DeviceManager, KeepsADeepCopyOfTheSettings)
{
    std::unique_ptr<CXMLElement> settings(new CXMLElement("settings"));
    settings->push_back(new CXMLElement("device"));
    TestManager* manager = new TestManager(nullptr, settings.get());
    // Destroyed before the manager's tree is read: a manager that had kept just the pointer would
    // now read freed memory. The count of 1 below shows that the child was copied along with the
    // root.
    settings.reset();
    ASSERT_NE(nullptr, manager->GetDeviceXMLTree());
    EXPECT_EQ(1u, manager->GetDeviceXMLTree()->GetSubElementCount());
    manager->Release();
}

TEST(AudioDevice, StartsWithItsDefaultsAndStoresWhatItIsGiven)
{
    TestDevice* device = new TestDevice(nullptr, "Unknown", {});
    ZCTQAudioDevice& base = *device;
    EXPECT_EQ(-1, base.CurrentSamplingRate());
    EXPECT_EQ(0, base.CurrentBufferSize());
    EXPECT_EQ(1, base.ConnectionStatus());
    EXPECT_FALSE(base.Active());
    EXPECT_FALSE(base.IsProcessActive());
    // Accepted although this device was given an empty list of rates: the base class stores the
    // value without checking it against the list.
    EXPECT_EQ(0, base.SetCurrentSamplingRate(96000));
    EXPECT_EQ(0, base.SetCurrentBufferSize(128));
    EXPECT_EQ(128, base.CurrentBlockSize());
    EXPECT_EQ(0, base.SetStreaming(true));
    // Streaming alone turns this on; the device was never made active.
    EXPECT_TRUE(base.IsProcessActive());
    EXPECT_EQ(nullptr, base.CreateConnection({0}, {0}, {}, nullptr));
    int left = 0, right = 0;
    float gain = 0;
    // Until channels are set both read -1, and the gain starts at 1, which leaves the level
    // unchanged.
    base.GetMonitorInfo(&left, &right, &gain);
    EXPECT_EQ(-1, left);
    EXPECT_EQ(-1, right);
    EXPECT_EQ(1.0f, gain);
    base.SetMonitorChannels(3, 4);
    base.SetMonitorGain(0.5f);
    // A null pointer skips that value, so a caller can ask for just the ones it needs.
    base.GetMonitorInfo(&left, nullptr, &gain);
    EXPECT_EQ(3, left);
    EXPECT_EQ(0.5f, gain);
    // Asking for an unknown rate adds an empty entry for it, which is why the map has one element
    // on the next line. Code that only wants to look should read BufferSizesByRate.
    EXPECT_TRUE(base.BufferSizesOfSR(44100).empty());
    EXPECT_EQ(1u, base.BufferSizesByRate().size());
    device->Release();
}

TEST(AudioDevice, DestroysOnlyItsOwnConnections)
{
    int deletions = 0;
    TestDevice* device = new TestDevice(nullptr, "A", {});
    TestDevice* other = new TestDevice(nullptr, "B", {});
    CountedConnection* mine = new CountedConnection(device, &deletions);
    CountedConnection* foreign = new CountedConnection(other, &deletions);
    device->Hold(mine);
    other->Hold(foreign);

    // A connection missing from the device's own list is left alone, and so is null: nothing is
    // deleted and both lists keep their one entry.
    device->DestroyConnection(foreign);
    device->DestroyConnection(nullptr);
    EXPECT_EQ(0, deletions);
    EXPECT_EQ(1u, device->Connections().size());
    EXPECT_EQ(1u, other->Connections().size());

    mine->DestroyConnection(); // through its device
    EXPECT_EQ(1, deletions);
    EXPECT_TRUE(device->Connections().empty());

    other->Release(); // a device releases the connections it still holds
    EXPECT_EQ(2, deletions);
    device->Release();

    // A connection without a device releases itself.
    CountedConnection* loose = new CountedConnection(nullptr, &deletions);
    loose->DestroyConnection();
    EXPECT_EQ(3, deletions);
}

TEST(AudioConnection, FlagsAndChannels)
{
    // The first list comes back as the input channels and the last one as the side chain. No
    // device is needed to hold the flags.
    ZCTQAudioConnection* connection = new ZCTQAudioConnection(nullptr, {0, 1}, {2}, {3, 4});
    EXPECT_FALSE(connection->Enabled());
    EXPECT_FALSE(connection->Monitoring());
    EXPECT_EQ(0, connection->Enable());
    EXPECT_TRUE(connection->Enabled());
    EXPECT_EQ(0, connection->Disable());
    EXPECT_FALSE(connection->Enabled());
    // The connection is disabled again at this point, so monitoring does not depend on its being
    // enabled.
    EXPECT_EQ(0, connection->SetMonitor(true));
    EXPECT_TRUE(connection->Monitoring());
    EXPECT_EQ(nullptr, connection->Sink());
    EXPECT_EQ((std::vector<int>{0, 1}), connection->InputChannels());
    EXPECT_EQ((std::vector<int>{3, 4}), connection->SideChainChannels());
    connection->Release();
}

// The device-settings tree of the shipped resource's form.
std::unique_ptr<CXMLElement> Settings()
{
    // The nesting is devices, device, sample_rates, sample_rate, buffer_size. The device carries
    // its name in sub_name and each rate its value in sr, while the sizes are the text of the
    // innermost elements.
    std::unique_ptr<CXMLElement> root(new CXMLElement("devices"));
    CXMLElement* device = new CXMLElement("device");
    device->AddAttrib("sub_name", "Box");
    CXMLElement* rates = new CXMLElement("sample_rates");
    CXMLElement* r44 = new CXMLElement("sample_rate");
    r44->AddAttrib("sr", "44100");
    r44->push_back(new CXMLElement("buffer_size", "64"));
    r44->push_back(new CXMLElement("buffer_size", "128"));
    CXMLElement* r192 = new CXMLElement("sample_rate");
    r192->AddAttrib("sr", "192000");
    r192->push_back(new CXMLElement("buffer_size", "256"));
    rates->push_back(r44);
    rates->push_back(r192);
    device->push_back(rates);
    root->push_back(device);
    return root;
}

TEST(AudioDevice, BufferSizesFromTheDeviceSettings)
{
    std::unique_ptr<CXMLElement> settings = Settings();
    TestDevice* box = new TestDevice(nullptr, "Studio Box 800", {44100, 48000});
    EXPECT_EQ(0, box->GetBufferSizesFromXMLFiles(settings.get()));
    // The tree has 44100 and 192000, the device 44100 and 48000. Only a rate found in both gets an
    // entry, so one remains. "Box" matches because it is a part of "Studio Box 800".
    ASSERT_EQ(1u, box->BufferSizesByRate().size());
    EXPECT_EQ((std::vector<int>{64, 128}), box->BufferSizesByRate().at(44100));
    box->Release();

    TestDevice* main = new TestDevice(nullptr, "Main Output", {44100, 48000});
    // No entry's sub_name occurs in "Main Output", which gives -1 and leaves the map empty. A null
    // tree, by contrast, counts as success.
    EXPECT_EQ(-1, main->GetBufferSizesFromXMLFiles(settings.get()));
    EXPECT_TRUE(main->BufferSizesByRate().empty());
    EXPECT_EQ(0, main->GetBufferSizesFromXMLFiles(nullptr));
    main->Release();
}

TEST(AudioDevice, IncompleteSettingsChangeNothing)
{
    std::unique_ptr<CXMLElement> root(new CXMLElement("devices"));
    CXMLElement* device = new CXMLElement("device");
    device->AddAttrib("sub_name", "Box");
    CXMLElement* rates = new CXMLElement("sample_rates");
    CXMLElement* noRate = new CXMLElement("sample_rate"); // no "sr"
    noRate->push_back(new CXMLElement("buffer_size", "32"));
    CXMLElement* noSizes = new CXMLElement("sample_rate"); // no buffer sizes
    noSizes->AddAttrib("sr", "48000");
    rates->push_back(noRate);
    rates->push_back(noSizes);
    device->push_back(rates);
    root->push_back(device);
    CXMLElement* unnamed = new CXMLElement("device"); // an empty sub_name matches nothing
    unnamed->AddAttrib("sub_name", "");
    CXMLElement* unnamedRates = new CXMLElement("sample_rates");
    CXMLElement* r = new CXMLElement("sample_rate");
    r->AddAttrib("sr", "48000");
    r->push_back(new CXMLElement("buffer_size", "16"));
    unnamedRates->push_back(r);
    unnamed->push_back(unnamedRates);
    root->push_back(unnamed);

    TestDevice* box = new TestDevice(nullptr, "Studio Box 800", {44100, 48000});
    // Set beforehand to show that a load which finds nothing usable does not clear the sizes
    // already there.
    box->BufferSizesOfSR(44100) = {512};
    // The result is 0 because "Box" matches the name, even though neither of its rates can be
    // used.
    EXPECT_EQ(0, box->GetBufferSizesFromXMLFiles(root.get()));
    // An empty list stored for the 48000 without sizes, or the 16 of the unnamed device, would add
    // a second entry here.
    ASSERT_EQ(1u, box->BufferSizesByRate().size());
    EXPECT_EQ((std::vector<int>{512}), box->BufferSizesByRate().at(44100));
    box->Release();
}

} // namespace
