// ZCStSetLocale: a per-thread numeric locale switch on newlocale and uselocale.
#include "foundation/xml/values/ZCStSetLocale.h"

#include <langinfo.h>

namespace zxZefraV9_7
{
namespace Utils
{

ZCStSetLocale::ZCStSetLocale(const char* localeName) : m_Previous(uselocale(nullptr)), m_Locale(nullptr)
{
    // The new locale is the thread's current one with only the numeric category replaced.
    locale_t base = duplocale(m_Previous);
    if (!base)
        return;
    m_PreviousName = nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), base);
    locale_t changed = newlocale(LC_NUMERIC_MASK, localeName ? localeName : "C", base);
    if (!changed)
    {
        freelocale(base);
        return;
    }
    m_Locale = changed;
    uselocale(m_Locale);
}

ZCStSetLocale::~ZCStSetLocale()
{
    if (!m_Locale)
        return;
    uselocale(m_Previous);
    freelocale(m_Locale);
}

} // namespace Utils
} // namespace zxZefraV9_7
