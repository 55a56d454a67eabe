// DCBlockDebug: trace blocks with lazily printed openings.
#include "foundation/trace/DCBlockDebug.h"

#include "foundation/base/PDoubleWithPrecision.h"
#include "foundation/text/time/UMicroseconds.h"
#include "foundation/threads/sync/ZCLockFreeWait.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zxZefraV9_7
{

namespace
{

// Times nested scopes and prints a scope's opening only once something inside it is printed. Print
// has PrintBlockOpen write the missing openings from the outermost inwards, then PrintSelf hands
// the text up the previous blocks until an override writes it. A chain without such a block falls
// back on the process-wide root, and with no root the text is dropped. The destructor prints the
// closing lines, so blocks must be destroyed in reverse order of construction.
double NowMilliseconds()
{
    UMicroseconds now;
    now.ReadTime();
    return static_cast<double>(now.GetValue()) / 1000.0;
}

} // namespace

DCBlockDebug::DCBlockDebug() : DCBlockDebug(nullptr, nullptr, 0) {}

// The base constructor has already pushed this block, so m_pPreviouseStack and m_Depth are valid
// in the initialisers. A predecessor that is not a DCBlockDebug gives a null previous block.
DCBlockDebug::DCBlockDebug(const char* name, const char* sourcePath, int line)
    : m_pPreviousBlock(dynamic_cast<DCBlockDebug*>(m_pPreviouseStack)),
      m_StartMilliseconds(NowMilliseconds()), m_SourcePath(sourcePath), m_BlockName(name),
      m_Line(line), m_Printed{false, false}
{
    Indent(m_Output, m_Depth + 1);
}

DCBlockDebug::~DCBlockDebug()
{
    // The closings go out while the previous block is still linked; the base destructor pops the
    // chain afterwards.
    PrintBlockClose(kConsoleTarget);
    PrintBlockClose(kLogTarget);
    m_pPreviousBlock = nullptr;
}

void DCBlockDebug::Indent(ZCFixedStringBase& text, int tabs) const
{
    for (int i = 0; i < tabs; ++i)
        text += "\t";
}

void DCBlockDebug::Focus_In()
{
    // The base call must come first, since it sets the m_pPreviouseStack that the cast reads.
    DCStackCrawl::Focus_In();
    m_pPreviousBlock = dynamic_cast<DCBlockDebug*>(m_pPreviouseStack);
}

void DCBlockDebug::Focus_Out()
{
    DCStackCrawl::Focus_Out();
    m_pPreviousBlock = nullptr;
}

bool DCBlockDebug::GetBlockPrinted(unsigned target)
{
    return m_Printed[Target(target)];
}

void DCBlockDebug::SetBlockPrinted(unsigned target, bool printed)
{
    m_Printed[Target(target)] = printed;
}

DCBlockDebug* DCBlockDebug::OtherRoot()
{
    DCStackCrawl* root = nullptr;
    {
        zxThread::ZCLockFreeWait lock(&global_ChangingStackCrawler);
        root = global_StackCrawler;
    }
    // Null for the root itself keeps PrintSelf and PrintBlockOpen from calling themselves without
    // end.
    return root != this ? dynamic_cast<DCBlockDebug*>(root) : nullptr;
}

void DCBlockDebug::PrintSelf(const char* text, unsigned target)
{
    if (text != nullptr && *text != '\0')
        PrintSelf(text, static_cast<unsigned long>(std::strlen(text)), target);
}

void DCBlockDebug::PrintSelf(const ZCFixedString<255>& text, unsigned target)
{
    PrintSelf(text.c_str(), target);
}

void DCBlockDebug::PrintSelf(const char* text, unsigned long length, unsigned target)
{
    if (m_pPreviousBlock != nullptr)
        m_pPreviousBlock->PrintSelf(text, length, target);
    else if (DCBlockDebug* root = OtherRoot())
        root->PrintSelf(text, length, target);
}

const ZCFixedString<511>& DCBlockDebug::GetBlockDescription()
{
    // Text already present is kept, so a derived class can set its own description beforehand.
    if (!m_Description.empty())
        return m_Description;
    Indent(m_Description, m_Depth);
    if (m_BlockName != nullptr)
        m_Description += m_BlockName;
    if (m_SourcePath != nullptr && *m_SourcePath != '\0')
    {
        char resolved[PATH_MAX];
        // realpath fails when the source file does not exist on this machine; the path is then
        // shown as it was given.
        const char* path = ::realpath(m_SourcePath, resolved) != nullptr ? resolved : m_SourcePath;
        m_Description << " #" << m_Line << " @ file://" << path;
    }
    return m_Description;
}

void DCBlockDebug::PrintBlockOpen(unsigned target)
{
    if (GetBlockPrinted(target))
        return;
    if (m_pPreviousBlock != nullptr)
        m_pPreviousBlock->PrintBlockOpen(target);
    else if (DCBlockDebug* root = OtherRoot())
        root->PrintBlockOpen(target);
    // At depth 1 this gives a tab, the description, a line feed, a tab and the brace. The copy
    // leaves the stored description unchanged.
    ZCFixedString<511> text(GetBlockDescription());
    text += "\n";
    Indent(text, m_Depth);
    text += "{\n";
    PrintSelf(text.c_str(), target);
    SetBlockPrinted(target, true);
}

void DCBlockDebug::PrintBlockClose(unsigned target)
{
    // A block that never printed its opening prints no closing, which keeps the braces balanced.
    if (!GetBlockPrinted(target))
        return;
    ZCFixedString<255> text;
    Indent(text, m_Depth);
    text << "}\t// " << PDoubleWithPrecision(NowMilliseconds() - m_StartMilliseconds, 3) << " ms\n";
    PrintSelf(text, target);
}

ZCFixedString<255>& DCBlockDebug::Print(unsigned target)
{
    PrintBlockOpen(target);
    PrintSelf(m_Output, target);
    // At depth 2 the text "\t\t\tx=1\n" has 7 characters and is cut back to its 3 tabs, ready for
    // the next message.
    const unsigned long keep = static_cast<unsigned long>(m_Depth + 1);
    if (m_Output.length() > keep)
        m_Output.erase(keep, m_Output.length() - keep);
    return m_Output;
}

void DCBlockDebug::PrintLongString(const char* text, unsigned target)
{
    if (text == nullptr)
        return;
    PrintBlockOpen(target);
    PrintSelf(text, target);
    Indent(m_Output, m_Depth + 1);
}

void DCBlockDebug::PrintFileNameToStdOut()
{
    if (m_pPreviousBlock != nullptr)
        m_pPreviousBlock->PrintFileNameToStdOut();
    else
        std::fputs("******* Sorry, no next block\n", stdout);
}

} // namespace zxZefraV9_7
