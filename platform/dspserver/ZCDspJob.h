// One job of the DSP-server stand-in: a text script that lays out process memory (blocks, buffer
// records, extern elements, shell information, pointer fields), calls module exports with the
// 10-argument process form and dumps memory to an output file. Records are built with this
// program's own (i386) layouts; everything else is written byte for byte as the script says.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZCDspJob
{
public:
    // Exports named by the script are looked up through resolve (null when there is none).
    typedef std::function<void*(const std::string&)> SymbolResolver;

    explicit ZCDspJob(SymbolResolver resolve);
    ~ZCDspJob();

    ZCDspJob(const ZCDspJob&) = delete;
    ZCDspJob& operator=(const ZCDspJob&) = delete;

    // Runs the script; false with a message (naming the line) on the first bad command. The memory
    // it laid out stays until the job is destroyed, so several scripts can share it.
    bool Run(std::istream& script, std::vector<unsigned char>& output, std::string& error);

    // Start of a named object of the script; "-" and unknown names give null.
    void* Address(const std::string& name) const;

private:
    struct Object
    {
        unsigned char* base = nullptr;
        size_t size = 0;
    };

    bool Execute(const std::vector<std::string>& words, std::vector<unsigned char>& output, std::string& error);
    bool Find(const std::string& name, size_t offset, size_t bytes, unsigned char*& at, std::string& error) const;

    SymbolResolver fResolve;
    std::map<std::string, Object> fObjects;
    std::vector<void*> fAllocations;
    bool fHaveControlWord = false;
    uint32_t fControlWord = 0;
    uint32_t fControlWordAfterCall = 0;
    int32_t fLastResult = 0;
};
