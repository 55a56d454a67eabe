// The records of thread information (thread_info in thread_act.h fills them).
#pragma once

#include <mach/mach_types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef natural_t thread_flavor_t;
    typedef integer_t* thread_info_t;

#define THREAD_BASIC_INFO 3
// cpu_usage of one whole CPU.
#define TH_USAGE_SCALE 1000

    struct time_value
    {
        integer_t seconds;
        integer_t microseconds;
    };
    typedef struct time_value time_value_t;

    struct thread_basic_info
    {
        time_value_t user_time;   // all CPU time of the thread (the clock does not split it)
        time_value_t system_time; // 0
        integer_t cpu_usage;      // TH_USAGE_SCALE = one CPU
        integer_t policy;
        integer_t run_state;
        integer_t flags;
        integer_t suspend_count;
        integer_t sleep_time;
    };
    typedef struct thread_basic_info thread_basic_info_data_t;
    typedef struct thread_basic_info* thread_basic_info_t;

#define THREAD_BASIC_INFO_COUNT                                                                              \
    ((mach_msg_type_number_t)(sizeof(thread_basic_info_data_t) / sizeof(integer_t)))

#ifdef __cplusplus
}
#endif
