// simple_stl::move_if: splits a range of pointers in one pass: the matching ones go to an output,
// the others close up at the front of the range. Both keep their order; nothing is copied or freed.
#pragma once

namespace simple_stl
{

// Answers the end of the kept (non-matching) part of [first, last).
template <typename It, typename Out, typename Pred> It move_if(It first, It last, Out out, Pred pred)
{
    It kept = first;
    for (; first != last; ++first)
    {
        if (pred(*first))
            *out++ = *first;
        else
            *kept++ = *first;
    }
    return kept;
}

} // namespace simple_stl
