// ZCShellInstallations: the process-API installations the plug-in shell offers, each a sub-folder of
// "ZPAPI" in the maker's application-data folder with an "Installation.xml" and a "Plug-Ins" folder.
#pragma once

#include <string>
#include <vector>

struct ZSShellInstallation
{
    std::string path; // the installation folder
    std::string description;
    std::string version; // four-part version text
    std::string vendor;
    std::string plugInsFolder; // path + "/Plug-Ins"
};

class ZCShellInstallations
{
public:
    // The "ZPAPI" folder below the user's application-data folder of the maker.
    static std::string DefaultRoot();
    // Every readable installation below root, by folder name. An installation whose
    // "Installation.xml" is missing, unreadable or not well-formed is skipped.
    static std::vector<ZSShellInstallation> Scan(const std::string& root);
    // One "Installation.xml" document: false when it is not XML, has another root or no Version.
    static bool ReadDocument(const char* bytes, size_t size, ZSShellInstallation& out);
};
