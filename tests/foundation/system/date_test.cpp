// Calendar dates: construction limits, month-end arithmetic, the text forms and their XML element.
#include "foundation/system/dates/ZCDate.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/serial/ZCXMLSerializer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>
#include <string>

using namespace zxZefraV9_7;
using Utils::ZCDate;

namespace
{

// Returning a std::string makes the EXPECT_EQ comparisons go by content and keeps the text alive
// after toString's temporary result is gone.
std::string Text(const ZCDate& date, char separator = '-')
{
    return date.toString(separator).c_str();
}

TEST(Date, ConstructionAndItsLimits)
{
    ZCDate date(2014, 3, 14);
    EXPECT_TRUE(date.IsValid());
    EXPECT_EQ(2014, date.Year());
    EXPECT_EQ(3, date.Month());
    EXPECT_EQ(14, date.Day());

    std::time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    ZCDate today;
    // The default constructor takes today's date in local time. The C structure counts years from
    // 1900 and months from 0, hence the two corrections.
    EXPECT_EQ(local.tm_year + 1900, today.Year());
    EXPECT_EQ(local.tm_mon + 1, today.Month());
    EXPECT_EQ(local.tm_mday, today.Day());

    struct Bad
    {
        int year, month, day;
    };
    // The last two entries guard against narrowing before checking: 65536 + 2014 cut to 16 bits
    // would pass as 2014, and 257 cut to 8 bits would pass as month 1.
    const Bad bad[] = {{1399, 12, 31},       {10000, 1, 1},     {2014, 0, 1}, {2014, 13, 1},
                       {2014, 2, 29},        {2014, 4, 31},     {2014, 1, 0}, {2014, 1, -1},
                       {65536 + 2014, 1, 1}, {2014, 256 + 1, 1}};
    for (const Bad& b : bad)
        EXPECT_THROW(ZCDate(b.year, b.month, b.day), std::out_of_range)
            << b.year << "-" << b.month << "-" << b.day;
    // Both ends of the supported range belong to it, and 29 February is accepted in a leap year.
    EXPECT_NO_THROW(ZCDate(1400, 1, 1));
    EXPECT_NO_THROW(ZCDate(9999, 12, 31));
    EXPECT_NO_THROW(ZCDate(2016, 2, 29));
}

TEST(Date, ComparisonsCopiesAndState)
{
    ZCDate a(2014, 1, 31), b(2014, 2, 1), same(2014, 1, 31);
    EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b);
    EXPECT_TRUE(a == same && a <= same && a >= same && !(a < same) && !(a > same));

    ZCDate failed(2000, 1, 1);
    // A failed parse leaves the date at 2000-01-01 and records only the error, which gives an
    // object whose state differs from its copy's.
    failed.fromString("not a date");
    EXPECT_EQ(ZCDate::kDateNotParsed, failed.GetLastErr());
    ZCDate copy(failed);
    EXPECT_EQ(eNoErr, copy.GetLastErr()); // a copy starts with state 0
    // The two are equal although their error states differ, so comparison looks at the date alone.
    EXPECT_EQ(failed, copy);
    failed = b; // assignment copies the date, not the state
    EXPECT_EQ(b, failed);
    EXPECT_EQ(ZCDate::kDateNotParsed, failed.GetLastErr());
}

TEST(Date, MovingByDaysWeeksMonthsAndYears)
{
    enum Unit
    {
        Days,
        Weeks,
        Months,
        Years
    };
    struct Case
    {
        int y, m, d;
        Unit unit;
        long n;
        const char* expected;
    };
    // Months and years follow one rule: a date on its month's last day lands on the target month's
    // last day, and other days are kept. Going back 17 months from May 2014 crosses two year ends
    // and reaches December 2012. Days and weeks are plain counting: 52 weeks are 364 days, one
    // short of a full year.
    const Case cases[] = {
        {2014, 1, 31, Months, 1, "2014-02-28"}, // shorter month: lowered to its last day
        {2014, 2, 28, Months, 1, "2014-03-31"}, // from a month's last day to the next one's
        {2014, 1, 15, Months, 1, "2014-02-15"},
        {2016, 1, 31, Months, 1, "2016-02-29"}, // leap year
        {2014, 3, 31, Months, -1, "2014-02-28"},
        {2014, 4, 30, Months, 1, "2014-05-31"}, // 30 April is its month's last day
        {2014, 12, 31, Months, 2, "2015-02-28"},
        {2014, 5, 20, Months, -17, "2012-12-20"},
        {2016, 2, 29, Years, 1, "2017-02-28"},
        {2016, 2, 29, Years, 4, "2020-02-29"},
        {2014, 12, 31, Days, 1, "2015-01-01"},
        {2016, 3, 1, Days, -1, "2016-02-29"},
        {2014, 1, 3, Weeks, -1, "2013-12-27"},
        {2014, 1, 1, Weeks, 52, "2014-12-31"},
    };
    for (const Case& c : cases)
    {
        ZCDate date(c.y, c.m, c.d);
        switch (c.unit)
        {
        case Days:
            date.add_days(c.n);
            break;
        case Weeks:
            date.add_weeks(c.n);
            break;
        case Months:
            date.add_months(c.n);
            break;
        case Years:
            date.add_years(c.n);
            break;
        }
        EXPECT_EQ(c.expected, Text(date)) << c.y << "-" << c.m << "-" << c.d << " by " << c.n;
        // Lowering the day to fit a shorter month is a normal result, not an error.
        EXPECT_EQ(eNoErr, date.GetLastErr());
    }
}

TEST(Date, MovingPastTheSupportedYearsKeepsTheDate)
{
    ZCDate date(9999, 12, 1);
    // The result would be 10000-01-01, one month past the last supported year. The move is refused
    // as a whole, with no clamping to the nearest valid date.
    date.add_months(1);
    EXPECT_EQ("9999-12-01", Text(date));
    EXPECT_NE(eNoErr, date.GetLastErr());
    ZCDate early(1400, 1, 5);
    // Ten days back would be 1399-12-26, below the lower limit.
    early.add_days(-10);
    EXPECT_EQ("1400-01-05", Text(early));
    EXPECT_NE(eNoErr, early.GetLastErr());
    ZCDate huge(2014, 1, 1);
    // A count of 2^40 years is far outside the range of an int, and the date must not wrap round
    // to some other year.
    huge.add_years(1L << 40);
    EXPECT_EQ("2014-01-01", Text(huge));
}

TEST(Date, TextForms)
{
    EXPECT_EQ("2014/01/05", Text(ZCDate(2014, 1, 5), '/'));
    // A zero separator means none at all. This eight-digit form is also the one that fromString
    // reads.
    EXPECT_EQ("20140105", Text(ZCDate(2014, 1, 5), '\0'));
    EXPECT_EQ("2014-03-14", Text(ZCDate(2014, 3, 14), '-'));
    EXPECT_EQ("14001231", Text(ZCDate(1400, 12, 31), '\0'));

    struct Case
    {
        const char* text;
        const char* expected; // null: not a date, the date stays 2000-06-15
    };
    // Length alone does not decide: "2014 105" and "-2014010" have eight characters, yet a blank
    // or a sign in place of a digit is refused. Eight digits must also form a real date within the
    // supported years, which rules out 30 February, month 13 and 1399.
    const Case cases[] = {
        {"20140105", "2014-01-05"}, {"2014/01/05", nullptr},
        {"20140230", nullptr},      {"20141301", nullptr},
        {"2014010", nullptr},       {"201401051", nullptr},
        {"abcdefgh", nullptr},      {"2014 105", nullptr},
        {"-2014010", nullptr},      {"", nullptr},
        {"13991231", nullptr},      {"99991231", "9999-12-31"},
    };
    for (const Case& c : cases)
    {
        // The starting date matches none of the expected ones, so both a missing change and an
        // unwanted one show.
        ZCDate date(2000, 6, 15);
        date.fromString(c.text);
        if (c.expected)
        {
            EXPECT_EQ(eNoErr, date.GetLastErr()) << c.text;
            EXPECT_EQ(c.expected, Text(date)) << c.text;
        }
        else
        {
            EXPECT_EQ(-2009, date.GetLastErr()) << c.text;
            EXPECT_EQ("2000-06-15", Text(date)) << c.text;
        }
    }
    ZCDate date(2000, 6, 15);
    // Null is treated as unreadable text and sets the same error.
    date.fromString(nullptr);
    EXPECT_EQ(-2009, date.GetLastErr());
    date.fromString("20010101"); // a later good text clears the state
    EXPECT_EQ(eNoErr, date.GetLastErr());
    EXPECT_EQ("2001-01-01", Text(date));
}

struct Holder : XML::ZCXMLable
{
    ZCDate date{2000, 1, 1};
    // One routine serves both directions: the serializer passed in decides whether the date is
    // written to the element or filled from it, so the name, content and end calls must stay in
    // this order for both.
    void SerializeXML(XML::ZCXMLSerializer& s) override
    {
        s.element_name("Expires", 0);
        s.element_content(date);
        s.element_end();
    }
};

TEST(Date, XMLElementHoldsTheUndelimitedText)
{
    Holder written;
    written.date = ZCDate(2014, 3, 14);
    XML::CXMLElement root("Licence", "");
    written.WriteToXML(&root);
    ASSERT_EQ(1u, root.GetSubElementCount());
    EXPECT_EQ("20140314", root.GetSubElement(0)->GetText());

    Holder read;
    read.ReadFromXML(&root);
    EXPECT_EQ(written.date, read.date);
    EXPECT_EQ(eNoErr, read.date.GetLastErr());

    // The dashed form is refused on reading too. The failure shows only in the date's own state,
    // and the holder keeps the 2000-01-01 it was built with.
    root.GetSubElement(0)->SetText("2014-03-14");
    Holder bad;
    bad.ReadFromXML(&root);
    EXPECT_EQ(-2009, bad.date.GetLastErr());
    EXPECT_EQ(ZCDate(2000, 1, 1), bad.date);
}

} // namespace
