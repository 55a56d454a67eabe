// The test's side of the recording bundles: its call log, the results it is told to answer, and
// the host calls it makes, reached through the loaded executable.
#pragma once

#include "pluginapi/ZSProcessMemoryRequest.h"
#include "tests/support/TQBundleExecutable.h"

#include <cstdint>
#include <string>

namespace tq_hosting_test
{

class TQRecordingBundle : private tq_test::TQBundleExecutable
{
public:
    // The bundle's executable must already be loaded (by the proxy).
    explicit TQRecordingBundle(const std::string& bundle) : tq_test::TQBundleExecutable(bundle, true) {}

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
};

} // namespace tq_hosting_test
