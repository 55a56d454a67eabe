// DCProxyServerBlock: printing for a client through a callback record.
#include "foundation/trace/DCProxyServerBlock.h"

namespace zxZefraV9_7
{

// Lends this thread's trace chain to a client that knows only a slot holding a function and a
// context. The client calls the static callback, which turns the context back into the block and
// prints through it. The block must stay alive while the client can use the record.
DCProxyServerBlock::DCProxyServerBlock(SProxyRecord** slot, bool enable)
    : m_Record{&DCProxyServerBlock::BkgConsoleProxyCalback, this}, m_Slot(slot)
{
    if (m_Slot != nullptr)
        *m_Slot = enable ? &m_Record : nullptr;
}

DCProxyServerBlock::~DCProxyServerBlock()
{
    // The record lies inside this block, so the slot must not point to it any longer.
    if (m_Slot != nullptr)
        *m_Slot = nullptr;
}

void DCProxyServerBlock::PrintMessageFromProxyClient(const char* description, const char* message,
                                                     unsigned target)
{
    // The description has to be in place before Print, which writes the opening once per target.
    if (!GetBlockPrinted(target))
        m_Description = description != nullptr ? description : "";
    m_Output << (message != nullptr ? message : "") << "\n";
    Print(target);
}

void DCProxyServerBlock::BkgConsoleProxyCalback(void* context, const char* description, const char* message,
                                                unsigned target)
{
    if (context == nullptr || message == nullptr || *message == '\0')
        return;
    static_cast<DCProxyServerBlock*>(context)->PrintMessageFromProxyClient(description, message, target);
}

} // namespace zxZefraV9_7
