// The executable of a bundle built here (Name.bundle/Contents/MacOS/Name), opened by the bundle's
// path, and the test functions it exports looked up by name: a missing one is a test failure.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace tq_test
{

class TQBundleExecutable
{
public:
    // alreadyLoaded: the executable must have been loaded already (by the host's proxy); it is not
    // loaded a second time.
    TQBundleExecutable(const std::string& bundle, bool alreadyLoaded)
    {
        const std::string name =
            bundle.substr(bundle.rfind('/') + 1, bundle.rfind('.') - bundle.rfind('/') - 1);
        m_Handle = dlopen((bundle + "/Contents/MacOS/" + name).c_str(),
                          RTLD_NOW | (alreadyLoaded ? RTLD_NOLOAD : 0));
        EXPECT_NE(nullptr, m_Handle) << bundle;
    }
    TQBundleExecutable(const TQBundleExecutable&) = delete;
    TQBundleExecutable& operator=(const TQBundleExecutable&) = delete;
    ~TQBundleExecutable()
    {
        if (m_Handle)
            dlclose(m_Handle);
    }

    template <typename F> F Get(const char* name) const
    {
        F function = m_Handle ? reinterpret_cast<F>(dlsym(m_Handle, name)) : nullptr;
        if (!function)
            ADD_FAILURE() << "no " << name;
        return function;
    }

private:
    void* m_Handle = nullptr;
};

} // namespace tq_test
