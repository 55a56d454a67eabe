// The handler interface's dispatch table.
#include "remote/rpc/I_ZCRPCHandler.h"

// Turns the interface's method list into one static array of thunks, in which a method's id is its
// index.
I_ZCRPCHandler::~I_ZCRPCHandler() {}

const I_ZCRPCHandler::Thunk* I_ZCRPCHandler::RcfDispatchTable()
{
    static const Thunk table[] = {TQ_ZCRPC_HANDLER_METHODS(RCF_TQ_DISPATCH_ENTRY)};
    static_assert(sizeof(table) / sizeof(table[0]) == RcfMethodCount, "one thunk per method");
    return table;
}
