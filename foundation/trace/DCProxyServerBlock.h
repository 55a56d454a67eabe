// DCProxyServerBlock: a block that lets a client elsewhere in the process print through this thread's
// chain: the client calls the callback record the block publishes in the client's slot.
#pragma once

#include "foundation/trace/DCBlockDebug.h"

namespace zxZefraV9_7
{

class DCProxyServerBlock : public DCBlockDebug
{
public:
    typedef void (*ProxyCallback)(void* context, const char* description, const char* message,
                                  unsigned target);
    struct SProxyRecord
    {
        ProxyCallback m_Function;
        void* m_Context;
    };

    // Publishes the record in *slot when enable is set (else null).
    DCProxyServerBlock(SProxyRecord** slot, bool enable);
    // Clears the slot.
    ~DCProxyServerBlock() override;

    // Before the block's opening is printed for the target, the client's description replaces the
    // block's; then the message and a line feed are printed inside the block.
    void PrintMessageFromProxyClient(const char* description, const char* message, unsigned target);
    // The client's entry: nothing for a null context or an empty message.
    static void BkgConsoleProxyCalback(void* context, const char* description, const char* message,
                                       unsigned target);

private:
    SProxyRecord m_Record;
    SProxyRecord** m_Slot;
};

} // namespace zxZefraV9_7
