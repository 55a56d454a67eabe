// Reference counting shared by every object of the CoreFoundation stand-in.
#include "platform/corefoundation/CFStandInObject.h"

// Objects carry an atomic reference count that CFRetain raises and CFRelease lowers, and the
// release that ends the last reference deletes the object. An array owns one reference to each of
// its values and gives them back when it is destroyed, so releasing an array can delete its values
// too.
CFStandInObject::~CFStandInObject() = default;

void CFStandInObject::Release()
{
    // fetch_sub returns the count before the subtraction, so of several racing releases just the
    // one that saw 1 deletes. An immortal object is still counted down but stays.
    if (refs.fetch_sub(1) == 1 && !immortal)
        delete this;
}

CFStandInArray::~CFStandInArray()
{
    for (CFTypeRef value : values)
        CFRelease(value);
}

extern "C" CFTypeRef CFRetain(CFTypeRef object)
{
    if (object != nullptr)
        cfstandin::Object(object)->refs.fetch_add(1);
    return object;
}

extern "C" void CFRelease(CFTypeRef object)
{
    if (object != nullptr)
        cfstandin::Object(object)->Release();
}

extern "C" CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object != nullptr ? cfstandin::Object(object)->refs.load() : 0;
}

extern "C" CFTypeID CFGetTypeID(CFTypeRef object)
{
    return object != nullptr ? cfstandin::Object(object)->typeID : 0;
}

extern "C" CFTypeID CFArrayGetTypeID(void)
{
    return kCFStandInArrayTypeID;
}

extern "C" CFIndex CFArrayGetCount(CFArrayRef array)
{
    return array != nullptr ? static_cast<CFIndex>(array->values.size()) : 0;
}

extern "C" const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    if (array == nullptr || index < 0 || index >= static_cast<CFIndex>(array->values.size()))
        return nullptr;
    // The value is not retained for the caller; the array's own reference keeps it alive.
    return array->values[static_cast<size_t>(index)];
}

extern "C" const CFArrayCallBacks kCFTypeArrayCallBacks = {0};

extern "C" CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex count,
                                    const CFArrayCallBacks*)
{
    if (count < 0 || (count > 0 && values == nullptr))
        return nullptr;
    std::vector<CFTypeRef> retained;
    for (CFIndex i = 0; i < count; ++i)
    {
        if (values[i] == nullptr)
        {
            // For {a, null, b}, a gives back its new reference and b is never touched.
            for (CFTypeRef value : retained)
                CFRelease(value);
            return nullptr;
        }
        retained.push_back(CFRetain(values[i]));
    }
    return cfstandin::MakeArray(retained);
}

// Takes over the caller's references without retaining again.
CFArrayRef cfstandin::MakeArray(const std::vector<CFTypeRef>& retainedValues)
{
    auto* array = new CFStandInArray;
    array->values = retainedValues;
    return array;
}
