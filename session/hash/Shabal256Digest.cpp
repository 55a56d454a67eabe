// The session store's digest of preset texts: Shabal-256 of the text's bytes.
#include "session/hash/Shabal256Digest.h"

#include "session/hash/sha3_shabal.h"

namespace tq_session
{

Shabal256Digest shabal256_digest(const void* data, std::size_t size)
{
    Shabal256Digest digest{};
    sha3::hashState state;
    sha3::Init(&state, 256);
    // Fed through Update in pieces so that no length is ever cut to 32 bits.
    const sha3::BitSequence* p = static_cast<const sha3::BitSequence*>(data);
    const std::size_t piece = std::size_t(1) << 28;
    while (size > 0)
    {
        const std::size_t n = size < piece ? size : piece;
        sha3::Update(&state, p, static_cast<sha3::DataLength>(n) * 8);
        p += n;
        size -= n;
    }
    sha3::Final(&state, digest.data());
    return digest;
}

Shabal256Digest shabal256_digest(std::string const& text)
{
    return shabal256_digest(text.data(), text.size());
}

} // namespace tq_session
