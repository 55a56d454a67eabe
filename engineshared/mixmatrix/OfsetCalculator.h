// MixMatrix::OfsetCalculator: a system requirement with its channel layout, turning a location (and a
// delay) into a channel slot or a descriptor index.
#pragma once

#include "engineshared/mixmatrix/ChannelOfsetCalculator.h"

namespace MixMatrix
{

// Rows of 8 samples in one copy of the descriptor table, times the slots: one copy's descriptors.
inline constexpr int kDescriptorHalfSize = 512 * int(kChannelSlotCount);

class OfsetCalculator : public SystemRequirement
{
public:
    OfsetCalculator() = default;

    // Takes the system's counts and applications and lays them out; returns whether it is valid.
    bool set(const SystemRequirement& system);
    bool is_valid() const { return calculator_valid; }
    bool test_is_valid() const override { return calculator_valid; }
    const SystemRequirement& get_equirement() const { return *this; }
    void clear() override;
    bool is_valid_location(const Location& location) const override;

    // The channel slot, unchecked.
    int get_offset(const Location& location) const { return channels.get_channel_index(location); }
    // False when the calculator or the location is not valid.
    bool get_offset(const Location& location, int& out) const;
    // The descriptor index offset of the same channel delay samples earlier (delay 0: the slot);
    // false unless the location is valid and the delay is a power of two from 8 to 2048. The
    // memory manager keeps no history for internal channels: there the offset names the block
    // itself.
    bool get_offset(const Location& location, unsigned delay, int& out) const;
    // The index offset that goes delay samples back from any current descriptor index; false for 0,
    // a delay that is not a multiple of 8, or one above 4095.
    static bool get_delay_offset_from_current_index(unsigned delay, int& out);
    static unsigned get_max_delay_samples() { return 4096; }

private:
    static int RowsBack(unsigned delay);

    bool calculator_valid = false;
    Imp::ChannelOfsetCalculator channels;
};

} // namespace MixMatrix
