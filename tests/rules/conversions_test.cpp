/*
 * Checks two readings of a text as a number: the lenient one keeps the number at the start and
 * falls back to 0, the strict one gives a value when the whole text is a number.
 */
#include "conversions.h"

#include <gtest/gtest.h>

TEST(Conversions, LenientReadsTheNumberAtTheStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1", 1}, {"6", 6},   {"17", 17}, {"  3", 3}, {"4abc", 4}, {"2.5x", 2.5},
        {"", 0},  {"abc", 0}, {"+5", 5},  {"-2", -2}, {"inf", 0},  {"nan", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lenientNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// An empty optional keeps a refused text apart from "0", which is a number like the others.
TEST(Conversions, StrictReadsTheWholeTextOrNothing) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1", 1.0},
        {"6", 6.0},
        {"32768", 32768.0},
        {"0", 0.0},
        {"2.5", 2.5},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"4a", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strictNumber(c.text), c.value) << '"' << c.text << '"';
    }
}
