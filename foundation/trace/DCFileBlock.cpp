// DCFileBlock: per-thread trace files and the process-wide root.
#include "foundation/trace/DCFileBlock.h"

#include "foundation/base/PCurrentDateAndTime.h"
#include "foundation/trace/TargetSpecificDataArray.h"
#include "foundation/threads/sync/ZCLockFreeWait.h"
#include "foundation/trace/ZUDebugTrace.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace zxZefraV9_7
{

// Ends the chain of trace blocks by writing their text to files. Each thread has its own files and
// printed flags, reached through ThreadData, so threads do not share a descriptor or an opening.
// Printing creates that data on first use, while queries leave it absent. The first file block
// also registers itself as the root, under the lock word, for threads whose own chain has no file
// block.
DCFileBlock* DCFileBlock::CreateDCFileBlock(const char* fileName)
{
    return new DCFileBlock(fileName, nullptr);
}

DCFileBlock::DCFileBlock(const char* fileName, const char* pathToSomeFile)
    : m_FileName(fileName != nullptr ? fileName : ""), m_Thread(zxThread::ZCThreadRef::Current())
{
    // Setting the description here fixes the start time in the text, however late a thread first
    // prints it.
    m_Description << "DEBUG STARTED UP; " << m_FileName << "; " << PCurrentDateAndTime() << "\n\n";
    BecomeRootWhenThereIsNone();
    // The base class counted the depth from the predecessor; a file starts without indentation
    // even when this block is nested.
    m_Depth = 0;
    m_BranchName = GetBranchNameFromAPathToSomeFile(pathToSomeFile);
}

DCFileBlock::~DCFileBlock()
{
    ZCFixedString<255> text;
    text << "\nDEBUG CONTEXT CLOSED; " << m_FileName << "; " << PCurrentDateAndTime() << "\n\n";
    // Passing false keeps the destructor from creating folders and data for a thread that never
    // printed.
    if (TargetSpecificDataArray* data = ThreadData(false))
    {
        for (unsigned target = 0; target < kTargetCount; ++target)
            if (data->m_Files[target].IsOpen() && data->m_Printed[target])
                data->m_Files[target].Write(text);
        // The slot is cleared before the delete so that it does not keep a pointer to freed data.
        m_TargetData.SetData(nullptr);
        delete data; // closes the files
    }
    {
        zxThread::ZCLockFreeWait lock(&global_ChangingStackCrawler);
        // A file block that did not become the root leaves the current root in place.
        if (global_StackCrawler == this)
            global_StackCrawler = nullptr;
    }
}

void DCFileBlock::BecomeRootWhenThereIsNone()
{
    // Test and assignment share one hold of the lock, so two threads cannot both find the root
    // null and set it.
    zxThread::ZCLockFreeWait lock(&global_ChangingStackCrawler);
    if (global_StackCrawler == nullptr)
        global_StackCrawler = this;
}

void DCFileBlock::Focus_In()
{
    DCBlockDebug::Focus_In();
    BecomeRootWhenThereIsNone();
    // The base call has just recomputed the depth from the predecessor, so it is reset afterwards.
    m_Depth = 0;
}

void DCFileBlock::Focus_Out()
{
    DCBlockDebug::Focus_Out();
}

DCFileBlock* DCFileBlock::GetGlobalFileBlock()
{
    zxThread::ZCLockFreeWait lock(&global_ChangingStackCrawler);
    return dynamic_cast<DCFileBlock*>(global_StackCrawler);
}

TargetSpecificDataArray* DCFileBlock::ThreadData(bool create)
{
    TargetSpecificDataArray* data = static_cast<TargetSpecificDataArray*>(m_TargetData.GetData());
    if (data != nullptr || !create)
        return data;
    data = new TargetSpecificDataArray;
    ZCFixedString<31> suffix;
    // The thread that constructed the block writes "name.bgc"; another thread with id 4711 writes
    // "name_4711.bgc".
    if (zxThread::ZCThreadRef::Current() != m_Thread)
        suffix << "_" << static_cast<unsigned long>(::syscall(SYS_gettid));
    const char* const folders[kTargetCount] = {"Console", "Logs"};
    for (unsigned target = 0; target < kTargetCount; ++target)
    {
        ZCFixedString<255> path;
        // When the folder cannot be made the path stays empty. DCFile::Open then does nothing, and
        // that target's text is dropped without an error.
        if (GetAndCreatePathToFolderOnDesktop(path, folders[target], m_BranchName.c_str()))
        {
            path << "/" << m_FileName << suffix << ".bgc";
            data->m_Files[target].SetPath(path.c_str());
        }
    }
    m_TargetData.SetData(data);
    return data;
}

ZCFixedString<255> DCFileBlock::GetFilePath(unsigned target)
{
    TargetSpecificDataArray* data = ThreadData(false);
    return data != nullptr ? data->m_Files[Target(target)].GetPath() : ZCFixedString<255>();
}

bool DCFileBlock::GetBlockPrinted(unsigned target)
{
    TargetSpecificDataArray* data = ThreadData(false);
    // A thread without data has printed nothing yet, so its first print writes the opening to its
    // own file.
    return data != nullptr && data->m_Printed[Target(target)];
}

void DCFileBlock::SetBlockPrinted(unsigned target, bool printed)
{
    ThreadData(true)->m_Printed[Target(target)] = printed;
}

void DCFileBlock::PrintBlockOpen(unsigned target)
{
    if (GetBlockPrinted(target))
        return;
    // The opening goes straight to this block's file and is not passed to a previous block, unlike
    // in the base class.
    ZCFixedString<255> text(m_Description);
    PrintSelf(text, target);
    SetBlockPrinted(target, true);
}

void DCFileBlock::PrintSelf(const char* text, unsigned target)
{
    if (text != nullptr && *text != '\0')
        PrintSelf(text, static_cast<unsigned long>(std::strlen(text)), target);
}

void DCFileBlock::PrintSelf(const ZCFixedString<255>& text, unsigned target)
{
    PrintSelf(text.c_str(), target);
}

void DCFileBlock::PrintSelf(const char* text, unsigned long length, unsigned target)
{
    if (text == nullptr || length == 0)
        return;
    ThreadData(true)->m_Files[Target(target)].OpenAndWrite(text, length);
}

void DCFileBlock::PrintFileNameToStdOut()
{
    std::fputs("******* File name: ", stdout);
    std::fputs(m_FileName.c_str(), stdout);
    std::fputs("\n", stdout);
}

} // namespace zxZefraV9_7
