// The process-wide library dictionary module: one map of items guarded by one recursive mutex.
// The load and unload callbacks run under that mutex, so an item is made exactly once even when
// several threads ask for it together; recursive so that a callback may use the dictionary itself.
#include "platform/corefoundation/dictionary/InnerProcessDictionary.h"

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

// Answers the dictionary's C calls from a map keyed by name, where each entry pairs a value with
// the user value it was loaded with and a count of users. GetDictionaryItem finds or loads an
// entry and adds a user, and ReleaseDictionaryItemRefCon takes one away and drops the entry at
// zero. The other three calls only read. A call that gets past its null checks holds the mutex
// until it returns.
#define IPD_EXPORT __attribute__((visibility("default")))

namespace
{

struct Item
{
    void* value = nullptr;
    // The user value of the call that loaded the item; later calls for the same name do not change
    // it.
    long refCon = 0;
    unsigned long users = 0;
};

std::recursive_mutex& Mutex()
{
    // Built on first use, so a call made while other static objects are still being constructed
    // finds it ready.
    static std::recursive_mutex mutex;
    return mutex;
}

std::map<std::string, Item>& Items()
{
    static std::map<std::string, Item> items;
    return items;
}

} // namespace

extern "C" IPD_EXPORT int GetDictionaryItem(const char* name, IPDLoadItemFunc load, long userValue,
                                            void** outValue)
{
    if (name == nullptr || outValue == nullptr)
        return kIPDNullArgument;
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    auto& items = Items();
    auto found = items.find(name);
    if (found != items.end())
    {
        ++found->second.users;
        *outValue = found->second.value;
        return kIPDNoErr;
    }
    // A null load callback works as a plain lookup: it succeeds only if the name is already there.
    if (load == nullptr)
        return kIPDNullArgument;
    void* value = nullptr;
    int result = load(name, userValue, &value);
    if (result != kIPDNoErr)
        return result;
    // The entry is added only now, after the callback succeeded, so a failure leaves nothing to
    // undo.
    Item& item = items[name];
    item.value = value;
    item.refCon = userValue;
    item.users = 1;
    *outValue = value;
    return kIPDNoErr;
}

extern "C" IPD_EXPORT int ReleaseDictionaryItemRefCon(const char* name, long userValue,
                                                      IPDUnloadItemFunc unload)
{
    if (name == nullptr)
        return kIPDNullArgument;
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    auto& items = Items();
    auto found = items.find(name);
    if (found == items.end())
        return kIPDItemNotFound;
    // With two users the first release leaves one and stops here; the second reaches zero and goes
    // on to unload.
    if (--found->second.users > 0)
        return kIPDNoErr;
    void* value = found->second.value;
    // The value is copied out first because erasing destroys the entry. The unload callback then
    // no longer finds the name in the map.
    items.erase(found);
    return unload != nullptr ? unload(name, userValue, value) : kIPDNoErr;
}

extern "C" IPD_EXPORT int GetDictionaryItemInfo(const char* name, void** outValue, long* outRefCon,
                                                unsigned long* outNumUsers)
{
    if (name == nullptr)
        return kIPDNullArgument;
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    auto& items = Items();
    auto found = items.find(name);
    if (found == items.end())
        return kIPDItemNotFound;
    if (outValue != nullptr)
        *outValue = found->second.value;
    if (outRefCon != nullptr)
        *outRefCon = found->second.refCon;
    if (outNumUsers != nullptr)
        *outNumUsers = found->second.users;
    return kIPDNoErr;
}

extern "C" IPD_EXPORT long GetDictionaryNumItems(void)
{
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return static_cast<long>(Items().size());
}

extern "C" IPD_EXPORT int GetDictionaryItemNameFromIndex(long index, unsigned long capacity, char* outName)
{
    if (outName == nullptr)
        return kIPDNullArgument;
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    auto& items = Items();
    if (index < 0 || static_cast<unsigned long>(index) >= items.size())
        return kIPDBadIndex;
    // Indexes follow name order, so adding or removing an item between two calls can shift them.
    auto entry = std::next(items.begin(), index);
    // The size leaves out the final NUL: the name "abc" needs a capacity of 4, and with 3 nothing
    // is written.
    if (entry->first.size() + 1 > capacity)
        return kIPDBufferTooShort;
    std::memcpy(outName, entry->first.c_str(), entry->first.size() + 1);
    return kIPDNoErr;
}
