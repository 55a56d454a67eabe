// The automixer test bundle's control, as the tests reach it: a command on its last instance
// (notifications, control values, the selected control) and its dump of what the host set in it.
// The same cases also run on the automixer bundle itself (TQ_AUTOMIXER_BUNDLE_CONTROL 0), which has
// no such control: the cases that drive it begin with TQ_NEEDS_BUNDLE_CONTROL() and skip there.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#define TQ_NEEDS_BUNDLE_CONTROL()                                                                            \
    do                                                                                                       \
    {                                                                                                        \
        if (!tq_automixer_test::AutomixerBundleControl::kHasControl)                                         \
            GTEST_SKIP() << "drives the automixer test bundle's control";                                    \
    } while (false)

namespace tq_automixer_test
{

class AutomixerBundleControl
{
public:
    static constexpr bool kHasControl = TQ_AUTOMIXER_BUNDLE_CONTROL != 0;

    // The bundle's executable: Contents/MacOS/ and the bundle's name without ".bundle".
    static std::string Executable()
    {
        const std::string bundle = TQ_AUTOMIXER_BUNDLE;
        const std::string leaf = bundle.substr(bundle.rfind('/') + 1);
        return bundle + "/Contents/MacOS/" + leaf.substr(0, leaf.rfind(".bundle"));
    }
    // A function of the loaded bundle, or null before the engine loaded it.
    static void* Bundle(const char* name)
    {
        void* library = ::dlopen(Executable().c_str(), RTLD_NOW | RTLD_NOLOAD);
        return library != nullptr ? ::dlsym(library, name) : nullptr;
    }

    static void BundleCommand(const std::string& line)
    {
        auto command = reinterpret_cast<int (*)(const char*, char*, int)>(Bundle("TamselTest_Command"));
        ASSERT_NE(command, nullptr);
        char reply[256] = {0};
        EXPECT_EQ(command(line.c_str(), reply, int(sizeof reply)), 0) << line << ": " << reply;
    }

    // The dump as key and value.
    static std::map<std::string, std::string> BundleDump()
    {
        std::map<std::string, std::string> values;
        auto dump = reinterpret_cast<int (*)(char*, int)>(Bundle("TamselTest_Dump"));
        if (dump == nullptr)
            return values;
        std::string text(16384, '\0');
        dump(&text[0], int(text.size()));
        std::istringstream in(text.c_str());
        for (std::string line; std::getline(in, line);)
        {
            const size_t at = line.find('=');
            if (at != std::string::npos)
                values[line.substr(0, at)] = line.substr(at + 1);
        }
        return values;
    }
    static std::string Text(const std::string& key)
    {
        const auto values = BundleDump();
        const auto it = values.find(key);
        return it == values.end() ? std::string("<none>") : it->second;
    }
    static int Value(const std::string& key)
    {
        const std::string text = Text(key);
        return text == "<none>" ? -9999 : std::atoi(text.c_str());
    }
};

} // namespace tq_automixer_test
