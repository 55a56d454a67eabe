// ProcessorType: the host's code for the processor a process-code build is for, as the host asks a
// plug-in for its networked DSP servers' code. Codes other than those named count as generic.
#pragma once

#include <cstdint>

enum ProcessorType : int32_t
{
    kProcessorTypeGeneric = 0,
    kProcessorTypeGenericMultiCore = 10,
    kProcessorTypeAVX = 11
};

static_assert(sizeof(ProcessorType) == 4, "processor type crosses as 32 bits");
