// ZCDate: a Gregorian date of the date library.
#include "foundation/system/dates/ZCDate.h"

#include "foundation/xml/serial/ZCXMLSerializer.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cstring>
#include <stdexcept>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// Runs a move; one that leaves the supported years keeps the old date.
template <class Move> bool TryMove(boost::gregorian::date& date, Move move)
{
    // The move works on a copy, so the caller's date is written only after each check has passed.
    try
    {
        boost::gregorian::date moved = move(date);
        if (moved.is_special())
            return false;
        // Adding days does not check the range: reading the calendar parts does, and throws.
        (void)moved.year_month_day();
        // Assigning last keeps the old date when the move throws or gives a special value.
        date = moved;
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace

ZCDate::ZCDate() : m_Date(new boost::gregorian::date(boost::gregorian::day_clock::local_day())) {}

ZCDate::ZCDate(int year, int month, int day) : m_Date(nullptr)
{
    // The library checks 16-bit unsigned parts: a part beyond them must not wrap into a valid one.
    if (year < 1400 || year > 9999)
        throw boost::gregorian::bad_year();
    // For example, month 65537 would become 1 when cast to unsigned short.
    if (month < 1 || month > 12)
        throw boost::gregorian::bad_month();
    // Only the outer limit is tested here: 31 April passes and is refused by the date constructor
    // below, which knows the month's length.
    if (day < 1 || day > 31)
        throw boost::gregorian::bad_day_of_month();
    m_Date = new boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                        static_cast<unsigned short>(day));
}

// The bases are default-constructed, so the other object's error state is not carried over. The
// date is cloned because each object deletes its own.
ZCDate::ZCDate(const ZCDate& other)
    : ZUValidatable(), XML::ZCXMLable(), m_Date(new boost::gregorian::date(*other.m_Date))
{
}

// Writes into the date this object already owns, so no pointer is shared and self-assignment
// changes nothing.
ZCDate& ZCDate::operator=(const ZCDate& other)
{
    *m_Date = *other.m_Date;
    return *this;
}

ZCDate::~ZCDate()
{
    delete m_Date;
}

bool ZCDate::operator==(const ZCDate& other) const
{
    // Compares serial day counts; the error state plays no part in any comparison.
    return m_Date->day_number() == other.m_Date->day_number();
}

bool ZCDate::operator!=(const ZCDate& other) const
{
    return !(*this == other);
}

bool ZCDate::operator<(const ZCDate& other) const
{
    return m_Date->day_number() < other.m_Date->day_number();
}

bool ZCDate::operator<=(const ZCDate& other) const
{
    // Day counts are totally ordered, so this and the operators below can be derived from
    // operator< alone.
    return !(other < *this);
}

bool ZCDate::operator>(const ZCDate& other) const
{
    return other < *this;
}

bool ZCDate::operator>=(const ZCDate& other) const
{
    return !(*this < other);
}

bool ZCDate::IsValidSelf() const
{
    return !m_Date->is_special();
}

uint16_t ZCDate::Year() const
{
    // A special value has no calendar parts to read; 0 cannot be mistaken for a real year, month
    // or day.
    return IsValidSelf() ? static_cast<uint16_t>(m_Date->year()) : 0;
}

uint8_t ZCDate::Month() const
{
    return IsValidSelf() ? static_cast<uint8_t>(m_Date->month().as_number()) : 0;
}

uint8_t ZCDate::Day() const
{
    return IsValidSelf() ? static_cast<uint8_t>(m_Date->day().as_number()) : 0;
}

void ZCDate::add_days(long n)
{
    // A successful move does not reset m_LastErr, so an earlier failure stays recorded.
    if (!TryMove(*m_Date, [n](const boost::gregorian::date& d) { return d + boost::gregorian::days(n); }))
        m_LastErr = eGenericErr;
}

void ZCDate::add_weeks(long n)
{
    if (!TryMove(*m_Date, [n](const boost::gregorian::date& d) { return d + boost::gregorian::weeks(n); }))
        m_LastErr = eGenericErr;
}

void ZCDate::add_months(long n)
{
    // 120000 months are 10000 years, more than the whole span from 1400 to 9999, so no possible
    // move is refused. The bound also keeps the cast to int exact.
    if (n < -120000 || n > 120000 ||
        !TryMove(*m_Date, [n](const boost::gregorian::date& d)
                 { return d + boost::gregorian::months(static_cast<int>(n)); }))
        m_LastErr = eGenericErr;
}

void ZCDate::add_years(long n)
{
    // Bounding n first keeps 12 * n from overflowing; 10000 years give 120000 months, the largest
    // value add_months accepts.
    if (n < -10000 || n > 10000)
        m_LastErr = eGenericErr;
    else
        add_months(12 * n);
}

ZCFixedString<15> ZCDate::toString(char separator) const
{
    ZCFixedString<15> text;
    if (!IsValidSelf())
        return text;
    // With '\0' this is an empty string, so the same steps give 20240305 without a separator and
    // 2024-03-05 with '-'. The longest result is 10 characters.
    const char sep[2] = {separator, '\0'};
    const unsigned month = Month(), day = Day();
    text << static_cast<unsigned>(Year()) << sep;
    if (month < 10)
        text << "0";
    text << month << sep;
    if (day < 10)
        text << "0";
    text << day;
    return text;
}

void ZCDate::fromString(const char* text)
{
    // The loop condition includes the flag, so it stops at the first character that is not a
    // digit, and a null text is never read.
    bool digits = text != nullptr && std::strlen(text) == 8;
    for (int i = 0; digits && i < 8; ++i)
        digits = text[i] >= '0' && text[i] <= '9';
    if (digits)
    {
        try
        {
            // Eight digits need not be a date: 20240230 gets this far, then throws and ends as
            // kDateNotParsed.
            boost::gregorian::date parsed = boost::gregorian::from_undelimited_string(text);
            if (!parsed.is_special())
            {
                *m_Date = parsed;
                m_LastErr = eNoErr;
                return;
            }
        }
        catch (const std::exception&)
        {
        }
    }
    m_LastErr = kDateNotParsed;
}

void ZCDate::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    ZCFixedString<15> text;
    if (serializer.IsReading())
    {
        // A text that is not a date is reported only through this object's state, and the old date
        // stays.
        serializer.element_content(text);
        fromString(text.c_str());
    }
    else
    {
        text = toString('\0');
        serializer.element_content(text);
    }
}

} // namespace Utils
} // namespace zxZefraV9_7
