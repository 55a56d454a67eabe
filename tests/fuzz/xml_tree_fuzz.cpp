// The XML tree builder on arbitrary bytes: the whole buffer at once, in 1024-byte pieces with the idle
// call, and in pieces of sizes drawn from the input. A document the whole-buffer parse accepts must
// give the same tree (compared as written text) however it arrives, and what is written of it must
// read back into a tree that is written the same again.
#include "foundation/xml/parse/CXMLTreeBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zxZefraV9_7;

namespace
{

void Idle(void* value)
{
    ++*static_cast<int*>(value);
}

// Feeds the document in pieces of 1 to 64 bytes, the sizes taken in turn from the document's own bytes.
ZTErr BuildInPieces(const uint8_t* data, size_t size, std::string& text, bool& complete)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    complete = false;
    size_t at = 0;
    size_t step = 0;
    while (at < size)
    {
        size_t piece = 1 + data[step++ % size] % 64;
        if (piece > size - at)
            piece = size - at;
        ZTErr err = builder.BuildFromBuffer(data + at, piece, complete);
        if (err != eNoErr)
            return err;
        at += piece;
    }
    builder.WriteToString(text);
    return eNoErr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string whole;
    ZTErr wholeErr;
    {
        XML::CXMLElement root;
        XML::CXMLTreeBuilder builder(root);
        wholeErr = builder.BuildFromSingleBuffer(data, size);
        builder.WriteToString(whole);
    }

    {
        XML::CXMLElement root;
        XML::CXMLTreeBuilder builder(root);
        int idles = 0;
        builder.SetIdleCallBack(Idle, &idles);
        ZTErr err = builder.BuildFromSingleBufferWithIdle(data, size);
        std::string text;
        builder.WriteToString(text);
        if (wholeErr == eNoErr && (err != eNoErr || text != whole))
            std::abort();
    }

    if (wholeErr == eNoErr)
    {
        XML::CXMLElement root;
        XML::CXMLTreeBuilder builder(root);
        if (builder.BuildFromSingleBuffer(whole.data(), whole.size()) != eNoErr)
        {
            std::fprintf(stderr, "The written document does not read back:\n%s\n", whole.c_str());
            std::abort();
        }
        std::string again;
        builder.WriteToString(again);
        if (again != whole)
        {
            std::fprintf(stderr, "Written, read and written again it differs:\n%s\n---\n%s\n", whole.c_str(),
                         again.c_str());
            std::abort();
        }
    }

    if (size == 0)
        return 0;
    std::string pieces;
    bool complete = false;
    ZTErr err = BuildInPieces(data, size, pieces, complete);
    if (wholeErr == eNoErr && (err != eNoErr || !complete || pieces != whole))
        std::abort();
    return 0;
}
