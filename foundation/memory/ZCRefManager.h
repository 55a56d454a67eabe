// ZCRefManager: the reference count that device managers, devices, connections and MIDI ports
// share. Born with one reference; the last Release() deletes the object.
#pragma once

class ZCRefManager
{
public:
    ZCRefManager() : m_RefCount(1) {}
    virtual ~ZCRefManager();
    ZCRefManager(const ZCRefManager&) = delete;
    ZCRefManager& operator=(const ZCRefManager&) = delete;

    // Takes one more reference; returns the object itself.
    ZCRefManager* AddRef();
    // Drops one reference and deletes the object when none is left; returns the references left
    // (the object must not be touched after a 0).
    int Release();

    int RefCount() const { return m_RefCount; }

private:
    // A plain count: references are taken and dropped on the engine's main thread only.
    int m_RefCount;
};

// Takes a reference on a counted object and returns it with its own type; null stays null.
template <typename T> T* ZUAddRef(T* object)
{
    if (object != nullptr)
        object->AddRef();
    return object;
}

// Drops a reference through the pointer and clears it; a null pointer does nothing.
template <typename T> void ZUReleaseRef(T*& object)
{
    if (object != nullptr)
    {
        T* released = object;
        object = nullptr;
        released->Release();
    }
}
