// Basic Mach types and kernel result codes, as used by code written against Mach.
// Linux stand-in: a port is a small number handed out by this library, 0 is no port.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef int kern_return_t;
    typedef int integer_t;
    typedef unsigned int natural_t;
    typedef unsigned int boolean_t;
    typedef natural_t mach_port_t;
    typedef mach_port_t thread_t;
    typedef mach_port_t thread_act_t;
    typedef natural_t mach_msg_type_number_t;

#define MACH_PORT_NULL ((mach_port_t)0)

#define KERN_SUCCESS 0
#define KERN_INVALID_ADDRESS 1
#define KERN_PROTECTION_FAILURE 2
#define KERN_INVALID_ARGUMENT 4
#define KERN_FAILURE 5
#define KERN_NO_ACCESS 8
#define KERN_INVALID_NAME 15

#ifdef __cplusplus
}
#endif
