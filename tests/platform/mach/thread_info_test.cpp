// Thread CPU usage through thread_info: 0 on the first query, about one CPU for a thread that
// spins, about none for one that sleeps, and the argument checks.
#include <mach/mach.h>

#include <pthread.h>
#include <time.h>

#include <atomic>

#include <gtest/gtest.h>

namespace
{

// Measures a thread's CPU use from outside while switching it between sleeping and spinning. The
// test and the worker share only atomic fields: the worker publishes its port, and the test sets
// the flags that choose its load and end it. Usage covers the time since the previous query, so
// each reading needs an earlier query to mark where its interval starts.
struct Worker
{
    std::atomic<bool> spin{false};
    std::atomic<bool> finish{false};
    std::atomic<mach_port_t> port{MACH_PORT_NULL};
    pthread_t thread;

    static void* Run(void* p)
    {
        Worker* self = static_cast<Worker*>(p);
        self->port = mach_thread_self();
        // Being volatile keeps the additions from being optimised away, so spinning really uses
        // the CPU.
        volatile unsigned long sink = 0;
        while (!self->finish)
        {
            if (self->spin)
                sink = sink + 1;
            else
            {
                struct timespec pause = {0, 1000000};
                nanosleep(&pause, nullptr);
            }
        }
        return nullptr;
    }
    void Start()
    {
        pthread_create(&thread, nullptr, Run, this);
        // The port doubles as the start signal: once it is not null, the worker is running and can
        // be queried.
        while (port == MACH_PORT_NULL)
            sched_yield();
    }
    void Join()
    {
        finish = true;
        pthread_join(thread, nullptr);
    }
};

// Each call also ends one measuring interval and begins the next. The count goes in as the room
// available and comes back as the amount filled in.
integer_t Usage(mach_port_t port)
{
    thread_basic_info_data_t info;
    mach_msg_type_number_t count = THREAD_BASIC_INFO_COUNT;
    EXPECT_EQ(KERN_SUCCESS,
              thread_info(port, THREAD_BASIC_INFO, reinterpret_cast<thread_info_t>(&info), &count));
    EXPECT_EQ(THREAD_BASIC_INFO_COUNT, count);
    return info.cpu_usage;
}

void SleepMilliseconds(long ms)
{
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&pause, nullptr);
}

TEST(MachThreadInfo, UsageIsMeasuredBetweenQueries)
{
    Worker worker;
    worker.Start();
    EXPECT_EQ(0, Usage(worker.port)); // nothing to compare with yet
    SleepMilliseconds(100);
    EXPECT_LT(Usage(worker.port), 300); // a sleeper uses far less than a CPU

    worker.spin = true;
    // The result is dropped on purpose. This query closes the sleeping interval, so the next one
    // covers only the 200 ms of spinning.
    Usage(worker.port);
    SleepMilliseconds(200);
    const integer_t spinning = Usage(worker.port);
    // On Mach's scale 1000 is one full CPU, so this asks for more than a tenth of one.
    EXPECT_GT(spinning, 100); // a spinner shows up (loaded machines share the CPU)
    EXPECT_LE(spinning, 1000 * 100);
    worker.Join();
}

TEST(MachThreadInfo, RefusesWrongArguments)
{
    thread_basic_info_data_t info;
    mach_msg_type_number_t count = THREAD_BASIC_INFO_COUNT;
    thread_info_t out = reinterpret_cast<thread_info_t>(&info);
    EXPECT_EQ(KERN_INVALID_ARGUMENT, thread_info(mach_thread_self(), THREAD_BASIC_INFO + 1, out, &count));
    mach_msg_type_number_t shortCount = THREAD_BASIC_INFO_COUNT - 1;
    EXPECT_EQ(KERN_INVALID_ARGUMENT, thread_info(mach_thread_self(), THREAD_BASIC_INFO, out, &shortCount));
    EXPECT_EQ(KERN_INVALID_ARGUMENT, thread_info(mach_thread_self(), THREAD_BASIC_INFO, out, nullptr));
    EXPECT_EQ(KERN_INVALID_NAME, thread_info(MACH_PORT_NULL, THREAD_BASIC_INFO, out, &count));
    EXPECT_EQ(KERN_INVALID_NAME, thread_info(100000, THREAD_BASIC_INFO, out, &count));
    // The same buffer and count are accepted with a valid port and flavour, so the refusals came
    // from the argument changed in each call.
    EXPECT_EQ(KERN_SUCCESS, thread_info(mach_thread_self(), THREAD_BASIC_INFO, out, &count));
}

} // namespace
