// ZCShellInstallations: the process-API installations the plug-in shell offers, each a sub-folder of
// a "ZPAPI" folder with an "Installation.xml" and a "Plug-Ins" folder: the maker's application-data
// folder of the user, the shell bundle's own (its stock plug-ins) and the local domain's.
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
    // The "ZPAPI" folder of the local domain, <local data>/Zefra/ZPAPI: /usr/local/share, or the
    // absolute folder TQ_LOCAL_DATA_DIR names.
    static std::string LocalRoot();
    // The "ZPAPI" folder in the Resources of the bundle this code runs in ("" outside a bundle).
    static std::string BundleRoot();
    // The roots scanned when none is named: the user's, the bundle's, the local domain's.
    static std::vector<std::string> DefaultRoots();
    // Every readable installation below root, by folder name. An installation whose
    // "Installation.xml" is missing, unreadable or not well-formed is skipped.
    static std::vector<ZSShellInstallation> Scan(const std::string& root);
    // Every root in turn; an installation with the description, version and vendor of one of an
    // earlier root (the same set in two domains, such as the bundle's stock set and its installed
    // copy) is left out, so it is not offered twice.
    static std::vector<ZSShellInstallation> Scan(const std::vector<std::string>& roots);
    // One "Installation.xml" document: false when it is not XML, has another root or no Version.
    static bool ReadDocument(const char* bytes, size_t size, ZSShellInstallation& out);
};
