// ShellLV2Fields: escaping, splitting and the files' atomic replacement.
#include "peers/shell/lv2/ShellLV2Fields.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

// Turns lists of strings into tab-separated lines and back, and reads and replaces the whole files
// that hold them. Line and Records have to agree on the four escapes, which leave a raw tab or
// newline in the text free to mean only a separator. WriteFile makes no folders, so MakeFolders
// comes before it when the folder may be missing.
std::string ShellLV2Fields::Line(const std::vector<std::string>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            line += '\t';
        for (char c : fields[i])
            switch (c)
            {
            case '\t':
                line += "\\t";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            case '\\':
                line += "\\\\";
                break;
            default:
                line += c;
            }
    }
    return line + '\n';
}

std::vector<std::vector<std::string>> ShellLV2Fields::Records(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break; // unfinished: a write cut short
        // One empty field to start with, so an empty line reads as a record of one empty string,
        // and a line ending in a tab gets an empty last field.
        std::vector<std::string> fields(1);
        bool good = true;
        for (size_t i = start; i < end && good; ++i)
        {
            const char c = text[i];
            if (c == '\t')
                fields.emplace_back();
            else if (c != '\\')
                fields.back() += c;
            else if (i + 1 < end)
            {
                // Steps over the escaped character too: in a, backslash, backslash, t the pair
                // gives one backslash and the t stays a letter instead of making a tab.
                const char e = text[++i];
                good = e == 't' || e == 'n' || e == 'r' || e == '\\';
                fields.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : '\\';
            }
            else
                good = false;
        }
        if (good)
            records.push_back(std::move(fields));
        start = end + 1;
    }
    return records;
}

bool ShellLV2Fields::ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ShellLV2Fields::WriteFile(const std::string& path, const std::string& text)
{
    // In the same folder as the target, so the rename stays within one file system; the process id
    // keeps two processes off each other's temporary.
    const std::string temporary = path + ".new" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(text.data(), std::streamsize(text.size()));
        out.flush();
        if (!out)
        {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ShellLV2Fields::MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    // "/a/b" makes "/a" at 2 and "/a/b" at 4; starting at 1 skips the empty part before a leading
    // slash.
    for (size_t at = 1; at <= folder.size(); ++at)
        if (at == folder.size() || folder[at] == '/')
        {
            const std::string part = folder.substr(0, at);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    // mkdir also gives EEXIST for a plain file of that name, so the last part is checked to be a
    // folder.
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
