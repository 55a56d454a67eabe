// The library dictionary module, loaded with dlopen as its clients load it.
#include "platform/corefoundation/dictionary/InnerProcessDictionary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Loads the dictionary module at run time and calls it through five pointers, whose types come
// from the header so that they match the declarations. A get call either runs the load callback to
// make an item or adds a user to the existing one; a release call takes a user away and runs the
// unload callback after the last. The callbacks here count their calls in globals, which SetUp
// clears. The fixture checks that the dictionary is empty before and after each test, so a test
// has to release every item it obtained.
struct Module
{
    void* handle = nullptr;
    decltype(&GetDictionaryItem) get = nullptr;
    decltype(&ReleaseDictionaryItemRefCon) release = nullptr;
    decltype(&GetDictionaryItemInfo) info = nullptr;
    decltype(&GetDictionaryNumItems) count = nullptr;
    decltype(&GetDictionaryItemNameFromIndex) nameAt = nullptr;
};

std::atomic<int> g_loads{0};
std::atomic<int> g_unloads{0};
void* g_lastUnloaded = nullptr;

// The value shows which call made it: ten times the user value plus the length of the name. With 7
// and the 14 characters of "LoadBundle: /a" it is 84.
int LoadItem(const char* name, long userValue, void** out)
{
    ++g_loads;
    *out = reinterpret_cast<void*>(userValue * 10 + static_cast<long>(std::string(name).size()));
    return 0;
}

// Leaves the output alone and returns a code that the test can recognise when the dictionary
// passes it on.
int FailToLoad(const char*, long, void**)
{
    return -2002;
}

int UnloadItem(const char*, long, void* value)
{
    ++g_unloads;
    g_lastUnloaded = value;
    return 0;
}

int UnloadFails(const char*, long, void*)
{
    return -77;
}

class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test;
        // RTLD_LOCAL keeps the module's names out of the global scope, so they are reached through
        // dlsym.
        m.handle = dlopen(TQ_IPD_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m.handle, nullptr) << dlerror();
        m.get = reinterpret_cast<decltype(m.get)>(dlsym(m.handle, "GetDictionaryItem"));
        m.release = reinterpret_cast<decltype(m.release)>(dlsym(m.handle, "ReleaseDictionaryItemRefCon"));
        m.info = reinterpret_cast<decltype(m.info)>(dlsym(m.handle, "GetDictionaryItemInfo"));
        m.count = reinterpret_cast<decltype(m.count)>(dlsym(m.handle, "GetDictionaryNumItems"));
        m.nameAt = reinterpret_cast<decltype(m.nameAt)>(dlsym(m.handle, "GetDictionaryItemNameFromIndex"));
        // Stops before the first call through any of the pointers, as a missing export leaves its
        // pointer null.
        ASSERT_TRUE(m.get && m.release && m.info && m.count && m.nameAt);
        ASSERT_EQ(m.count(), 0);
        g_loads = 0;
        g_unloads = 0;
        g_lastUnloaded = nullptr;
    }
    void TearDown() override
    {
        EXPECT_EQ(m.count(), 0) << "a test left items behind";
        dlclose(m.handle);
    }
    Module m;
};

} // namespace

TEST_F(DictionaryTest, OneItemPerNameCountedUntilTheLastUserLeaves)
{
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(m.get("LoadBundle: /a", LoadItem, 7, &first), 0);
    // Had this call loaded again, the value would be 8 * 10 + 14 = 94; both callers get the 84
    // made by the first.
    ASSERT_EQ(m.get("LoadBundle: /a", LoadItem, 8, &second), 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(first, reinterpret_cast<void*>(7 * 10 + 14));

    void* value = nullptr;
    long refCon = 0;
    unsigned long users = 0;
    ASSERT_EQ(m.info("LoadBundle: /a", &value, &refCon, &users), 0);
    EXPECT_EQ(value, first);
    // The stored user value stays that of the caller who created the item.
    EXPECT_EQ(refCon, 7);
    EXPECT_EQ(users, 2u);

    // Users may leave in any order; one remains, so nothing is unloaded yet.
    EXPECT_EQ(m.release("LoadBundle: /a", 8, UnloadItem), 0);
    EXPECT_EQ(g_unloads, 0);
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.release("LoadBundle: /a", 7, UnloadItem), 0);
    EXPECT_EQ(g_unloads, 1);
    EXPECT_EQ(g_lastUnloaded, first);
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(m.release("LoadBundle: /a", 7, UnloadItem), kIPDItemNotFound);
}

TEST_F(DictionaryTest, FailuresArePassedThroughAndLeaveNoItem)
{
    void* value = reinterpret_cast<void*>(1);
    EXPECT_EQ(m.get("x", FailToLoad, 0, &value), -2002);
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(m.get("x", nullptr, 0, &value), kIPDNullArgument);
    EXPECT_EQ(m.get(nullptr, LoadItem, 0, &value), kIPDNullArgument);
    EXPECT_EQ(m.get("x", LoadItem, 0, nullptr), kIPDNullArgument);
    // The three outputs are optional, so null pointers here lead to the answer for an unknown name
    // and not to an argument error.
    EXPECT_EQ(m.info("x", nullptr, nullptr, nullptr), kIPDItemNotFound);
    EXPECT_EQ(m.release(nullptr, 0, UnloadItem), kIPDNullArgument);

    ASSERT_EQ(m.get("y", LoadItem, 1, &value), 0);
    EXPECT_EQ(m.release("y", 1, UnloadFails), -77); // the item is gone even so
    EXPECT_EQ(m.count(), 0);
}

TEST_F(DictionaryTest, NamesByIndexInNameOrder)
{
    void* value = nullptr;
    for (const char* name : {"b", "c", "a"})
        ASSERT_EQ(m.get(name, LoadItem, 0, &value), 0);
    ASSERT_EQ(m.count(), 3);
    char buffer[1024];
    std::string names;
    for (long i = 0; i < m.count(); ++i)
    {
        ASSERT_EQ(m.nameAt(i, sizeof buffer, buffer), 0);
        names += buffer;
    }
    EXPECT_EQ(names, "abc");
    // With three items the valid indexes are 0 to 2.
    EXPECT_EQ(m.nameAt(3, sizeof buffer, buffer), kIPDBadIndex);
    EXPECT_EQ(m.nameAt(-1, sizeof buffer, buffer), kIPDBadIndex);
    // Even the one-letter name "a" needs two bytes with its terminator.
    EXPECT_EQ(m.nameAt(0, 1, buffer), kIPDBufferTooShort);
    EXPECT_EQ(m.nameAt(0, sizeof buffer, nullptr), kIPDNullArgument);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(m.release(name, 0, UnloadItem), 0);
}

TEST_F(DictionaryTest, ThreadsAskingTogetherMakeTheItemOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 500;
    std::vector<std::thread> threads;
    // Threads only count what went wrong; the check is made once, after they have joined.
    std::atomic<int> mismatches{0};
    void* reference = nullptr;
    // This extra user keeps the shared item from being unloaded between rounds. Its value is 3 *
    // 10 + 6 = 36, so a second load by a thread with any number other than 3 would give a
    // different value and be noticed.
    ASSERT_EQ(m.get("shared", LoadItem, 3, &reference), 0); // kept for the whole test
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    void* v = nullptr;
                    if (m.get("shared", LoadItem, t, &v) != 0 || v != reference)
                        ++mismatches;
                    // A per-thread item that comes and goes.
                    std::string own = "own " + std::to_string(t);
                    if (m.get(own.c_str(), LoadItem, t, &v) != 0 ||
                        m.release(own.c_str(), t, UnloadItem) != 0)
                        ++mismatches;
                    m.release("shared", t, UnloadItem);
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
    // The shared item is loaded once, and the private ones, with a single user each, in every
    // round: 1 + 8 * 500 = 4001 loads, against 4000 unloads.
    EXPECT_EQ(g_loads, 1 + kThreads * kRounds);
    EXPECT_EQ(g_unloads, kThreads * kRounds);
    unsigned long users = 0;
    ASSERT_EQ(m.info("shared", nullptr, nullptr, &users), 0);
    // Each thread gave back what it took, which leaves only the user from the start of the test.
    EXPECT_EQ(users, 1u);
    EXPECT_EQ(m.release("shared", 3, UnloadItem), 0);
}
