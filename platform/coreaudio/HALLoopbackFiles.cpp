// The loopback device's sample files: the input file read once and queued ahead of the device, the
// latest output written to a file beside the output file's name and renamed over it.
#include "platform/coreaudio/HALLoopbackFiles.h"

#include "platform/coreaudio/HALSystem.h"

#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>

namespace tq_coreaudio
{

// Carries samples between two files and the loopback device. The constructor decodes the input
// file once, then starts a thread if there are samples to play or an output path. Each pass of
// that thread tops up the device's input queue, drains its output into a sliding window of the
// newest frames, and from time to time writes that window out. The samples and paths stay
// unchanged once the thread runs, so it reads them without a lock; the atomic quit flag ends the
// loop and the destructor then joins.
bool ParseLoopbackSamples(const std::string& bytes, UInt32 channels, std::vector<float>* samples,
                          std::string* error)
{
    const size_t frameBytes = sizeof(float) * channels;
    // Has to come before the modulo below: zero channels make frameBytes 0, and the remainder
    // would divide by zero.
    if (channels == 0 || channels > kMaxVirtualChannels)
    {
        *error = "no channels to play into";
        return false;
    }
    if (bytes.empty() || bytes.size() % frameBytes != 0)
    {
        *error = "the size is not a whole number of " + std::to_string(channels) + "-channel frames";
        return false;
    }
    if (bytes.size() / frameBytes > kMaxLoopbackFrames)
    {
        *error = "more than " + std::to_string(kMaxLoopbackFrames) + " frames";
        return false;
    }
    std::vector<float> read(bytes.size() / sizeof(float));
    for (size_t k = 0; k < read.size(); ++k)
    {
        uint32_t bits = 0;
        // Builds the word from little-endian bytes whatever the host's order: 00 00 80 3F becomes
        // 0x3F800000, which is 1.0.
        for (size_t b = 0; b < 4; ++b)
            bits |= uint32_t(static_cast<unsigned char>(bytes[k * 4 + b])) << (8 * b);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || std::fabs(value) > 16.0f)
        {
            *error = "sample " + std::to_string(k) + " is not a finite value within -16 to 16";
            return false;
        }
        read[k] = value;
    }
    // The caller's vector changes only here, so a refused file leaves it as it was.
    samples->swap(read);
    return true;
}

HALLoopbackFiles::HALLoopbackFiles(HALSystem& system) : mSystem(system)
{
    const char* input = getenv(kLoopbackInputVariable);
    const char* output = getenv(kLoopbackOutputVariable);
    mInputPath = input ? input : "";
    mOutputPath = output ? output : "";
    if (!mInputPath.empty())
    {
        std::ifstream file(mInputPath, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string error;
        // An empty file sets the fail bit on bytes, not on file, so it passes this test and is
        // refused by the parser for its size.
        if (!file)
            fprintf(stderr, "%s: cannot read %s\n", kLoopbackInputVariable, mInputPath.c_str());
        else if (!ParseLoopbackSamples(bytes.str(), 2, &mInput, &error))
            fprintf(stderr, "%s: %s: %s\n", kLoopbackInputVariable, mInputPath.c_str(), error.c_str());
    }
    if (!mInput.empty() || !mOutputPath.empty())
        mThread = std::thread([this] { Run(); });
}

HALLoopbackFiles::~HALLoopbackFiles()
{
    mQuit = true;
    if (mThread.joinable())
        mThread.join();
}

void HALLoopbackFiles::Run()
{
    std::deque<float> latest;
    auto written = std::chrono::steady_clock::now();
    bool changed = false;
    while (!mQuit)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Looked up anew on each pass because the loopback can be removed and restored under
        // another ID; the shared pointer keeps this one alive until the pass ends.
        const std::shared_ptr<HALDevice> device = mSystem.Find(mSystem.Loopback());
        if (!device)
            continue;
        const UInt32 inputs = device->Channels(true);
        // The file was parsed as stereo, so it suits two inputs only. Whole copies are fed until
        // 192000 samples are queued.
        if (!mInput.empty() && inputs == 2)
            while (device->QueuedInput() < kQueuedFrames * inputs)
                device->Feed(mInput);
        if (mOutputPath.empty())
            continue;
        const std::vector<float> taken = device->Take();
        const size_t keep = kOutputFrames * device->Channels(false);
        latest.insert(latest.end(), taken.begin(), taken.end());
        // With two outputs keep is 19200 samples, so a window of 19712 loses its oldest 512.
        if (latest.size() > keep)
            latest.erase(latest.begin(), latest.begin() + long(latest.size() - keep));
        // Stays set until a write, so samples taken inside the 50 ms pause still cause one later.
        changed = changed || !taken.empty();
        const auto now = std::chrono::steady_clock::now();
        if (changed && now - written >= std::chrono::milliseconds(50))
        {
            WriteOutput(std::vector<float>(latest.begin(), latest.end()));
            written = now;
            changed = false;
        }
    }
}

void HALLoopbackFiles::WriteOutput(const std::vector<float>& latest) const
{
    const std::string part = mOutputPath + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(latest.data()),
                   std::streamsize(latest.size() * sizeof(float)));
        if (!file)
            return;
    }
    // The inner scope has closed the stream by now, so the rename puts a complete file in place
    // and a reader finds either the old output or the new.
    if (std::rename(part.c_str(), mOutputPath.c_str()) != 0)
        fprintf(stderr, "%s: cannot write %s\n", kLoopbackOutputVariable, mOutputPath.c_str());
}

} // namespace tq_coreaudio
