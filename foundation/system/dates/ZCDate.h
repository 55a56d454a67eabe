// ZCDate: a calendar date (Gregorian, years 1400 to 9999) that compares, moves by days, weeks, months
// and years, and reads and writes itself as the eight-digit text YYYYMMDD.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/serial/ZCXMLable.h"
#include "foundation/base/ZUValidatable.h"

#include <cstdint>

namespace boost
{
namespace gregorian
{
class date;
}
} // namespace boost

namespace zxZefraV9_7
{
namespace Utils
{

class ZCDate : public ZUValidatable, public XML::ZCXMLable
{
public:
    // The state after a text that is not a date.
    static constexpr ZTErr kDateNotParsed = -2009;

    // Today's local date; state 0.
    ZCDate();
    // That date. A year outside 1400 to 9999, a month outside 1 to 12 or a day the month lacks throws
    // the date library's out-of-range exception (a std::out_of_range).
    ZCDate(int year, int month, int day);
    // The same date, state 0.
    ZCDate(const ZCDate& other);
    // Copies the date, not the state.
    ZCDate& operator=(const ZCDate& other);
    ~ZCDate() override;

    bool operator==(const ZCDate& other) const;
    bool operator!=(const ZCDate& other) const;
    bool operator<(const ZCDate& other) const;
    bool operator<=(const ZCDate& other) const;
    bool operator>(const ZCDate& other) const;
    bool operator>=(const ZCDate& other) const;

    // Not one of the date library's special values.
    bool IsValidSelf() const override;

    // The calendar parts; 0 for a special value.
    uint16_t Year() const;
    uint8_t Month() const;
    uint8_t Day() const;

    // A move past the supported years leaves the date as it was and sets the state to eGenericErr.
    void add_days(long n);
    void add_weeks(long n);
    // From the last day of a month to the last day of the target month; otherwise the day stays,
    // lowered to the target month's last day when that month is shorter.
    void add_months(long n);
    void add_years(long n);

    // The year, the separator (left out when it is '\0'), the month in two digits, the separator and
    // the day in two digits.
    ZCFixedString<15> toString(char separator = '\0') const;
    // Exactly eight digits YYYYMMDD of an existing date: the date becomes it and the state 0;
    // otherwise the state is kDateNotParsed and the date is unchanged.
    void fromString(const char* text);

    // The element's text as toString without separator, read back with fromString.
    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

private:
    boost::gregorian::date* m_Date;
};

} // namespace Utils
} // namespace zxZefraV9_7
