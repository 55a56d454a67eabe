// ZPAPIInfo: one entry of the session's list of DSP process APIs.
#pragma once

#include <string>

namespace tq_session
{

// A plain value record filled in one go: declaring the constructor removes the default one, so
// m_selected, which has no initialiser of its own, cannot be left unset.
struct ZPAPIInfo
{
    ZPAPIInfo(const std::string& path, const std::string& description, const std::string& version,
              const std::string& plugins_folder_path, bool selected, const std::string& vendor_name)
        : m_path(path), m_description(description), m_version(version),
          m_plugins_folder_path(plugins_folder_path), m_selected(selected), m_vendor_name(vendor_name)
    {
    }

    std::string m_path;
    std::string m_description;
    std::string m_version;
    std::string m_plugins_folder_path;
    bool m_selected;
    std::string m_vendor_name;

    // The selected flag takes part, so two entries for the same API compare unequal once only one
    // of them is selected.
    bool operator==(const ZPAPIInfo& o) const
    {
        return m_path == o.m_path && m_description == o.m_description && m_version == o.m_version &&
               m_plugins_folder_path == o.m_plugins_folder_path && m_selected == o.m_selected &&
               m_vendor_name == o.m_vendor_name;
    }
};

} // namespace tq_session
