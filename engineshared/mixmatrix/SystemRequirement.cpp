/*
 * Sums the five channel counts of the applications into the inherited totals and keeps each
 * application in a list. The totals and the list describe the same set, so both change together in
 * append_app and clear. A location is checked by the application it indexes, once the whole is
 * valid.
 */
#include "engineshared/mixmatrix/SystemRequirement.h"

namespace MixMatrix
{

SystemRequirement::SystemRequirement()
{
    SystemRequirement::update_is_valid();
}

SystemRequirement::SystemRequirement(const AppRequirement& app)
{
    append_app(app);
    SystemRequirement::update_is_valid();
}

SystemRequirement::SystemRequirement(const AppRequirement& first, const AppRequirement& second)
{
    append_app(first);
    append_app(second);
    SystemRequirement::update_is_valid();
}

bool SystemRequirement::append_app(const AppRequirement& app)
{
    // Tested before any count is touched, so a refused application leaves totals and list as they
    // were.
    if (apps.size() >= kMaxApplications)
        return false;
    internal_channels_count += app.internal_channels_count;
    input_channels_count += app.input_channels_count;
    output_channels_count += app.output_channels_count;
    dummy_input_channels_count += app.dummy_input_channels_count;
    dummy_output_channels_count += app.dummy_output_channels_count;
    apps.push_back(app);
    update_is_valid();
    return true;
}

void SystemRequirement::clear()
{
    apps.clear();
    BaseRequirement::clear();
}

bool SystemRequirement::is_valid_location(const Location& location) const
{
    // The bound comes before the indexing: with one application, app 1 fails here.
    return valid && location.valid && location.app < apps.size() &&
           apps[location.app].is_valid_location(location);
}

bool SystemRequirement::test_is_valid() const
{
    return base_test_is_valid() && test_is_valid(apps);
}

bool SystemRequirement::test_is_valid(const std::vector<AppRequirement>& list)
{
    // The loop alone would accept an empty list.
    if (list.empty())
        return false;
    for (const AppRequirement& app : list)
        if (!app.test_is_valid())
            return false;
    return true;
}

} // namespace MixMatrix
