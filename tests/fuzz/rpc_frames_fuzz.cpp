// Frames from an RPC peer: the input is what a peer sends (frames: length prefix and body). The
// server gathers it as it would from a socket, once whole and once in pieces of a size the first
// byte gives, and the replies must not depend on how the bytes arrived; each frame's body is answered
// by the server's dispatch into a handler that runs the batch conversions of the engine's link, and
// the first body is read as every notifier method's arguments and as a reply. Nothing may read or
// write past a record, and a count past the frame must fail before it allocates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <RCF/RCF.hpp>

#include "remote/rpc/I_ZCRPCHandler.h"
#include "remote/rpc/I_ZCRPCNotifier.h"
#include "remote/rpc/ZURPCRecordConversion.h"

namespace
{

class FuzzHandler : public I_ZCRPCHandler
{
public:
#define TQ_FUZZ_CALL(name, params, args)                                                                     \
    void name params override                                                                                \
    {                                                                                                        \
        Check(Id_##name, RCF::EncodeArgs args);                                                              \
    }
    TQ_ZCRPC_HANDLER_METHODS(TQ_FUZZ_CALL)
#undef TQ_FUZZ_CALL

private:
    // The batch methods convert into the engine's records, as the link does.
    void Check(int id, const std::string& arguments)
    {
        if (id != Id_StoreSnapshotAs && id != Id_SetSnapshotName && id != Id_SetRackName)
            return;
        SF::IStream in(arguments);
        long long requestId = 0;
        SF::Read(in, requestId);
        if (in.ReadU8() == 0)
            return;
        if (id == Id_SetRackName)
        {
            RACKS_BATCH_INFO batch;
            Read(in, batch);
            ZCTQ_RACKS_BATCH_INFO record;
            ZURPCRecordConversion::FillRacksBatch(&batch, record);
            if (record.count < 0 || record.count > 32 || record.names[31][63] != '\0')
                std::abort();
            return;
        }
        SNAPSHOTS_BATCH_INFO batch;
        Read(in, batch);
        std::unique_ptr<ZCTQ_SNAPSHOTS_BATCH_INFO> record(new ZCTQ_SNAPSHOTS_BATCH_INFO);
        ZURPCRecordConversion::FillSnapshotsBatch(&batch, *record);
        if (record->count < 0 || record->count > 1000 ||
            static_cast<size_t>(record->count) > batch.names.size())
            std::abort();
    }
};

class FuzzNotifier : public I_ZCRPCNotifier
{
public:
#define TQ_FUZZ_CALL(name, params, args)                                                                     \
    void name params override                                                                                \
    {                                                                                                        \
        (void)RCF::EncodeArgs args;                                                                          \
    }
    TQ_ZCRPC_NOTIFIER_METHODS(TQ_FUZZ_CALL)
#undef TQ_FUZZ_CALL
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzHandler handler;
    static RCF::RcfServer* server = []
    {
        auto* s = new RCF::RcfServer(RCF::UnixLocalEndpoint("/nonexistent/fuzz.sock"));
        s->bind<I_ZCRPCHandler>(handler);
        return s;
    }();
    if (size < 4)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool closed = false;
    const std::vector<std::string> whole = server->serveStream({bytes}, closed);
    const size_t piece = data[0] % 7 + 1;
    std::vector<std::string> pieces;
    for (size_t at = 0; at < size; at += piece)
        pieces.push_back(bytes.substr(at, piece));
    bool closedInPieces = false;
    if (server->serveStream(pieces, closedInPieces) != whole || closedInPieces != closed)
        std::abort();
    for (const std::string& reply : whole)
    {
        int code = 0;
        std::string text;
        if (reply.size() < 4 || !RCF::DecodeReply(reply.substr(4), code, text))
            std::abort();
    }

    const uint32_t length = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    if (length > 102400)
        return 0; // refused before the body is read
    const std::string body(reinterpret_cast<const char*>(data) + 4, std::min<size_t>(length, size - 4));
    int code = 0;
    std::string text;

    // The same bytes as the arguments of every notifier method.
    FuzzNotifier notifier;
    for (int id = 0; id < I_ZCRPCNotifier::RcfMethodCount; ++id)
    {
        try
        {
            SF::IStream in(body);
            I_ZCRPCNotifier::RcfDispatchTable()[id](notifier, in);
        }
        catch (const RCF::Exception&)
        {
        }
    }
    RCF::DecodeReply(body, code, text);
    return 0;
}
