// The kit's exception and its error texts.
#include <RCF/Exception.hpp>

namespace RCF
{

Exception::Exception(int errorCode, const std::string& text)
    : std::runtime_error(text), m_ErrorCode(errorCode)
{
}

// Works in a single pass, so a "%1" inside an argument is not expanded again. "Protocol: %1." with
// "7" gives "Protocol: 7.".
std::string FormatError(const char* pattern, const std::string& a1, const std::string& a2,
                        const std::string& a3)
{
    std::string out;
    for (const char* p = pattern; *p != '\0'; ++p)
    {
        // Reading p[1] is within bounds, at worst the terminator; "%4" or a lone "%" is copied
        // unchanged.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '3')
        {
            out += p[1] == '1' ? a1 : p[1] == '2' ? a2 : a3;
            ++p;
        }
        else
            out += *p;
    }
    return out;
}

} // namespace RCF
