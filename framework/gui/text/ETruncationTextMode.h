// How a text too wide for its place is cut.
#pragma once

namespace zxOGL
{
namespace Draw
{

enum ETruncationTextMode
{
    eDontTruncText = 0,     // "DontTruncText"
    eTruncTextToMiddle = 1, // "TruncTextToMiddle"
    eTruncTextToEnd = 2,    // "TruncTextToEnd"
    eTruncShortenText = 3   // "TruncShortenText"
};

} // namespace Draw
} // namespace zxOGL
