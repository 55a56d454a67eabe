// The thread of the process's JACK client opens and closes.
#include "platform/coreaudio/JackCallThread.h"

#include "platform/coreaudio/JackPipeGuard.h"

#include <thread>

namespace tq_coreaudio
{

JackCallThread& JackCallThread::Get()
{
    static JackCallThread* thread = new JackCallThread; // never destroyed: libjack may still be in a call
    return *thread;
}

JackCallThread::JackCallThread()
{
    std::thread([this] { Run(); }).detach();
}

bool JackCallThread::Call(std::function<void()> call, std::chrono::seconds limit)
{
    auto task = std::make_shared<Task>();
    task->call = std::move(call);
    std::unique_lock<std::mutex> lock(mMutex);
    mTasks.push_back(task);
    mQueued.notify_one();
    return mDone.wait_for(lock, limit, [&] { return task->done; });
}

void JackCallThread::Run()
{
    // For the thread's life: the threads libjack starts for a client opened here keep it too.
    const JackPipeGuard guard;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;)
    {
        mQueued.wait(lock, [&] { return !mTasks.empty(); });
        std::shared_ptr<Task> task = mTasks.front();
        mTasks.pop_front();
        lock.unlock();
        task->call();
        lock.lock();
        task->done = true;
        mDone.notify_all();
    }
}

} // namespace tq_coreaudio
