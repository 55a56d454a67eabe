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

    // The words of one script line; the first names the command.
    typedef std::vector<std::string> Line;
    typedef bool (ZCDspJob::*CommandMember)(const Line&, std::vector<unsigned char>&, std::string&);
    // A command of the script: its name, the least number of words it takes (its name counted) and
    // the member that runs it.
    struct Command
    {
        const char* name;
        size_t leastWords;
        CommandMember run;
    };
    static const Command kCommands[];

    bool Execute(const Line& words, std::vector<unsigned char>& output, std::string& error);
    bool Block(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Words(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Pointer(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool FunctionPointer(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Buffers(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Buffer(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Externs(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Extern(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Shell(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool SideChain(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool ControlWord(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Call(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool Dump(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool DumpControlWord(const Line& w, std::vector<unsigned char>& output, std::string& error);
    bool DumpResult(const Line& w, std::vector<unsigned char>& output, std::string& error);
    unsigned char* Allocate(const std::string& name, size_t bytes, std::string& error);
    bool Find(const std::string& name, size_t offset, size_t bytes, unsigned char*& at,
              std::string& error) const;

    SymbolResolver fResolve;
    std::map<std::string, Object> fObjects;
    std::vector<void*> fAllocations;
    bool fHaveControlWord = false;
    uint32_t fControlWord = 0;
    uint32_t fControlWordAfterCall = 0;
    int32_t fLastResult = 0;
};
