// Thread scheduling policies. Only the time-constraint policy (the one real-time audio and
// worker threads ask for) is provided.
#pragma once

#include <mach/mach_types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef natural_t thread_policy_flavor_t;
    typedef integer_t* thread_policy_t;

#define THREAD_TIME_CONSTRAINT_POLICY 2

    // Period, computation and constraint are in absolute-time units (see mach_time.h).
    struct thread_time_constraint_policy
    {
        uint32_t period;
        uint32_t computation;
        uint32_t constraint;
        boolean_t preemptible;
    };
    typedef struct thread_time_constraint_policy thread_time_constraint_policy_data_t;
    typedef struct thread_time_constraint_policy* thread_time_constraint_policy_t;

#define THREAD_TIME_CONSTRAINT_POLICY_COUNT                                                                  \
    ((mach_msg_type_number_t)(sizeof(thread_time_constraint_policy_data_t) / sizeof(integer_t)))

#ifdef __cplusplus
}
#endif
