// ZCBoundedTextMap: what was once worked out from a text, kept by that text for the threads that
// meet the same texts again; bounded by the bytes of the texts kept.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zxZefraV9_7
{

template <typename Value> class ZCBoundedTextMap
{
public:
    // Once the kept texts would pass limitBytes they are all forgotten; a text longer than a
    // sixty-fourth of the limit is never kept.
    explicit ZCBoundedTextMap(size_t limitBytes) : m_Limit(limitBytes) {}
    ZCBoundedTextMap(const ZCBoundedTextMap&) = delete;
    ZCBoundedTextMap& operator=(const ZCBoundedTextMap&) = delete;

    // True and the value kept for the text, or false and out unchanged.
    bool Find(const std::string& text, Value& out) const
    {
        std::lock_guard<std::mutex> lock(m_Guard);
        const auto found = m_Kept.find(text);
        if (found == m_Kept.end())
            return false;
        out = found->second;
        return true;
    }

    // Keeps the value for the text (a text kept already keeps its first value). Memory that runs
    // out keeps nothing: the map is only ever a shortcut.
    void Keep(const std::string& text, const Value& value)
    {
        try
        {
            std::lock_guard<std::mutex> lock(m_Guard);
            if (text.size() > m_Limit / 64)
                return;
            if (m_Bytes + text.size() > m_Limit)
            {
                m_Kept.clear();
                m_Bytes = 0;
            }
            if (m_Kept.emplace(text, value).second)
                m_Bytes += text.size();
        }
        catch (...)
        {
        }
    }

    size_t KeptBytes() const
    {
        std::lock_guard<std::mutex> lock(m_Guard);
        return m_Bytes;
    }

private:
    mutable std::mutex m_Guard;
    std::unordered_map<std::string, Value> m_Kept;
    size_t m_Bytes = 0;
    const size_t m_Limit;
};

} // namespace zxZefraV9_7
