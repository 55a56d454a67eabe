// The plug-in registry of the CoreFoundation stand-in: the factories that plug-in bundles name, the
// types they make, and their live instances.
#include "platform/corefoundation/CFStandInObject.h"

#include <CoreFoundation/CFPlugIn.h>

#include <algorithm>

namespace
{

// Keeps one process-wide table that maps a factory's 16-byte identifier to the bundle and the
// function name that make its instances. Creating a plug-in fills the table from the entries
// already read from the bundle's property list; lookups then filter it by type, and instance
// creation resolves the function by name through the bundle and calls it. BundleMutex guards the
// table. Entries do not keep their bundle alive, so live instances do that by each holding a
// reference, and the bundle's last release removes its entries.
typedef std::array<UInt8, 16> Key;

struct Factory
{
    CFStandInBundle* bundle = nullptr; // not held: the bundle takes its factories along when freed
    std::string function;
    std::vector<Key> types;
    CFIndex instances = 0; // each holds a reference to the bundle
};

std::map<Key, Factory>& Factories()
{
    static std::map<Key, Factory> factories;
    return factories;
}

bool KeyOf(CFUUIDRef uuid, Key& key)
{
    if (uuid == nullptr || CFGetTypeID(uuid) != kCFStandInUUIDTypeID)
        return false;
    key = uuid->bytes;
    return true;
}

// The factory of the identifier; null when none is known. Called with the mutex held.
Factory* FactoryOf(CFUUIDRef id)
{
    Key key;
    if (!KeyOf(id, key))
        return nullptr;
    auto found = Factories().find(key);
    return found != Factories().end() ? &found->second : nullptr;
}

// Needs the mutex held. Factories go in first because the types pass only extends entries that
// already exist. An identifier that is already in the table stays with the bundle that registered
// it first.
void Register(CFStandInBundle* bundle)
{
    auto& factories = Factories();
    for (const auto& entry : bundle->plugIn.factories)
    {
        Key key;
        if (cfstandin::ParseUUID(entry.first, key) && !entry.second.empty() && factories.count(key) == 0)
        {
            Factory& factory = factories[key];
            factory.bundle = bundle;
            factory.function = entry.second;
        }
    }
    for (const auto& type : bundle->plugIn.types)
    {
        Key typeKey;
        if (!cfstandin::ParseUUID(type.first, typeKey))
            continue;
        for (const std::string& id : type.second)
        {
            Key key;
            if (!cfstandin::ParseUUID(id, key))
                continue;
            // A bundle can add types only to its own factories, and each type once. If type T
            // lists A, A and B, and B belongs to another bundle, A gets T once and B gets nothing.
            auto found = factories.find(key);
            if (found != factories.end() && found->second.bundle == bundle &&
                std::find(found->second.types.begin(), found->second.types.end(), typeKey) ==
                    found->second.types.end())
                found->second.types.push_back(typeKey);
        }
    }
    // Set even if no entry was usable, so the next CFPlugInCreate does not scan again.
    bundle->plugInKnown = true;
}

// Results follow the table's key order. A null or non-UUID type gives an empty array, not null.
CFArrayRef FactoriesOf(CFUUIDRef typeUUID, CFStandInBundle* onlyIn)
{
    std::vector<CFTypeRef> ids;
    Key type;
    if (KeyOf(typeUUID, type))
    {
        std::lock_guard<std::recursive_mutex> lock(cfstandin::BundleMutex());
        for (const auto& entry : Factories())
        {
            const Factory& factory = entry.second;
            if ((onlyIn == nullptr || factory.bundle == onlyIn) &&
                std::find(factory.types.begin(), factory.types.end(), type) != factory.types.end())
            {
                // The new object's initial reference passes to the array.
                auto* id = new CFStandInUUID;
                id->bytes = entry.first;
                ids.push_back(id);
            }
        }
    }
    return cfstandin::MakeArray(ids);
}

} // namespace

void cfstandin::ForgetPlugIn(CFStandInBundle* bundle)
{
    auto& factories = Factories();
    for (auto it = factories.begin(); it != factories.end();)
        it = it->second.bundle == bundle ? factories.erase(it) : std::next(it);
    bundle->plugInKnown = false;
}

extern "C" CFTypeID CFPlugInGetTypeID(void)
{
    return kCFStandInBundleTypeID;
}

// Repeated calls for one folder return the same bundle object with one more reference, and only
// the first call registers it.
extern "C" CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL)
{
    CFBundleRef bundle = CFBundleCreate(allocator, plugInURL);
    if (bundle == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(cfstandin::BundleMutex());
    if (!bundle->plugInKnown)
        Register(bundle);
    return bundle;
}

extern "C" CFBundleRef CFPlugInGetBundle(CFPlugInRef plugIn)
{
    return plugIn;
}

extern "C" CFArrayRef CFPlugInFindFactoriesForPlugInType(CFUUIDRef typeUUID)
{
    return FactoriesOf(typeUUID, nullptr);
}

extern "C" CFArrayRef CFPlugInFindFactoriesForPlugInTypeInPlugIn(CFUUIDRef typeUUID, CFPlugInRef plugIn)
{
    // Handled here because FactoriesOf takes a null bundle to mean no filter.
    if (plugIn == nullptr)
        return cfstandin::MakeArray(std::vector<CFTypeRef>());
    return FactoriesOf(typeUUID, plugIn);
}

extern "C" void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID)
{
    CFStandInBundle* bundle = nullptr;
    CFStringRef function = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(cfstandin::BundleMutex());
        Factory* factory = FactoryOf(factoryUUID);
        if (factory == nullptr)
            return nullptr;
        // Once the lock is dropped, another thread could free the bundle and erase this entry, so
        // the bundle is retained and the name copied first.
        bundle = static_cast<CFStandInBundle*>(const_cast<void*>(CFRetain(factory->bundle)));
        function = cfstandin::MakeString(factory->function);
    }
    // The factory runs without the registry's lock: it may make instances known, or other objects.
    auto make =
        reinterpret_cast<CFPlugInFactoryFunction>(CFBundleGetFunctionPointerForName(bundle, function));
    // Null when the executable cannot be loaded or lacks the function. The type is passed on
    // without being checked against the factory's list.
    void* instance = make != nullptr ? make(allocator, typeUUID) : nullptr;
    CFRelease(function);
    CFRelease(bundle);
    return instance;
}

extern "C" void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID)
{
    std::lock_guard<std::recursive_mutex> lock(cfstandin::BundleMutex());
    if (Factory* factory = FactoryOf(factoryID))
    {
        ++factory->instances;
        CFRetain(factory->bundle);
    }
}

extern "C" void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID)
{
    std::lock_guard<std::recursive_mutex> lock(cfstandin::BundleMutex());
    Factory* factory = FactoryOf(factoryID);
    // An unmatched removal must not drop a reference that someone else owns.
    if (factory == nullptr || factory->instances == 0)
        return;
    // Counted down before the release, since the entry may be gone afterwards.
    --factory->instances;
    // The last reference may free the bundle, which takes its factories (this one too) along.
    CFRelease(factory->bundle);
}

extern "C" CFIndex CFStandInPlugInGetInstanceCount(CFUUIDRef factoryID)
{
    std::lock_guard<std::recursive_mutex> lock(cfstandin::BundleMutex());
    Factory* factory = FactoryOf(factoryID);
    return factory != nullptr ? factory->instances : 0;
}
