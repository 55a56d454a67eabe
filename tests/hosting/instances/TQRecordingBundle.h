// The test's side of the recording bundles: its call log, the results it is told to answer, and
// the host calls it makes, reached through the loaded executable.
#pragma once

#include "pluginapi/ZSProcessMemoryRequest.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>

namespace tq_hosting_test
{

class TQRecordingBundle
{
public:
    // The bundle's executable must already be loaded (by the proxy).
    explicit TQRecordingBundle(const std::string& bundle)
    {
        const std::string name =
            bundle.substr(bundle.rfind('/') + 1, bundle.rfind('.') - bundle.rfind('/') - 1);
        m_Handle = dlopen((bundle + "/Contents/MacOS/" + name).c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(nullptr, m_Handle) << bundle;
    }
    ~TQRecordingBundle()
    {
        if (m_Handle)
            dlclose(m_Handle);
    }

    std::string Log() const { return Get<const char* (*)()>("tq_recording_log")(); }
    void Reset() const { Get<void (*)()>("tq_recording_reset")(); }
    void SetResult(const char* entry, int result) const
    {
        Get<void (*)(const char*, int)>("tq_recording_set_result")(entry, result);
    }
    void SetText(uint32_t selector, const char* text) const
    {
        Get<void (*)(uint32_t, const char*)>("tq_recording_set_text")(selector, text);
    }
    void SetMemoryRequest(const ZSProcessMemoryRequest& request) const
    {
        Get<void (*)(const ZSProcessMemoryRequest*)>("tq_recording_set_memory_request")(&request);
    }
    int CallHost(int message, void* a, void* b, void* c) const
    {
        return Get<int (*)(int, void*, void*, void*)>("tq_recording_call_host")(message, a, b, c);
    }

private:
    template <typename F> F Get(const char* name) const
    {
        F function = m_Handle ? reinterpret_cast<F>(dlsym(m_Handle, name)) : nullptr;
        if (!function)
            ADD_FAILURE() << "no " << name;
        return function;
    }

    void* m_Handle = nullptr;
};

} // namespace tq_hosting_test
