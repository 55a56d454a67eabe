// The texture registry and its clients: slots, copies and assignments between registries, the release
// of every client's textures, the lock word held by another thread, and the trace lines.
#include "framework/model/textures/ZCNonSharedTexturesClient.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "framework/model/textures/ZUTextureTrace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

using namespace zxOGL::Draw;

// A client holding fake texture names; its release counts and empties them.
class CountingClient : public ZCNonSharedTexturesClient
{
public:
    explicit CountingClient(ZCNonSharedTexturesMaster* master) : ZCNonSharedTexturesClient(master) {}
    CountingClient(const CountingClient& other) = default;
    CountingClient& operator=(const CountingClient& other) = default;
    int releases = 0;

protected:
    zxZefraV9_7::ZTErr ReleaseTexturesSelf() override
    {
        ++releases;
        Textures().clear();
        return 0;
    }
};

class TraceLevel
{
public:
    explicit TraceLevel(unsigned level) : m_Old(GetTraceTexturesLevel()) { kTraceTexturesLevel = level; }
    ~TraceLevel() { kTraceTexturesLevel = m_Old; }

private:
    unsigned m_Old;
};

TEST(TextureRegistry, SlotsCopiesAndAssignments)
{
    auto master = std::make_unique<ZCNonSharedTexturesMaster>();
    auto other = std::make_unique<ZCNonSharedTexturesMaster>();
    EXPECT_EQ(0, master->NumClients());
    EXPECT_EQ(0, master->ReleaseTextures()); // no clients

    auto a = std::make_unique<CountingClient>(master.get());
    auto b = std::make_unique<CountingClient>(master.get());
    auto c = std::make_unique<CountingClient>(master.get());
    EXPECT_EQ(3, master->NumClients());
    b.reset();
    EXPECT_EQ(2, master->NumClients());
    // The freed middle slot is taken by the next client: unregistering it then frees the same slot,
    // and a client that is not there answers -1.
    CountingClient d(master.get());
    EXPECT_EQ(3, master->NumClients());
    EXPECT_EQ(0, master->Unregister(&d));
    EXPECT_EQ(-1, master->Unregister(&d));
    EXPECT_EQ(0, master->Register(&d));

    // Copies: the source's registry, an empty list.
    a->Textures() = {4, 5, 6};
    CountingClient copy(*a);
    EXPECT_EQ(master.get(), copy.TexturesMaster());
    EXPECT_TRUE(copy.Textures().empty());
    EXPECT_EQ(4, master->NumClients());

    // Assignment from the same registry changes nothing; from another one moves the registration and
    // keeps the texture list.
    CountingClient elsewhere(other.get());
    copy.Textures() = {9};
    copy = *c;
    EXPECT_EQ(4, master->NumClients());
    copy = elsewhere;
    EXPECT_EQ(other.get(), copy.TexturesMaster());
    EXPECT_EQ(3, master->NumClients());
    EXPECT_EQ(2, other->NumClients());
    EXPECT_EQ(std::vector<uint32_t>{9}, copy.Textures());
    copy = copy;
    EXPECT_EQ(2, other->NumClients());

    // One release reaches every client of the registry and no other; the registry counts no textures.
    EXPECT_EQ(0, master->NumTextures());
    EXPECT_EQ(0, master->ReleaseTextures());
    EXPECT_EQ(1, a->releases);
    EXPECT_EQ(1, c->releases);
    EXPECT_EQ(1, d.releases);
    EXPECT_EQ(0, copy.releases);
    EXPECT_TRUE(a->Textures().empty());

    // A client without a registry registers nowhere.
    CountingClient shared(nullptr);
    EXPECT_FALSE(shared.IsNonSharedTextures());
    EXPECT_EQ(3, master->NumClients());
}

TEST(TextureRegistry, FullTableRefusesTheNextClient)
{
    auto master = std::make_unique<ZCNonSharedTexturesMaster>();
    std::vector<std::unique_ptr<ZCNonSharedTexturesClient>> clients;
    for (unsigned i = 0; i < ZCNonSharedTexturesMaster::kMaxClients; ++i)
        clients.push_back(std::make_unique<ZCNonSharedTexturesClient>(master.get()));
    EXPECT_EQ(long(ZCNonSharedTexturesMaster::kMaxClients), master->NumClients());
    ZCNonSharedTexturesClient extra(nullptr);
    EXPECT_EQ(-1, master->Register(&extra));
    clients.clear();
    EXPECT_EQ(0, master->NumClients());
}

TEST(TextureRegistry, LockHeldByAnotherThreadTimesOut)
{
    auto master = std::make_unique<ZCNonSharedTexturesMaster>();
    std::atomic<bool> locked{false};
    std::atomic<bool> done{false};
    std::thread holder(
        [&]
        {
            EXPECT_EQ(0, master->Lock());
            locked = true;
            while (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            master->Unlock();
        });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ZCNonSharedTexturesClient client(nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(zxZefraV9_7::eTimeOut, master->Register(&client));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900)); // 50 waits of 20 ms
    EXPECT_EQ(-1, master->NumClients());
    EXPECT_EQ(zxZefraV9_7::eTimeOut, master->ReleaseTextures());
    done = true;
    holder.join();
    EXPECT_EQ(0, master->Register(&client));
    EXPECT_EQ(0, master->Unregister(&client));
}

TEST(TextureRegistry, TraceLinesNameTheClientAndTheCounts)
{
    testing::internal::CaptureStdout();
    {
        TraceLevel level(1);
        auto master = std::make_unique<ZCNonSharedTexturesMaster>();
        master->ReleaseTextures();
        {
            CountingClient client(master.get());
            master->ReleaseTextures();
        }
    }
    SetTraceTexturesLevel(0);
    SetTraceTexturesLevel(2);
    SetTraceTexturesLevel(0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("ZCNonSharedTexturesMaster created\n"));
    EXPECT_NE(std::string::npos, out.find("ReleasedTextures from 0 clients\n"));
    EXPECT_NE(std::string::npos, out.find("Registering my self 0x"));
    EXPECT_NE(std::string::npos, out.find("Registred a client 0x"));
    EXPECT_NE(std::string::npos, out.find("Releasing textures 0x"));
    EXPECT_NE(std::string::npos, out.find("ReleasedTextures from 1 clients\n"));
    EXPECT_NE(std::string::npos, out.find("UnRegistering my self 0x"));
    EXPECT_NE(std::string::npos, out.find("UnRegistred a client 0x"));
    EXPECT_NE(std::string::npos, out.find("Setting kTraceTexturesLevel from 0 to 2\n"));
    EXPECT_NE(std::string::npos, out.find("Setting kTraceTexturesLevel from 2 to 0\n"));
    // Nothing is traced at level 0.
    testing::internal::CaptureStdout();
    {
        ZCNonSharedTexturesMaster master;
        CountingClient client(&master);
    }
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

} // namespace
