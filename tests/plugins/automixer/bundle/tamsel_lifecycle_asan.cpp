// The automixer bundle's whole life cycle once, as a program of the sanitizer build (the fuzz preset:
// clang, AddressSanitizer and UndefinedBehaviorSanitizer): a use after free, a leak of the bundle's or
// a bad cast in any entry point ends it with the sanitizer's report. The GUI steps need no display.
#include "tests/plugins/automixer/bundle/TQTamselLifecycle.h"
#include "tests/foundation/fixtures/TQDictionaryModule.h"

#include <cstdio>
#include <string>

int main()
{
    using namespace tq_tamsel_test;
    PrepareHostProcess(TQDictionaryModuleFolder());
    TQTamselBundle bundle(TQ_TAMSEL_BUNDLE);
    if (bundle.Status() != 0)
    {
        std::fprintf(stderr, "the bundle did not load: %d\n", bundle.Status());
        return 1;
    }
    for (bool withGUI : {true, false})
    {
        std::string failure;
        const int result = RunLifecycle(bundle, withGUI, failure);
        if (result != 0)
        {
            std::fprintf(stderr, "life cycle %s the GUI: %s answered %d\n", withGUI ? "with" : "without",
                         failure.c_str(), result);
            return 1;
        }
    }
    std::printf("the automixer's life cycle ran with and without its GUI\n");
    return 0;
}
