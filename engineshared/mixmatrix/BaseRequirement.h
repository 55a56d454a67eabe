// MixMatrix::BaseRequirement: the channel counts one user of the shared audio buffer needs, per type.
#pragma once

#include "engineshared/mixmatrix/MixMatrixLocation.h"

namespace MixMatrix
{

class BaseRequirement
{
public:
    BaseRequirement();
    BaseRequirement(unsigned internal, unsigned input, unsigned output, unsigned dummyInput,
                    unsigned dummyOutput);
    virtual ~BaseRequirement() = default;

    virtual void clear();
    virtual bool is_valid_location(const Location& location) const;
    // Internal at most 3072, every other count at most 256.
    virtual bool test_is_valid() const;
    // Stores test_is_valid and the total.
    virtual void update_is_valid();

    unsigned get_channels_count(unsigned type) const;
    bool is_equal(const BaseRequirement& other) const;
    bool is_valid() const { return valid; }
    unsigned get_total() const { return total; }

    unsigned internal_channels_count = 0;
    unsigned input_channels_count = 0;
    unsigned output_channels_count = 0;
    unsigned dummy_input_channels_count = 0;
    unsigned dummy_output_channels_count = 0;

protected:
    bool base_test_is_valid() const;
    unsigned sum_counts() const;

    bool valid = false;
    unsigned total = 0;
};

} // namespace MixMatrix
