// The LV2 plug-ins that must not run again: one that crashed the program while it was first made
// (found by the "trying" mark written before its first instantiation and cleared after its
// activation and pre-roll) and one whose library would not load; and the plug-ins whose own window
// must not open again, having crashed the program while it was first made (the same mark, around
// the window's first making), though the plug-in itself still runs. Kept in the user's data folder;
// Rescan forgets them on the user's word.
#pragma once

#include <map>
#include <string>

class ShellLV2Failures
{
public:
    static constexpr const char* kCrashed = "crashed Trelliq on loading";

    // folder: where the list and the mark live; empty keeps everything in memory only. A mark left
    // by an earlier run puts its plug-in on the list (and says so on stderr).
    explicit ShellLV2Failures(std::string folder);

    // The reason a plug-in is on the list; empty when it is not.
    std::string Reason(const std::string& uri) const;
    void Add(const std::string& uri, const std::string& reason);
    // The plug-ins on the list with their reasons, by URI.
    const std::map<std::string, std::string>& Listed() const { return m_Reasons; }
    // The reason a plug-in's own window is on the list; empty when it is not.
    std::string WindowReason(const std::string& uri) const;
    // The plug-ins whose windows are on the list, with the reasons, by URI.
    const std::map<std::string, std::string>& ListedWindows() const { return m_WindowReasons; }
    // Forgets the list, plug-ins and windows.
    void Forget();

    // The mark around a plug-in's first instantiation in this process, or around the first making of
    // its own window.
    void MarkTrying(const std::string& uri);
    void MarkTryingWindow(const std::string& uri);
    void ClearTrying();

    // The list's text into the list (records of a URI and a reason).
    void Read(const std::string& text);

private:
    void Save() const;
    std::string m_Folder;
    std::map<std::string, std::string> m_Reasons;
    std::map<std::string, std::string> m_WindowReasons;
};
