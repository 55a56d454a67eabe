// The process-wide library dictionary: a small shared object loaded by name that keeps one item per
// key for every module of the process and counts the item's users. The first user's load callback
// makes the item's value; the last user's unload callback frees it. All calls are thread-safe.
#pragma once

#ifdef __cplusplus
extern "C"
{
#endif

    // Makes the value of a new item; 0 on success, anything else is passed back to the caller.
    typedef int (*IPDLoadItemFunc)(const char* name, long userValue, void** outValue);
    // Frees the value of an item whose last user has left.
    typedef int (*IPDUnloadItemFunc)(const char* name, long userValue, void* value);

    // Results of the dictionary itself (the callbacks' results are passed through unchanged).
    enum
    {
        kIPDNoErr = 0,
        kIPDBadIndex = -1,        // no item at that index
        kIPDItemNotFound = -3003, // no item of that name
        kIPDNullArgument = -4003, // a required argument is null
        kIPDBufferTooShort = -4005
    };

    // The item's value, made with the load callback (name, user value, out value) when the name is not in
    // the dictionary yet; every call counts one more user. A failing callback leaves no item.
    int GetDictionaryItem(const char* name, IPDLoadItemFunc load, long userValue, void** outValue);
    // Drops one user; when the last one leaves, calls the unload callback (name, user value, value),
    // removes the item and returns the callback's result.
    int ReleaseDictionaryItemRefCon(const char* name, long userValue, IPDUnloadItemFunc unload);
    // The value, the user value given when the item was made, and the number of users; null outputs
    // are skipped.
    int GetDictionaryItemInfo(const char* name, void** outValue, long* outRefCon, unsigned long* outNumUsers);
    // The number of items.
    long GetDictionaryNumItems(void);
    // The name of the item at the index (0 .. count - 1, in name order), NUL-terminated.
    int GetDictionaryItemNameFromIndex(long index, unsigned long capacity, char* outName);

#ifdef __cplusplus
}
#endif
