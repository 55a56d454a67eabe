// DCBlockDebug: a timed trace block. Its opening ("name #line @ file://path" and a brace) is printed
// only when something is printed inside it, after every enclosing opening still missing; its closing
// brace carries the milliseconds the block lasted. Output travels up the chain to a file block.
#pragma once

#include "foundation/trace/DCStackCrawl.h"
#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{

class DCBlockDebug : public DCStackCrawl
{
public:
    // Targets: 0 the console trace, 1 the log trace; others count as 0.
    enum
    {
        kConsoleTarget = 0,
        kLogTarget = 1,
        kTargetCount = 2
    };

    // No name, no path, line 0.
    DCBlockDebug();
    // The name and source path are not copied: string literals (__func__, __FILE__) are meant.
    DCBlockDebug(const char* name, const char* sourcePath, int line);
    // Prints the closing lines of the targets whose opening was printed, then leaves the chain.
    ~DCBlockDebug() override;

    void Focus_In() override;
    void Focus_Out() override;
    virtual bool GetBlockPrinted(unsigned target);
    virtual void PrintBlockOpen(unsigned target);
    virtual void PrintFileNameToStdOut();
    virtual void PrintSelf(const char* text, unsigned target);
    virtual void PrintSelf(const char* text, unsigned long length, unsigned target);
    virtual void PrintSelf(const ZCFixedString<255>& text, unsigned target);
    virtual void PrintBlockClose(unsigned target);
    virtual void SetBlockPrinted(unsigned target, bool printed);

    // The text a caller composes a message in; it starts with depth + 1 tabs.
    ZCFixedString<255>& GetOutputStream() { return m_Output; }
    // Prints the block's opening and the output text, then cuts the text back to its indentation.
    ZCFixedString<255>& Print(unsigned target);
    // Prints the opening and the text, then appends the indentation to the output text.
    void PrintLongString(const char* text, unsigned target);
    // The description: made once from depth, name, line and the absolute source path.
    const ZCFixedString<511>& GetBlockDescription();
    DCBlockDebug* GetPreviouseBlock() const { return m_pPreviousBlock; }
    const char* GetBlockName() const { return m_BlockName; }

protected:
    static unsigned Target(unsigned target) { return target < kTargetCount ? target : 0; }
    // The root when it is a block other than this one.
    DCBlockDebug* OtherRoot();
    // Depth + 1 tabs.
    void Indent(ZCFixedStringBase& text, int tabs) const;

    DCBlockDebug* m_pPreviousBlock;
    ZCFixedString<511> m_Description;
    ZCFixedString<255> m_Output;
    double m_StartMilliseconds;
    const char* m_SourcePath;
    const char* m_BlockName;
    int m_Line;
    bool m_Printed[kTargetCount];
};

} // namespace zxZefraV9_7
