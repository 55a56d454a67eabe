// ShellLV2Failures: "lv2-failed" (records of a URI and a reason, a plug-in's window's with a third
// field "window") and "lv2-trying" (one URI, a window's with "window" beside it) in the folder.
#include "peers/shell/lv2/ShellLV2Failures.h"

#include "peers/shell/lv2/ShellLV2Fields.h"

#include <cstdio>

namespace
{
// Remembers which plug-ins and which plug-in windows failed, so a later run can look the reason
// up. Two maps keyed by URI hold the reasons, and the list file carries them between runs. A crash
// leaves no chance to record anything, so a marker goes to disk before the risky step and is
// cleared after it; a marker found at construction becomes a crash reason. With an empty folder
// the reasons live in memory only.
constexpr const char* kList = "/lv2-failed";
constexpr const char* kTrying = "/lv2-trying";
constexpr const char* kWindow = "window";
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
                // Replaces a reason read from the list for the same URI.
                m_Reasons[record[0]] = kCrashed;
            }
            else if (record.size() == 2 && !record[0].empty() && record[1] == kWindow)
            {
                std::fprintf(
                    stderr,
                    "The window of LV2 plug-in %s crashed the last run while it was made: it does not "
                    "open\n",
                    record[0].c_str());
                m_WindowReasons[record[0]] = kCrashed;
            }
        // Saved before the marker goes: if the process ends in between, the next start finds the
        // marker again and reaches the same result.
        Save();
        std::remove((m_Folder + kTrying).c_str());
    }
}

// Records with an empty URI or reason are passed over, since Reason returns an empty string for no
// failure. For a repeated URI the last record wins.
void ShellLV2Failures::Read(const std::string& text)
{
    for (const auto& record : ShellLV2Fields::Records(text))
        if (record.size() == 2 && !record[0].empty() && !record[1].empty())
            m_Reasons[record[0]] = record[1];
        else if (record.size() == 3 && !record[0].empty() && !record[1].empty() && record[2] == kWindow)
            m_WindowReasons[record[0]] = record[1];
}

std::string ShellLV2Failures::Reason(const std::string& uri) const
{
    auto it = m_Reasons.find(uri);
    return it == m_Reasons.end() ? std::string() : it->second;
}

std::string ShellLV2Failures::WindowReason(const std::string& uri) const
{
    auto it = m_WindowReasons.find(uri);
    return it == m_WindowReasons.end() ? std::string() : it->second;
}

void ShellLV2Failures::Add(const std::string& uri, const std::string& reason)
{
    m_Reasons[uri] = reason;
    Save();
}

// Leaves the trying marker alone, so a mark still in force keeps its meaning.
void ShellLV2Failures::Forget()
{
    m_Reasons.clear();
    m_WindowReasons.clear();
    if (!m_Folder.empty())
        std::remove((m_Folder + kList).c_str());
}

// If the folder cannot be made nothing is marked, and a crash then goes unrecorded.
void ShellLV2Failures::MarkTrying(const std::string& uri)
{
    if (m_Folder.empty() || !ShellLV2Fields::MakeFolders(m_Folder))
        return;
    ShellLV2Fields::WriteFile(m_Folder + kTrying, ShellLV2Fields::Line({uri}));
}

void ShellLV2Failures::MarkTryingWindow(const std::string& uri)
{
    if (m_Folder.empty() || !ShellLV2Fields::MakeFolders(m_Folder))
        return;
    ShellLV2Fields::WriteFile(m_Folder + kTrying, ShellLV2Fields::Line({uri, kWindow}));
}

void ShellLV2Failures::ClearTrying()
{
    if (!m_Folder.empty())
        std::remove((m_Folder + kTrying).c_str());
}

// Writes both maps in full each time; the third field is what lets Read tell a window's record
// from a plug-in's.
void ShellLV2Failures::Save() const
{
    if (m_Folder.empty() || !ShellLV2Fields::MakeFolders(m_Folder))
        return;
    std::string text;
    for (const auto& [uri, reason] : m_Reasons)
        text += ShellLV2Fields::Line({uri, reason});
    for (const auto& [uri, reason] : m_WindowReasons)
        text += ShellLV2Fields::Line({uri, reason, kWindow});
    ShellLV2Fields::WriteFile(m_Folder + kList, text);
}
