/*
 * Keeps five channel counts together with two values derived from them, the validity flag and the
 * total. The counts are public fields, so after writing one directly, call update_is_valid before
 * relying on is_valid, get_total or is_valid_location.
 */
#include "engineshared/mixmatrix/BaseRequirement.h"

namespace MixMatrix
{

BaseRequirement::BaseRequirement()
{
    // Calls the non-virtual check, because a virtual call made in a constructor does not reach a
    // derived class's override.
    valid = base_test_is_valid();
    total = sum_counts();
}

BaseRequirement::BaseRequirement(unsigned internal, unsigned input, unsigned output, unsigned dummyInput,
                                 unsigned dummyOutput)
    : internal_channels_count(internal), input_channels_count(input), output_channels_count(output),
      dummy_input_channels_count(dummyInput), dummy_output_channels_count(dummyOutput)
{
    valid = base_test_is_valid();
    total = sum_counts();
}

void BaseRequirement::clear()
{
    internal_channels_count = input_channels_count = output_channels_count = 0;
    dummy_input_channels_count = dummy_output_channels_count = 0;
    update_is_valid();
}

bool BaseRequirement::is_valid_location(const Location& location) const
{
    // The limit is this requirement's own count, not the region's size: with 2 device inputs,
    // channels 0 and 1 pass and 2 fails. The location's app is not looked at here.
    return valid && location.valid && location.channel < get_channels_count(location.type);
}

bool BaseRequirement::test_is_valid() const
{
    return base_test_is_valid();
}

bool BaseRequirement::base_test_is_valid() const
{
    return internal_channels_count <= get_max_channels(eInternal) &&
           input_channels_count <= get_max_channels(eDeviceInput) &&
           output_channels_count <= get_max_channels(eDeviceOutput) &&
           dummy_input_channels_count <= get_max_channels(eDummyInput) &&
           dummy_output_channels_count <= get_max_channels(eDummyOutput);
}

void BaseRequirement::update_is_valid()
{
    valid = test_is_valid();
    total = sum_counts();
}

unsigned BaseRequirement::sum_counts() const
{
    // Counts within their limits add up to at most 3072 + 4 * 256 = 4096, which is
    // kChannelSlotCount.
    return internal_channels_count + input_channels_count + output_channels_count +
           dummy_input_channels_count + dummy_output_channels_count;
}

unsigned BaseRequirement::get_channels_count(unsigned type) const
{
    switch (type)
    {
    case eDeviceInput:
        return input_channels_count;
    case eDummyInput:
        return dummy_input_channels_count;
    case eInternal:
        return internal_channels_count;
    case eDummyOutput:
        return dummy_output_channels_count;
    case eDeviceOutput:
        return output_channels_count;
    default:
        // With a count of 0 no channel number is below it, so is_valid_location rejects an unknown
        // type.
        return 0;
    }
}

bool BaseRequirement::is_equal(const BaseRequirement& other) const
{
    return internal_channels_count == other.internal_channels_count &&
           input_channels_count == other.input_channels_count &&
           output_channels_count == other.output_channels_count &&
           dummy_input_channels_count == other.dummy_input_channels_count &&
           dummy_output_channels_count == other.dummy_output_channels_count;
}

} // namespace MixMatrix
