// DCStackCrawl: one link of a thread's chain of nested trace scopes. Constructing a crawl pushes it on
// the calling thread's chain, destroying it pops it; the chain's root for the whole process is a file
// block, guarded by a spinning lock word.
#pragma once

#include "foundation/threads/ZCThreadSpecificGlobalData.h"

namespace zxZefraV9_7
{

class DCStackCrawl
{
public:
    // No previous crawl, depth 0, then Focus_In.
    DCStackCrawl();
    // Sets the thread's chain back to the previous crawl.
    virtual ~DCStackCrawl();
    DCStackCrawl(const DCStackCrawl&) = delete;
    DCStackCrawl& operator=(const DCStackCrawl&) = delete;

    // previous = the thread's current crawl, depth = its depth + 1 (0 without one); this crawl becomes
    // the thread's current one.
    virtual void Focus_In();
    // The thread's current crawl becomes the previous one; previous null, depth 0.
    virtual void Focus_Out();

    DCStackCrawl* GetPreviousCrawl() const { return m_pPreviouseStack; }
    int GetDepth() const { return m_Depth; }

    // The process-wide root of every chain (a file block), and the lock word that guards it.
    static DCStackCrawl* global_StackCrawler;
    static int volatile global_ChangingStackCrawler;

protected:
    zxThread::ZCThreadSpecificGlobalData m_ThreadSlot;
    DCStackCrawl* m_pPreviouseStack;
    int m_Depth;
};

} // namespace zxZefraV9_7
