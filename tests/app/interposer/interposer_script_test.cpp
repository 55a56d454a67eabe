// The interposer's script language: every action, the call ranges, quoted data and bad lines.
#include "tests/app/interposer/TQInterposerScript.h"

#include <gtest/gtest.h>

namespace
{

using tq_interposer::ParseScript;
using tq_interposer::Rule;

// The script mixes a comment and an empty line with six rules, so the count also shows that
// neither of them leaves a rule behind.
TEST(InterposerScript, EveryFormOfLine)
{
    std::vector<Rule> rules;
    std::string error;
    ASSERT_TRUE(ParseScript("# a comment\n\nTQCInit 1 delay 3000\nTQCInit * raise 80 \"Shell Gain\" thread\n"
                            "TQCCreateRack 2-4 after 55\nTQCGetRackCount 3 return 1\nTQCInit 1 raise 42 -7\n"
                            "TQCInit 1 until \"/tmp/a go\"\n",
                            rules, error))
        << error;
    ASSERT_EQ(rules.size(), 6u);
    // Rules keep the order of their lines: the until line comes last and is number 5. Its path
    // holds a blank, which only the quotes keep in one word.
    EXPECT_EQ(rules[5].action, Rule::Until);
    EXPECT_EQ(rules[5].dataText, "/tmp/a go");
    EXPECT_EQ(rules[0].action, Rule::Delay);
    EXPECT_EQ(rules[0].value, 3000);
    EXPECT_EQ(rules[1].action, Rule::Raise);
    EXPECT_EQ(rules[1].value, 80);
    EXPECT_TRUE(rules[1].dataIsText);
    EXPECT_EQ(rules[1].dataText, "Shell Gain");
    EXPECT_TRUE(rules[1].onThread);
    // A star has no upper end, so a call far beyond any written range still matches.
    EXPECT_TRUE(rules[1].Matches("TQCInit", 1000));
    EXPECT_EQ(rules[2].action, Rule::After);
    // The range 2-4 is tried just below, at and just above its ends, then with a call inside it
    // but of another function.
    EXPECT_FALSE(rules[2].Matches("TQCCreateRack", 1));
    EXPECT_TRUE(rules[2].Matches("TQCCreateRack", 4));
    EXPECT_FALSE(rules[2].Matches("TQCCreateRack", 5));
    EXPECT_FALSE(rules[2].Matches("TQCInit", 3));
    EXPECT_EQ(rules[3].action, Rule::Return);
    EXPECT_TRUE(rules[3].Matches("TQCGetRackCount", 3));
    EXPECT_FALSE(rules[3].Matches("TQCGetRackCount", 2));
    // The minus sign belongs to the number, so -7 is not taken for text.
    EXPECT_FALSE(rules[4].dataIsText);
    EXPECT_EQ(rules[4].dataNumber, -7);
}

TEST(InterposerScript, BadLinesNameTheirNumber)
{
    // Several of these lines are well formed up to one check: 4-2 has two numbers in the wrong
    // order, -5 is a number outside the delay's range, and the twenty digits overflow a long,
    // which only errno shows.
    const char* bad[] = {"TQCInit 1 return",
                         "TQCInit 0 return 1",
                         "TQCInit 4-2 return 1",
                         "TQCInit x return 1",
                         "TQCInit 1 jump 1",
                         "TQCInit 1 delay -5",
                         "TQCInit 1 raise 80",
                         "TQCInit 1 until",
                         "TQCInit 1 until a b",
                         "TQCInit 1 raise 80 a fast",
                         "TQCInit 1 raise 80 \"open",
                         "TQCInit 1 return 1 more",
                         "TQCInit 1 return 99999999999999999999",
                         "\"\" 4 after 27"};
    for (const char* line : bad)
    {
        std::vector<Rule> rules;
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("TQCRelease 1 return 0\n") + line, rules, error)) << line;
        // Only the seven characters of the line number are compared, so the wording of a reason
        // can change without touching this test.
        EXPECT_EQ(error.compare(0, 7, "line 2:"), 0) << error;
        EXPECT_EQ(rules.size(), 1u) << line;
    }
}

} // namespace
