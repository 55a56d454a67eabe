// The Cocoa stand-in's process activities: kept records, nothing for the system to act on.
#include <Cocoa/Cocoa.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

const double NSAppKitVersionNumber = 2299.0;

namespace
{
std::mutex gActivitiesLock;
std::vector<std::unique_ptr<NSActivity>>& Activities()
{
    // Kept for the life of the process and never destroyed, so an activity taken by a static
    // object's constructor outlives every destructor that may end it.
    static auto* activities = new std::vector<std::unique_ptr<NSActivity>>();
    return *activities;
}
} // namespace

NSActivity::NSActivity(NSActivityOptions options, const char* reason) : m_options(options), m_reason()
{
    if (reason)
        std::strncpy(m_reason, reason, sizeof m_reason - 1);
}

NSProcessInfo* NSProcessInfo::processInfo()
{
    static NSProcessInfo info;
    return &info;
}

NSActivity* NSProcessInfo::beginActivityWithOptions(NSActivityOptions options, const char* reason)
{
    std::lock_guard<std::mutex> lock(gActivitiesLock);
    Activities().push_back(std::make_unique<NSActivity>(options, reason));
    return Activities().back().get();
}

void NSProcessInfo::endActivity(NSActivity* activity)
{
    std::lock_guard<std::mutex> lock(gActivitiesLock);
    auto& list = Activities();
    list.erase(
        std::remove_if(list.begin(), list.end(), [activity](const auto& a) { return a.get() == activity; }),
        list.end());
}

unsigned NSProcessInfo::activityCount() const
{
    std::lock_guard<std::mutex> lock(gActivitiesLock);
    return static_cast<unsigned>(Activities().size());
}
