#include "hosting/views/cocoa/ZCZefraTextFormatter.h"

namespace zxZefraV9_7
{
namespace PVM
{

ZCZefraTextFormatter::ZCZefraTextFormatter(const char* legalCharacters, unsigned maxLength)
    : m_Legal(legalCharacters ? legalCharacters : "0123456789.+-"), m_MaxLength(maxLength)
{
}

bool ZCZefraTextFormatter::IsPartialStringValid(const std::string& partial, std::string& error) const
{
    if (partial.size() > m_MaxLength)
    {
        error = "Text exceeded maximum size!";
        return false;
    }
    // Split at the illegal characters and joined again, a legal text stays as it is.
    if (partial.find_first_not_of(m_Legal) != std::string::npos)
    {
        error = "Illegal character typed";
        return false;
    }
    error.clear();
    return true;
}

} // namespace PVM
} // namespace zxZefraV9_7
