// The session store's digest of preset texts: Shabal-256, always exactly 32 raw bytes. The bytes
// may contain zeros, so the digest is a fixed array and never a NUL-terminated text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tq_session
{

typedef std::array<std::uint8_t, 32> Shabal256Digest;

Shabal256Digest shabal256_digest(const void* data, std::size_t size);
Shabal256Digest shabal256_digest(std::string const& text);

} // namespace tq_session
