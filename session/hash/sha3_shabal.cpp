// Shabal behind the SHA-3 candidate programming interface.
#include "session/hash/sha3_shabal.h"

#include <cstring>

namespace sha3
{

namespace
{

// The sizes Init accepts. Update and Final ask this first because the two switches below do
// nothing for another size, and without the test such a state would still be answered with
// SUCCESS.
bool supported(int hashbitlen)
{
    return hashbitlen == 224 || hashbitlen == 256 || hashbitlen == 384 || hashbitlen == 512;
}

// Runs the close entry of the state's size once: ub's n top bits end the message (n may be 0).
void compute_output(hashState* state, unsigned ub, unsigned n)
{
    // Closing restarts the sph context, so a second close would replace output with the digest of
    // an empty message. The flag turns Final's call into a no-op after Update has closed on a
    // partial byte, and lets Final be repeated.
    if (state->computed)
        return;
    switch (state->hashbitlen)
    {
    case 224:
        sph_shabal224_addbits_and_close(&state->sc, ub, n, state->output);
        break;
    case 256:
        sph_shabal256_addbits_and_close(&state->sc, ub, n, state->output);
        break;
    case 384:
        sph_shabal384_addbits_and_close(&state->sc, ub, n, state->output);
        break;
    case 512:
        sph_shabal512_addbits_and_close(&state->sc, ub, n, state->output);
        break;
    default:
        return;
    }
    state->computed = 1;
}

void add_bytes(hashState* state, const BitSequence* data, std::size_t len)
{
    switch (state->hashbitlen)
    {
    case 224:
        sph_shabal224(&state->sc, data, len);
        break;
    case 256:
        sph_shabal256(&state->sc, data, len);
        break;
    case 384:
        sph_shabal384(&state->sc, data, len);
        break;
    case 512:
        sph_shabal512(&state->sc, data, len);
        break;
    default:
        break;
    }
}

} // namespace

int Init(hashState* state, int hashbitlen)
{
    if (state == nullptr)
        return FAIL;
    switch (hashbitlen)
    {
    case 224:
        sph_shabal224_init(&state->sc);
        break;
    case 256:
        sph_shabal256_init(&state->sc);
        break;
    case 384:
        sph_shabal384_init(&state->sc);
        break;
    case 512:
        sph_shabal512_init(&state->sc);
        break;
    default:
        return BAD_HASHBITLEN;
    }
    state->hashbitlen = hashbitlen;
    state->computed = 0;
    return SUCCESS;
}

int Update(hashState* state, const BitSequence* data, DataLength databitlen)
{
    if (state == nullptr || state->computed || !supported(state->hashbitlen))
        return FAIL;
    // Tested before the null check, so an empty message may come with a null pointer.
    if (databitlen == 0)
        return SUCCESS;
    if (data == nullptr)
        return FAIL;
    // Every whole byte is added, however long the data: a byte count cut to 32 bits would give a
    // wrong digest for inputs of 4 GiB and more without saying so.
    const DataLength whole = databitlen >> 3;
    add_bytes(state, data, static_cast<std::size_t>(whole));
    // For 12 bits, whole is 1 and extra is 4: data[0] is added as a byte, and the top four bits of
    // data[1] end the message.
    const unsigned extra = static_cast<unsigned>(databitlen & 7);
    if (extra != 0)
        compute_output(state, data[whole], extra);
    return SUCCESS;
}

int Final(hashState* state, BitSequence* hashval)
{
    if (state == nullptr || hashval == nullptr || !supported(state->hashbitlen))
        return FAIL;
    compute_output(state, 0, 0);
    // The close entry wrote hashbitlen / 8 bytes at the start of output, for example 28 for 224
    // bits, so hashval needs room for just that many.
    std::memcpy(hashval, state->output, static_cast<std::size_t>(state->hashbitlen / 8));
    return SUCCESS;
}

int Hash(int hashbitlen, const BitSequence* data, DataLength databitlen, BitSequence* hashval)
{
    hashState state;
    int r = Init(&state, hashbitlen);
    if (r != SUCCESS)
        return r;
    // With a partial last byte this call already finishes the digest and Final only copies it.
    r = Update(&state, data, databitlen);
    if (r != SUCCESS)
        return r;
    return Final(&state, hashval);
}

} // namespace sha3
