// The one thread that opens and closes every JACK client of the process. libjack guards opening and
// closing with one recursive lock, and a failed open that throws inside libjack returns with the lock
// still held by its caller: held by a thread that has since ended, it blocks every other thread's
// next open or close for good, while the thread that holds it can go on taking it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace tq_coreaudio
{

class JackCallThread
{
public:
    static JackCallThread& Get();

    // Runs call on the thread, after the calls asked for before it, and waits up to limit for it;
    // false when it has not returned by then (it still runs, later, or never if libjack hangs).
    bool Call(std::function<void()> call, std::chrono::seconds limit);

private:
    struct Task
    {
        std::function<void()> call;
        bool done = false;
    };

    JackCallThread();
    void Run();

    std::mutex mMutex;
    std::condition_variable mQueued;
    std::condition_variable mDone;
    std::deque<std::shared_ptr<Task>> mTasks;
};

} // namespace tq_coreaudio
