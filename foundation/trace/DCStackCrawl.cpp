// DCStackCrawl: the per-thread chain of trace scopes.
#include "foundation/trace/DCStackCrawl.h"

#include <pthread.h>

#include <cstdio>

namespace zxZefraV9_7
{

namespace
{

// Keeps each thread's nested scopes as a linked list whose innermost entry sits in a
// thread-specific slot. Construction pushes and destruction pops, so scopes must end on their own
// thread in reverse order.
pthread_key_t kStackCrawlPthreadKey;
pthread_once_t sStackCrawlOnce = PTHREAD_ONCE_INIT;

void StackCrawlPthreadOnceFunc()
{
    // No destructor is given for the key, so a thread's exit does not delete the crawl left in its
    // slot.
    pthread_key_create(&kStackCrawlPthreadKey, nullptr);
}

zxThread::ZCThreadSpecificDataKey StackCrawlThreadSpecificDataKey = {&kStackCrawlPthreadKey, &sStackCrawlOnce,
                                                                     &StackCrawlPthreadOnceFunc};

} // namespace

DCStackCrawl* DCStackCrawl::global_StackCrawler = nullptr;
int volatile DCStackCrawl::global_ChangingStackCrawler = 0;

DCStackCrawl::DCStackCrawl()
    : m_ThreadSlot(&StackCrawlThreadSpecificDataKey), m_pPreviouseStack(nullptr), m_Depth(0)
{
    DCStackCrawl::Focus_In();
}

DCStackCrawl::~DCStackCrawl()
{
    DCStackCrawl::Focus_Out();
}

void DCStackCrawl::Focus_In()
{
    m_pPreviouseStack = static_cast<DCStackCrawl*>(m_ThreadSlot.GetData());
    // A second Focus_In without a Focus_Out finds this crawl in the slot; linking it to itself
    // would make a walk up the chain endless.
    if (m_pPreviouseStack == this)
    {
        std::fputs("DCStackCrawl::Focus_In(): this == m_pPreviouseStack\n", stdout);
        m_pPreviouseStack = nullptr; // a crawl is never its own predecessor
    }
    m_Depth = m_pPreviouseStack != nullptr ? m_pPreviouseStack->m_Depth + 1 : 0;
    m_ThreadSlot.SetData(this);
}

void DCStackCrawl::Focus_Out()
{
    m_ThreadSlot.SetData(m_pPreviouseStack);
    m_pPreviouseStack = nullptr;
    m_Depth = 0;
}

} // namespace zxZefraV9_7
