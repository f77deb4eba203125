/*
 * Pins the stored text format: which flag texts count, which colour texts parse, how loose numbers
 * are read and how doubles round.
 */
#include "state/setting_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(SettingValues, Flags)
{
    EXPECT_TRUE(flagUnlessFalse(""));
    EXPECT_TRUE(flagUnlessFalse("false"));
    EXPECT_FALSE(flagUnlessFalse("False"));
    EXPECT_TRUE(flagOnlyIfTrue("True"));
    // Case matters both ways: "true" does not set a True-only flag.
    EXPECT_FALSE(flagOnlyIfTrue("true"));
    EXPECT_FALSE(flagOnlyIfTrue(""));
    EXPECT_EQ(flagText(true), "True");
    EXPECT_EQ(flagText(false), "False");
}

TEST(SettingValues, Colours)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Eight hex digits are a 32-bit pattern, so "&HFFFFFFFF" is -1; nine digits, a trailing letter
    // or a decimal beyond int32_t fail.
    const Case cases[] = {
        {"&H808000", 0x808000},
        {" 8421376", 8421376},
        {"16744576", 16744576},
        {"&hffff00", 0xFFFF00},
        {" &H808000", 0x808000},
        {"&HFFFFFFFF", -1},
        {"-1", -1},
        {"", std::nullopt},
        {"blue", std::nullopt},
        {"&H", std::nullopt},
        {"12x", std::nullopt},
        {"&H123456789", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseColour(c.text), c.value) << c.text;
    EXPECT_EQ(blankedNumberText(8421376), " 8421376");
    EXPECT_EQ(blankedNumberText(0), " 0");
    EXPECT_EQ(blankedNumberText(-5), "-5");
    // What is written must read back: " 16744576" parses to the same colour.
    EXPECT_EQ(parseColour(blankedNumberText(16744576)), 16744576);
}

TEST(SettingValues, LeadingNumbers)
{
    struct Case {
        const char* text;
        double value;
    };
    // "1 2 3" is 123 because blanks are dropped; "7e" stops before the bare exponent; "1e999"
    // overflows and falls back to 0.
    const Case cases[] = {
        {"2", 2},  {" 3 ", 3},   {"12abc", 12}, {"abc", 0},  {"", 0},   {"-150", -150}, {"1 2 3", 123}, {"2.5e2x", 250},
        {"7e", 7}, {"&H10", 16}, {"1.5", 1.5},  {".5", 0.5}, {"+4", 4}, {"-", 0},       {"1e999", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -1.5 to -2.
    EXPECT_EQ(roundToWhole(2.5), 2);
    EXPECT_EQ(roundToWhole(3.5), 4);
    EXPECT_EQ(roundToWhole(-1.5), -2);
    EXPECT_EQ(roundToWhole(1.4), 1);
    // A setting such as "positiony=-3.e52" is far outside any integer.
    EXPECT_EQ(roundToWhole(-3e52), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(roundToWhole(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(roundToWhole(std::nan("")), 0);
}

TEST(SettingValues, WholeNumbers)
{
    EXPECT_EQ(parseWholeNumber("3000"), 3000);
    EXPECT_EQ(parseWholeNumber(" 5000 "), 5000);
    EXPECT_EQ(parseWholeNumber("3 s"), std::nullopt);
    EXPECT_EQ(parseWholeNumber(""), std::nullopt);
    // 2.5 fails here, where leadingNumber would read it.
    EXPECT_EQ(parseWholeNumber("2.5"), std::nullopt);
}

} // namespace
