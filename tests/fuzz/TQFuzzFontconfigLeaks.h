// For harnesses whose text windows look their fonts up through fontconfig: its process-wide
// configuration is loaded once and kept until the process ends, which LeakSanitizer would report.
// Include it in the harness's one source.
#pragma once

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
