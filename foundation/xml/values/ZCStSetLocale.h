// ZCStSetLocale: switches the numeric locale of the calling thread for the guard's lifetime (for
// example to "C", so that numbers are written with a decimal point) and switches back after.
// Other threads keep their locale: the switch is per thread, not process-wide.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <locale.h>

namespace zxZefraV9_7
{
namespace Utils
{

class ZCStSetLocale
{
public:
    // Nothing changes when the locale name is unknown (IsSwitched then answers false).
    explicit ZCStSetLocale(const char* localeName);
    ~ZCStSetLocale();
    ZCStSetLocale(const ZCStSetLocale&) = delete;
    ZCStSetLocale& operator=(const ZCStSetLocale&) = delete;

    bool IsSwitched() const { return m_Locale != nullptr; }
    // The name of the numeric locale the thread had before the guard.
    const ZCFixedString<63>& GetPreviousName() const { return m_PreviousName; }

private:
    ZCFixedString<63> m_PreviousName;
    locale_t m_Previous;
    locale_t m_Locale;
};

} // namespace Utils
} // namespace zxZefraV9_7
