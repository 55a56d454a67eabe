// Shabal behind the SHA-3 candidate programming interface: a caller-owned state record and the
// functions Init, Update, Final and Hash for digests of 224, 256, 384 and 512 bits.
#pragma once

#include "session/hash/sph_shabal.h"

namespace sha3
{

typedef unsigned char BitSequence;
typedef unsigned long long DataLength; // lengths are given in bits

// Results of the four functions.
enum
{
    SUCCESS = 0,
    FAIL = 1,
    BAD_HASHBITLEN = 2
};

struct hashState
{
    sph_shabal_context sc;  // the running computation
    int hashbitlen;         // digest size in bits, set by Init
    BitSequence output[64]; // receives the digest
    int computed;           // 1 once the digest is in output
};

// Starts the state for 224, 256, 384 or 512 bits; any other size answers BAD_HASHBITLEN and leaves
// the state as it was.
int Init(hashState* state, int hashbitlen);

// Adds databitlen bits of data. Whole bytes are added; when databitlen is not a multiple of 8 the
// remaining bits are the most significant bits of the byte after them and the digest is finished
// at once. Answers FAIL once the digest has been computed.
int Update(hashState* state, const BitSequence* data, DataLength databitlen);

// Finishes the digest unless it is already computed and copies hashbitlen / 8 bytes to hashval.
int Final(hashState* state, BitSequence* hashval);

// Init, Update and Final on a state of its own; answers the first result that is not SUCCESS.
int Hash(int hashbitlen, const BitSequence* data, DataLength databitlen, BitSequence* hashval);

} // namespace sha3
