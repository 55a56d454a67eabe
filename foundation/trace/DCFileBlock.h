// DCFileBlock: the block that owns the trace files. The first one made in the process becomes the
// root of every thread's chain; each thread that prints through it writes its own pair of files,
// Console/<branch>/<name>[_<thread>].bgc and Logs/<branch>/<name>[_<thread>].bgc on the desktop.
#pragma once

#include "foundation/trace/DCBlockDebug.h"
#include "foundation/threads/ZCThreadRef.h"
#include "foundation/threads/ZCThreadSpecificPrivateData.h"

namespace zxZefraV9_7
{

struct TargetSpecificDataArray;

class DCFileBlock : public DCBlockDebug
{
public:
    // A file block without a source path, so with no branch.
    static DCFileBlock* CreateDCFileBlock(const char* fileName);

    // pathToSomeFile (a source file of the tree, normally __FILE__) gives the branch folder.
    DCFileBlock(const char* fileName, const char* pathToSomeFile);
    // Prints the closing text to the calling thread's files that were opened, closes them and stops
    // being the root.
    ~DCFileBlock() override;

    void Focus_In() override;
    void Focus_Out() override;
    bool GetBlockPrinted(unsigned target) override;
    void PrintBlockOpen(unsigned target) override;
    void PrintFileNameToStdOut() override;
    void PrintSelf(const char* text, unsigned target) override;
    void PrintSelf(const char* text, unsigned long length, unsigned target) override;
    void PrintSelf(const ZCFixedString<255>& text, unsigned target) override;
    void SetBlockPrinted(unsigned target, bool printed) override;

    const ZCFixedString<255>& GetFileName() const { return m_FileName; }
    const ZCFixedString<31>& GetBranchName() const { return m_BranchName; }
    // The root when it is a file block.
    static DCFileBlock* GetGlobalFileBlock();
    // The calling thread's path of a target's file (empty until the thread first prints).
    ZCFixedString<255> GetFilePath(unsigned target);

private:
    // The calling thread's files, made on first use.
    TargetSpecificDataArray* ThreadData(bool create);
    void BecomeRootWhenThereIsNone();

    zxThread::ZCThreadSpecificPrivateData m_TargetData;
    ZCFixedString<255> m_FileName;
    ZCFixedString<31> m_BranchName;
    zxThread::ZCThreadRef m_Thread;
};

} // namespace zxZefraV9_7
