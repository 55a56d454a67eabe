// The four-character ids of LV2 plug-ins: a hash of the URI into [A-Za-z0-9]^4, pinned in a table
// in the user's data folder the first time a URI gets one, so an id never changes on a machine.
// A hash that another URI (or a code already taken) holds takes the next free code.
#pragma once

#include <map>
#include <set>
#include <string>

class ShellLV2Ids
{
public:
    // The table file; empty: nothing is pinned on disk.
    explicit ShellLV2Ids(std::string path);

    // The hashed code of a URI before any collision.
    static std::string Hash(const std::string& uri);
    // The table's text read into the table; records that are not an id and a URI are left out,
    // as are a second id for a URI and a second URI for an id.
    void Read(const std::string& text);
    std::string Text() const;

    // The URI's id, pinned (and the table saved) when the URI had none. `taken` are codes others
    // hold (the installations' own plug-ins).
    std::string IdOf(const std::string& uri, const std::set<std::string>& taken = {});
    // The pinned URI of an id; empty when none.
    std::string UriOf(const std::string& id) const;

    static bool IsId(const std::string& text);

private:
    std::string m_Path;
    std::map<std::string, std::string> m_ByUri;
    std::map<std::string, std::string> m_ByCode;
};
