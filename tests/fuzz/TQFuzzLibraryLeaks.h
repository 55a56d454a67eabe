// For harnesses that reach libraries keeping process-wide state until the process ends, which
// LeakSanitizer would report: fontconfig's configuration (text windows look their fonts up through
// it) and PortMidi's default-device names (the engine opens MIDI at start). Include it in the
// harness's one source.
#pragma once

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libportmidi.so\n";
}
