// What the automixer bundle's entry points share: the export form, the instance's algorithm and
// GUI, and the guard that keeps every exception inside the entry point.
#pragma once

#include "framework/gui/host/CStandardGUI_X.h"
#include "hosting/shared/components/PluginInstance.h"
#include "plugins/automixer/cTamselMixer_ALG.h"

#define TAMSEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace TQTAMSEL
{

// The failure of an entry point that could not make an object (also an unknown component code).
constexpr int kCannotMake = -4001;
// A host index outside the parameter or port tables.
constexpr int kIndexOutOfRange = -1;
// A refresh asked of a GUI that does not exist or was never initialised.
constexpr int kGUINotInitialised = -3500;

inline cTamselMixer_ALG* AlgorithmOf(zxZefraV9_7::PluginInstance* instance)
{
    return instance != nullptr ? static_cast<cTamselMixer_ALG*>(instance->fAlgorithm) : nullptr;
}

inline CStandardGUI_X* GUIOf(zxZefraV9_7::PluginInstance* instance)
{
    return instance != nullptr ? static_cast<CStandardGUI_X*>(instance->fGUI) : nullptr;
}

// Runs body and answers its result; an integer thrown is the answer, any other exception the
// failure code given.
template <class Body> int Guarded(Body&& body, int failure = -1) noexcept
{
    try
    {
        return body();
    }
    catch (int err)
    {
        return err;
    }
    catch (...)
    {
        return failure;
    }
}

// The algorithm call's answer; without an algorithm the entry point does nothing and answers 0.
template <class Call> int WithAlgorithm(zxZefraV9_7::PluginInstance* instance, Call&& call)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            return algorithm != nullptr ? call(*algorithm) : 0;
        });
}

// The GUI call's answer; without a GUI the entry point does nothing and answers 0.
template <class Call> int WithGUI(zxZefraV9_7::PluginInstance* instance, Call&& call)
{
    return Guarded(
        [&]
        {
            CStandardGUI_X* gui = GUIOf(instance);
            return gui != nullptr ? call(*gui) : 0;
        });
}

// Disposes of the instance's GUI and deletes it: the algorithm forgets it first, so nothing it runs
// later reaches the deleted GUI. The GUI's resource container stays attached.
void DeleteGUI(zxZefraV9_7::PluginInstance& instance);

} // namespace TQTAMSEL
