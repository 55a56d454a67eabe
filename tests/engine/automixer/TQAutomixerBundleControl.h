// The automixer test bundle's control, as the tests reach it: a command on its last instance
// (notifications, control values, the selected control) and its dump of what the host set in it.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace tq_automixer_test
{

class AutomixerBundleControl
{
public:
    // A function of the loaded bundle, or null before the engine loaded it.
    static void* Bundle(const char* name)
    {
        void* library =
            ::dlopen((std::string(TQ_AUTOMIXER_BUNDLE) + "/Contents/MacOS/TamselAutomixerTest").c_str(),
                     RTLD_NOW | RTLD_NOLOAD);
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
