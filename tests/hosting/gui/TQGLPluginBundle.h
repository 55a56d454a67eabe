// The test's side of the OpenGL test plug-in (its log, its answers) and an instance of it brought up
// through an instance proxy, with the resource manager and the Carbon view manager running.
#pragma once

#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/instances/ZCChainerInstanceProxy.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "tests/support/TQBundleExecutable.h"

#include <memory>
#include <string>

namespace tq_gl_test
{

class TQGLPluginBundle : private tq_test::TQBundleExecutable
{
public:
    explicit TQGLPluginBundle(const std::string& bundle) : tq_test::TQBundleExecutable(bundle, false) {}
    std::string Log() const { return Get<const char* (*)()>("tq_gl_log")(); }
    void Reset() const { Get<void (*)()>("tq_gl_reset")(); }
    void Set(const char* key, long value) const { Get<void (*)(const char*, long)>("tq_gl_set")(key, value); }
    void SetText(const char* key, const char* text) const
    {
        Get<void (*)(const char*, const char*)>("tq_gl_set_text")(key, text);
    }
    int CallHost(int message, void* a = nullptr, void* b = nullptr, void* c = nullptr) const
    {
        return Get<int (*)(int, void*, void*, void*)>("tq_gl_call_host")(message, a, b, c);
    }
    // How many log lines begin with the entry's name.
    int Count(const std::string& entry) const
    {
        const std::string log = "\n" + Log();
        int n = 0;
        for (size_t at = log.find("\n" + entry); at != std::string::npos; at = log.find("\n" + entry, at + 1))
            ++n;
        return n;
    }
};

inline zxZefraV9_7::ZefraComponentInfo GLPluginInfo(const char* bundle = TQ_GL_PLUGIN_BUNDLE)
{
    zxZefraV9_7::ZefraComponentInfo info;
    info.m_PluginFilePath = zxZefraV9_7::FM::ZCStPath(bundle);
    info.m_ShortName = "GL plug-in";
    return info;
}

} // namespace tq_gl_test
