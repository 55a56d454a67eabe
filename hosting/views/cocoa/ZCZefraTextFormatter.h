// ZCZefraTextFormatter: the Cocoa text boxes' check of a partly typed text: not longer than the
// maximum length and made only of the legal characters.
#pragma once

#include <string>

namespace zxZefraV9_7
{
namespace PVM
{

class ZCZefraTextFormatter
{
public:
    // A null legal-character text means "0123456789.+-".
    ZCZefraTextFormatter(const char* legalCharacters, unsigned maxLength);

    // False with the refusal's text when the partial string is refused.
    bool IsPartialStringValid(const std::string& partial, std::string& error) const;

private:
    std::string m_Legal;
    unsigned m_MaxLength;
};

} // namespace PVM
} // namespace zxZefraV9_7
