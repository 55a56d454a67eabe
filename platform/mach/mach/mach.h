// The Mach services the engine uses: types, absolute time and thread policies.
#pragma once

#include <mach/mach_types.h>
#include <mach/mach_time.h>
#include <mach/thread_policy.h>
#include <mach/thread_act.h>
#include <mach/thread_info.h>
