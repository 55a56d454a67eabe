// Tree filters: moving sub-elements by a predicate to another element, keeping only the matching
// ones, and pruning a whole tree.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/filter/simple_stl.h"

#include <iterator>

namespace zxZefraV9_7
{
namespace XML
{

// Moves every direct sub-element of from that matches to the end of to's sub-elements, in order; the
// others stay in from in their order. Ownership moves with the element. Answers the number moved.
template <typename Pred> size_t FilterSubElements(CXMLElement& from, CXMLElement& to, Pred pred)
{
    ElementVec& source = from.GetSubElements();
    ElementVec& target = to.GetSubElements();
    const size_t before = target.size();
    ElementVec::iterator keptEnd =
        simple_stl::move_if(source.begin(), source.end(), std::back_inserter(target),
                            [&pred](const CXMLElement* element) { return element && pred(element); });
    source.erase(keptEnd, source.end());
    return target.size() - before;
}

// Keeps the direct sub-elements that satisfy the predicate, in their order, and deletes the others.
// Answers the number kept.
template <typename Pred> size_t FilterSubElements(CXMLElement& element, Pred pred)
{
    ElementVec& subs = element.GetSubElements();
    ElementVec::iterator kept = subs.begin();
    for (ElementVec::iterator it = subs.begin(); it != subs.end(); ++it)
    {
        if (*it && pred(*it))
            *kept++ = *it;
        else
            delete *it;
    }
    subs.erase(kept, subs.end());
    return subs.size();
}

// FilterSubElements on the element, then on each kept sub-element and so on down the tree; answers
// the sum of the kept counts.
template <typename Pred> size_t FilterTree(CXMLElement& element, Pred pred)
{
    size_t count = FilterSubElements(element, pred);
    for (CXMLElement* sub : element.GetSubElements())
        count += FilterTree(*sub, pred);
    return count;
}

// The same on element pointers; a null element gives 0.
template <typename Pred> size_t FilterSubElements(CXMLElement* from, CXMLElement* to, Pred pred)
{
    return from && to ? FilterSubElements(*from, *to, pred) : 0;
}
template <typename Pred> size_t FilterSubElements(CXMLElement* element, Pred pred)
{
    return element ? FilterSubElements(*element, pred) : 0;
}
template <typename Pred> size_t FilterTree(CXMLElement* element, Pred pred)
{
    return element ? FilterTree(*element, pred) : 0;
}

} // namespace XML
} // namespace zxZefraV9_7
