// MixMatrix::AppRequirement: the channels one application of the shared audio buffer needs.
#pragma once

#include "engineshared/mixmatrix/BaseRequirement.h"

#include <iosfwd>

namespace MixMatrix
{

class AppRequirement : public BaseRequirement
{
public:
    AppRequirement() = default;
    AppRequirement(unsigned internal, unsigned input, unsigned output, unsigned dummyInput,
                   unsigned dummyOutput)
        : BaseRequirement(internal, input, output, dummyInput, dummyOutput)
    {
    }

    // The counts, one per line, each line after the prefix.
    void streamout(std::ostream& stream, const char* prefix) const;

    bool operator==(const AppRequirement& other) const { return is_equal(other); }
    bool operator!=(const AppRequirement& other) const { return !is_equal(other); }
};

} // namespace MixMatrix
