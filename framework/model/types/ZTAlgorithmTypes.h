// The small types an algorithm and its neighbours share: the host's exec callback, the value
// converters it hands out, the DSP port record, and the preset-filter question kind (whose values
// the preset menus define).
#pragma once

#include <cstdint>

// The host's exec callback: selector, the instance's reference value, three arguments.
typedef int (*ZTExecCallBack)(int selector, long refCon, void* first, void* second, void* third);

// The converters between values and DSP words; each returns the bytes it wrote or read.
typedef unsigned int (*ZTConvertFrac)(double value, void* dsp);
typedef unsigned int (*ZTConvertInt)(int value, void* dsp);
typedef unsigned int (*ZTUnConvertFrac)(void* dsp, double* value);
typedef unsigned int (*ZTUnConvertInt)(void* dsp, int* value);
typedef unsigned int (*ZTConvertDFrac)(double value, char* first, char* second);
typedef unsigned int (*ZTUnConvertDFrac)(char* first, char* second, double* value);

// The eight converters of an algorithm: the framework's until the host gives its own.
struct ZSDSPConverters
{
    ZTConvertFrac fFracToDSP;
    ZTConvertFrac fFixToDSP;
    ZTConvertInt fIntToDSP;
    ZTConvertDFrac fDFracToDSP;
    ZTUnConvertFrac fDSPToFrac;
    ZTUnConvertFrac fDSPToFix;
    ZTUnConvertInt fDSPToInt;
    ZTUnConvertDFrac fDSPToDFrac;

    // The framework's defaults: a fraction as a 4-byte float, integers as they are, a double in the
    // first of its two words; the fixed-point pair is the fraction pair.
    static ZSDSPConverters Defaults();
};

// One DSP port: its address and status (0x01 an input port, 0x10 a port with an assigned address).
struct sIO_PORT
{
    int32_t fAddress = 0;
    int32_t fStatus = 0;
};

// The kind of question the preset menus ask a plug-in about an entry.
enum EQueryPresetFilter : int;
