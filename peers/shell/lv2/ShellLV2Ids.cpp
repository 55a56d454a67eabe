// ShellLV2Ids: FNV-1a of the URI, and the table.
#include "peers/shell/lv2/ShellLV2Ids.h"

#include "peers/shell/lv2/ShellLV2Fields.h"

#include <cstdint>

namespace
{

// Gives each URI a four-character code and keeps the pairs in two maps, one for each direction,
// that must stay one to one. The constructor fills them from the table file, and IdOf adds a pair
// and rewrites the file.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr uint32_t kCodes = 62u * 62u * 62u * 62u;

// Base 62 with the lowest digit first: 0 gives "AAAA", 1 "BAAA" and 62 "ABAA". What lies above
// four digits is dropped, so Hash matches IdOf's first try without the modulo.
std::string CodeOf(uint32_t h)
{
    std::string id;
    for (int k = 0; k < 4; ++k)
    {
        id += kAlphabet[h % 62];
        h /= 62;
    }
    return id;
}

uint32_t Fnv1a(const std::string& text)
{
    uint32_t h = 2166136261u;
    // Unsigned, so bytes above 127 hash the same whether or not char is signed.
    for (unsigned char c : text)
    {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

} // namespace

ShellLV2Ids::ShellLV2Ids(std::string path) : m_Path(std::move(path))
{
    std::string text;
    if (!m_Path.empty() && ShellLV2Fields::ReadFile(m_Path, text))
        Read(text);
}

std::string ShellLV2Ids::Hash(const std::string& uri)
{
    return CodeOf(Fnv1a(uri));
}

bool ShellLV2Ids::IsId(const std::string& text)
{
    if (text.size() != 4)
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

void ShellLV2Ids::Read(const std::string& text)
{
    for (const auto& record : ShellLV2Fields::Records(text))
    {
        if (record.size() != 2 || !IsId(record[0]) || record[1].empty())
            continue;
        if (m_ByUri.count(record[1]) || m_ByCode.count(record[0]))
            continue;
        m_ByUri[record[1]] = record[0];
        m_ByCode[record[0]] = record[1];
    }
}

std::string ShellLV2Ids::Text() const
{
    std::string text;
    for (const auto& [code, uri] : m_ByCode)
        text += ShellLV2Fields::Line({code, uri});
    return text;
}

std::string ShellLV2Ids::IdOf(const std::string& uri, const std::set<std::string>& taken)
{
    auto it = m_ByUri.find(uri);
    if (it != m_ByUri.end())
        return it->second;
    const uint32_t h = Fnv1a(uri) % kCodes;
    std::string code;
    // Tries the codes after the hash in turn, going from the last back to 0. `taken` matters only
    // here: a pinned id is returned without looking at it.
    for (uint32_t k = 0; k < kCodes; ++k)
    {
        code = CodeOf((h + k) % kCodes);
        if (!m_ByCode.count(code) && !taken.count(code))
            break;
    }
    m_ByUri[uri] = code;
    m_ByCode[code] = uri;
    if (!m_Path.empty())
    {
        // WriteFile needs the folder to be there. If saving fails, the id still holds in memory.
        const size_t slash = m_Path.rfind('/');
        if (slash != std::string::npos)
            ShellLV2Fields::MakeFolders(m_Path.substr(0, slash));
        ShellLV2Fields::WriteFile(m_Path, Text());
    }
    return code;
}

std::string ShellLV2Ids::UriOf(const std::string& id) const
{
    auto it = m_ByCode.find(id);
    return it == m_ByCode.end() ? std::string() : it->second;
}
