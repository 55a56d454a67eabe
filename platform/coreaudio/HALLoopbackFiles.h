// The loopback device's sample files, for tests that drive a whole program from outside it: the
// file named by TQ_LOOPBACK_INPUT plays into the loopback's inputs over and over, and the file named
// by TQ_LOOPBACK_OUTPUT holds the loopback's latest output, replaced as the device runs.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tq_coreaudio
{

class HALSystem;

class HALLoopbackFiles
{
public:
    // Frames of output the output file holds: the latest ones, 0.2 s at 48 kHz.
    static constexpr size_t kOutputFrames = 9600;
    // How far ahead of the device the input is kept queued, in frames.
    static constexpr size_t kQueuedFrames = 96000;

    // Starts the thread that feeds and reads the loopback when either variable names a file.
    explicit HALLoopbackFiles(HALSystem& system);
    ~HALLoopbackFiles();
    HALLoopbackFiles(const HALLoopbackFiles&) = delete;
    HALLoopbackFiles& operator=(const HALLoopbackFiles&) = delete;

private:
    void Run();
    void WriteOutput(const std::vector<float>& latest) const;

    HALSystem& mSystem;
    std::string mInputPath;
    std::string mOutputPath;
    std::vector<float> mInput; // the input file's samples, interleaved by the loopback's inputs
    std::atomic<bool> mQuit{false};
    std::thread mThread;
};

} // namespace tq_coreaudio
