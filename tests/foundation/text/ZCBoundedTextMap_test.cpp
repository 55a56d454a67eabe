// The text-keyed map: a text's first value is what it gives back; a text past a sixty-fourth of the
// bound is never kept; passing the bound forgets every text at once; threads share one map.
#include "foundation/text/ZCBoundedTextMap.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using zxZefraV9_7::ZCBoundedTextMap;

TEST(ZCBoundedTextMap, KeepsFirstValuesWithinItsBytesAndForgetsAllPastThem)
{
    ZCBoundedTextMap<int> map(640); // texts of at most 10 bytes are kept
    int value = -1;
    EXPECT_FALSE(map.Find("a", value));
    EXPECT_EQ(value, -1);
    map.Keep("a", 1);
    map.Keep("a", 2);
    ASSERT_TRUE(map.Find("a", value));
    EXPECT_EQ(value, 1);
    map.Keep(std::string(11, 'x'), 3);
    EXPECT_FALSE(map.Find(std::string(11, 'x'), value));
    // 63 more texts of 10 bytes fill 631 of 640 bytes; the next one forgets them and stands alone.
    for (int k = 0; k < 63; ++k)
        map.Keep("text" + std::to_string(100000 + k), k);
    EXPECT_EQ(map.KeptBytes(), 631u);
    ASSERT_TRUE(map.Find("text100062", value));
    EXPECT_EQ(value, 62);
    map.Keep("text200000", 7);
    EXPECT_EQ(map.KeptBytes(), 10u);
    EXPECT_FALSE(map.Find("a", value));
    EXPECT_FALSE(map.Find("text100062", value));
    ASSERT_TRUE(map.Find("text200000", value));
    EXPECT_EQ(value, 7);
}

TEST(ZCBoundedTextMap, ThreadsFindWhatEachOtherKept)
{
    ZCBoundedTextMap<std::string> map(1u << 20);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&map]
            {
                for (int k = 0; k < 2000; ++k)
                {
                    const std::string text = "preset " + std::to_string(k % 50);
                    std::string found;
                    if (map.Find(text, found))
                        ASSERT_EQ(found, "value of " + text);
                    else
                        map.Keep(text, "value of " + text);
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    std::string found;
    ASSERT_TRUE(map.Find("preset 49", found));
    EXPECT_EQ(found, "value of preset 49");
}
