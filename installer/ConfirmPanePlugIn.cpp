// ConfirmPane's factory and its reference-counted external-code interface.
#include "installer/ConfirmPane.h"

#include <cstdlib>

namespace
{

// The record of one instance: the interface pointer comes first, so the instance is the interface.
struct Instance
{
    // It must stay the first member: callers hold the instance as a pointer to a function table
    // pointer, and InstanceOf casts it straight back to the record.
    XCodInterface* interface;
    CFUUIDRef factoryID;
    ULONG refCount;
};

XCodInterface gXcodFunctionBlock = {nullptr, confirm_pane::myQueryInterface, confirm_pane::myAddRef,
                                    confirm_pane::myRelease, confirm_pane::XCodMain};

Instance* InstanceOf(void* pointer)
{
    return static_cast<Instance*>(pointer);
}

} // namespace

// On a 64-bit build the two pointers take 16 bytes and the count is padded to 8, which makes 24.
static_assert(sizeof(Instance) == 3 * sizeof(void*), "an instance record is three machine words");

extern "C" void* MyFactory(CFAllocatorRef, CFUUIDRef typeID)
{
    if (typeID == nullptr || !CFEqual(typeID, kXCodPlugInTypeID))
        return nullptr;
    auto* instance = static_cast<Instance*>(std::malloc(sizeof(Instance)));
    if (instance == nullptr)
        return nullptr;
    instance->interface = &gXcodFunctionBlock;
    instance->factoryID = nullptr;
    // The first reference belongs to the caller, who gives it back through myRelease.
    instance->refCount = 1;
    return instance;
}

namespace confirm_pane
{

HRESULT myQueryInterface(void* instance, REFIID iid, LPVOID* out)
{
    if (out == nullptr)
        return E_NOINTERFACE;
    // The identifiers are compared as objects by CFEqual, so the raw bytes become a temporary one,
    // released before either return.
    CFUUIDRef asked = CFUUIDCreateFromUUIDBytes(nullptr, iid);
    bool known = CFEqual(asked, kXCodInterfaceID) || CFEqual(asked, IUnknownUUID);
    CFRelease(asked);
    if (!known || instance == nullptr)
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The reference is taken for the caller: a count of 1 becomes 2, and each successful query
    // needs its own myRelease.
    myAddRef(instance);
    *out = instance;
    return S_OK;
}

ULONG myAddRef(void* instance)
{
    return ++InstanceOf(instance)->refCount;
}

ULONG myRelease(void* instance)
{
    Instance* record = InstanceOf(instance);
    ULONG left = --record->refCount;
    if (left == 0)
    {
        if (record->factoryID != nullptr)
        {
            CFPlugInRemoveInstanceForFactory(record->factoryID);
            CFRelease(record->factoryID);
        }
        std::free(record);
    }
    // The count comes from the local copy, since the record may already be freed.
    return left;
}

} // namespace confirm_pane
