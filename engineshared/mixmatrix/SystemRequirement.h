// MixMatrix::SystemRequirement: the whole shared audio buffer's needs, the sum of up to two
// applications that follow one another inside each region.
#pragma once

#include "engineshared/mixmatrix/AppRequirement.h"

#include <vector>

namespace MixMatrix
{

class SystemRequirement : public BaseRequirement
{
public:
    SystemRequirement();
    explicit SystemRequirement(const AppRequirement& app);
    SystemRequirement(const AppRequirement& first, const AppRequirement& second);

    // False when two applications are present already.
    bool append_app(const AppRequirement& app);

    void clear() override;
    bool is_valid_location(const Location& location) const override;
    // The region limits hold, there is at least one application and every application is valid.
    bool test_is_valid() const override;
    static bool test_is_valid(const std::vector<AppRequirement>& apps);

    unsigned get_app_count() const { return static_cast<unsigned>(apps.size()); }
    const AppRequirement& get_app(unsigned index) const { return apps.at(index); }
    const std::vector<AppRequirement>& get_apps() const { return apps; }

    bool operator==(const SystemRequirement& other) const { return apps == other.apps; }
    bool operator!=(const SystemRequirement& other) const { return !(*this == other); }

protected:
    std::vector<AppRequirement> apps;
};

} // namespace MixMatrix
