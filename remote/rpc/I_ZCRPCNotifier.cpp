// The notifier interface's dispatch table (for peers written against it).
#include "remote/rpc/I_ZCRPCNotifier.h"

I_ZCRPCNotifier::~I_ZCRPCNotifier() {}

const I_ZCRPCNotifier::Thunk* I_ZCRPCNotifier::RcfDispatchTable()
{
    static const Thunk table[] = {TQ_ZCRPC_NOTIFIER_METHODS(RCF_TQ_DISPATCH_ENTRY)};
    static_assert(sizeof(table) / sizeof(table[0]) == RcfMethodCount, "one thunk per method");
    return table;
}
