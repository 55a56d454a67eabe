// ShellLV2Failures: "lv2-failed" (URI, reason records) and "lv2-trying" (one URI) in the folder.
#include "peers/shell/lv2/ShellLV2Failures.h"

#include "peers/shell/lv2/ShellLV2Fields.h"

#include <cstdio>

namespace
{
constexpr const char* kList = "/lv2-failed";
constexpr const char* kTrying = "/lv2-trying";
} // namespace

ShellLV2Failures::ShellLV2Failures(std::string folder) : m_Folder(std::move(folder))
{
    if (m_Folder.empty())
        return;
    std::string text;
    if (ShellLV2Fields::ReadFile(m_Folder + kList, text))
        Read(text);
    if (ShellLV2Fields::ReadFile(m_Folder + kTrying, text))
    {
        for (const auto& record : ShellLV2Fields::Records(text))
            if (record.size() == 1 && !record[0].empty())
            {
                std::fprintf(stderr, "LV2 plug-in %s crashed the last run while it was made: it is skipped\n",
                             record[0].c_str());
                m_Reasons[record[0]] = kCrashed;
            }
        Save();
        std::remove((m_Folder + kTrying).c_str());
    }
}

void ShellLV2Failures::Read(const std::string& text)
{
    for (const auto& record : ShellLV2Fields::Records(text))
        if (record.size() == 2 && !record[0].empty() && !record[1].empty())
            m_Reasons[record[0]] = record[1];
}

std::string ShellLV2Failures::Reason(const std::string& uri) const
{
    auto it = m_Reasons.find(uri);
    return it == m_Reasons.end() ? std::string() : it->second;
}

void ShellLV2Failures::Add(const std::string& uri, const std::string& reason)
{
    m_Reasons[uri] = reason;
    Save();
}

void ShellLV2Failures::Forget()
{
    m_Reasons.clear();
    if (!m_Folder.empty())
        std::remove((m_Folder + kList).c_str());
}

void ShellLV2Failures::MarkTrying(const std::string& uri)
{
    if (m_Folder.empty() || !ShellLV2Fields::MakeFolders(m_Folder))
        return;
    ShellLV2Fields::WriteFile(m_Folder + kTrying, ShellLV2Fields::Line({uri}));
}

void ShellLV2Failures::ClearTrying()
{
    if (!m_Folder.empty())
        std::remove((m_Folder + kTrying).c_str());
}

void ShellLV2Failures::Save() const
{
    if (m_Folder.empty() || !ShellLV2Fields::MakeFolders(m_Folder))
        return;
    std::string text;
    for (const auto& [uri, reason] : m_Reasons)
        text += ShellLV2Fields::Line({uri, reason});
    ShellLV2Fields::WriteFile(m_Folder + kList, text);
}
