// Runs a job script against a process module: natively, in this process, with the module loaded
// by dlopen; or on the i386 DSP-server stand-in under qemu-i386 in a child process.
#pragma once

#include "tests/process/support/TQRackScript.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ZCDspJob;

// Paths of the modules and programs the build made (empty when the build has none).
struct TQProcessPaths
{
    static const char* NativeChainer();
    static const char* Chainer32();
    static const char* Chainer2_32();
    static const char* NativeMixer();
    static const char* Mixer32();
    static const char* DspServer();
    static const char* Qemu();
    // True when the i386 builds, the host program and qemu-i386 are all there.
    static bool HaveDspServer();
};

class TQNativeRun
{
public:
    explicit TQNativeRun(const std::string& modulePath);
    ~TQNativeRun();

    bool IsLoaded() const { return fModule != nullptr; }
    void* Module() const { return fModule; }
    // Scripts may name these as functions besides the module's exports.
    void AddLocalFunction(const std::string& name, void* function);
    // Runs one more script on the same memory; dumps are appended to output.
    bool Run(const TQRackScript& script, std::vector<unsigned char>& output, std::string& error);
    void* Address(const std::string& name) const;
    float* FloatsOf(const std::string& name) const { return static_cast<float*>(Address(name)); }

private:
    void* fModule;
    std::map<std::string, void*> fLocal;
    std::unique_ptr<ZCDspJob> fJob;
};

// Runs the script on the DSP-server stand-in with the i386 module at modulePath.
bool TQRunOnDspServer(const std::string& modulePath, const TQRackScript& script,
                      std::vector<unsigned char>& output, std::string& error);

// Floats of a dump, read back from bytes at a byte offset.
std::vector<float> TQFloatsAt(const std::vector<unsigned char>& bytes, size_t offset, size_t count);
