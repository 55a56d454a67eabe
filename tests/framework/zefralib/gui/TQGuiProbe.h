// The probe module's entry points: GUI services run inside the framework library, with their
// results as plain values and texts.
#pragma once

#include <cstddef>

extern "C"
{
    // Lists and loads the skins of the bundle: "names=A|B|...;Dark=t,l,b,r;Big=t,l,b,r;generations=N:R|..."
    // into the report (R the root element's name). The listing's result.
    typedef int (*TQGuiProbeSkinsFunc)(const char* bundle, char* report, size_t size);
    // Writes an example page-table list to the file and reads it back: 1 equal, 0 not, else the error.
    typedef int (*TQGuiProbePageTableFunc)(const char* file);
    // Starts a repeat timer of the interval on a new thread, runs that thread's loop for the seconds
    // and answers the ticks counted; threadsMatch becomes 1 when every tick came on that thread.
    typedef int (*TQGuiProbeTimerFunc)(double interval, double seconds, int* threadsMatch);
    // The toolkit's entries the model adds to an algorithm's draw-class and extension tables, as
    // "drawClasses=A|B;extensions=C|D" (the framework's own extensions included). The count of both.
    typedef int (*TQGuiProbeNameTablesFunc)(char* report, size_t size);
}
