// Thread ports, setting a thread's scheduling policy and reading its CPU usage.
// Linux stand-in: a port names a POSIX thread; the time-constraint policy becomes SCHED_FIFO
// at 80 % of the highest FIFO priority, and a process without the privilege for it gets
// KERN_NO_ACCESS with the thread's scheduling left unchanged.
#pragma once

#include <pthread.h>

#include <mach/mach_types.h>
#include <mach/thread_info.h>
#include <mach/thread_policy.h>

#ifdef __cplusplus
extern "C"
{
#endif

    // The port of a POSIX thread (never MACH_PORT_NULL for a live thread). The same thread always
    // gets the same port while it lives. The caller must not pass a thread that has been joined.
    mach_port_t pthread_mach_thread_np(pthread_t thread);

    // The calling thread's port.
    thread_act_t mach_thread_self(void);

    // Applies a policy to the thread behind the port. KERN_INVALID_NAME for an unknown port,
    // KERN_INVALID_ARGUMENT for an unknown flavour, a short count or computation > constraint,
    // KERN_NO_ACCESS when the process may not use real-time scheduling.
    kern_return_t thread_policy_set(thread_act_t thread, thread_policy_flavor_t flavor,
                                    thread_policy_t policy_info, mach_msg_type_number_t count);

    // Basic information (THREAD_BASIC_INFO) of the thread behind the port. The times come from
    // the thread's CPU clock; cpu_usage is the CPU time used since the previous query of the same
    // port over the wall time that passed, on the TH_USAGE_SCALE scale, and 0 on the first query.
    // KERN_INVALID_ARGUMENT for another flavour or a short count, KERN_INVALID_NAME for an unknown
    // port, KERN_FAILURE when the thread's clock cannot be read. *count gets the count filled.
    // As with pthread_mach_thread_np, the port must not name a thread that has been joined.
    kern_return_t thread_info(thread_act_t thread, thread_flavor_t flavor, thread_info_t info,
                              mach_msg_type_number_t* count);

#ifdef __cplusplus
}
#endif
