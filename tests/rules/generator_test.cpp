/*
 * Checks the random draws, from their range to the dice they yield. A clock that stands still and
 * fixed starting states make the runs repeatable, so a difference between draws can be traced to
 * the state or the reading. FixedDraw feeds chosen numbers to play to test how they become dice,
 * while the statistical test makes whole plays and counts the faces left on the fake screen. Only
 * the entropy test uses the system clock.
 */
#include "generator.h"

#include "estadojogo.h"
#include "fakescreen.h"
#include "play.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

class StillClock final : public Clock {
  public:
    std::uint64_t nanoseconds() override { return reading; }
    std::uint64_t reading = 1'234'567'890;
};

// Gives the same number at every draw, so all five dice of a play are equal and looking at the
// first is enough.
class FixedDraw final : public Generator {
  public:
    explicit FixedDraw(float r) : m_r(r) {}
    void reseed() override {}
    float draw() override { return m_r; }

  private:
    float m_r;
};

constexpr DiceGenerator::State seedA{0x0123456789abcdef, 0xfedcba9876543210, 42, 7};
constexpr DiceGenerator::State seedB{1, 2, 3, 4};

TEST(Generator, DrawsLieInTheUnitInterval) {
    StillClock clock;
    DiceGenerator generator(clock, seedA);
    for (int i = 0; i < 100000; ++i) {
        generator.reseed();
        const float r = generator.draw();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(Generator, EveryDrawGivesADieFromOneToSix) {
    // Values next to the boundaries: just under 1/6 must still be 1, 0.5 gives 4 because 0.5 * 6
    // is 3, and the largest float below 1 must not become 7.
    const struct {
        float r;
        const char* die;
    } cases[] = {
        {0.0f, "1"},
        {std::nextafter(1.0f / 6.0f, 0.0f), "1"},
        {0.5f, "4"},
        {std::nextafter(5.0f / 6.0f, 1.0f), "6"},
        {std::nextafter(1.0f, 0.0f), "6"}, // r * 6 rounds to 6 in single precision
    };
    for (const auto& c : cases) {
        EstadoJogo estado;
        FixedDraw generator(c.r);
        FakeScreen screen;
        play(estado, generator, screen);
        EXPECT_EQ(screen.digits[0], c.die) << c.r;
    }
}

TEST(Generator, ReseedFoldsTheClockIntoTheState) {
    StillClock clock;
    DiceGenerator a(clock, seedA);
    DiceGenerator b(clock, seedA);
    DiceGenerator c(clock, seedB);
    StillClock otherClock;
    otherClock.reading += 1;
    DiceGenerator d(otherClock, seedA);
    bool cDiffers = false;
    bool dDiffers = false;
    for (int i = 0; i < 16; ++i) {
        a.reseed();
        b.reseed();
        c.reseed();
        d.reseed();
        const float drawn = a.draw();
        EXPECT_EQ(drawn, b.draw()) << "same state and reading, same draw";
        // A chance match in one round is allowed, so one difference in 16 rounds is enough; once
        // it is found, || skips the further draws of c.
        cDiffers = cDiffers || drawn != c.draw();
        dDiffers = dDiffers || drawn != d.draw();
    }
    EXPECT_TRUE(cDiffers) << "a reseed must not restart from the reading alone";
    EXPECT_TRUE(dDiffers) << "a reseed must use the reading";
}

// A million plays with the clock held still, as if every die fell in one tick.
// Each bound is one that a uniform, independent generator exceeds less than
// once in ten million runs.
TEST(Generator, DiceThrownInOneTickAreIndependentAndUniform) {
    constexpr int plays = 1'000'000;
    StillClock clock;
    DiceGenerator generator(clock, seedA);
    EstadoJogo estado;
    FakeScreen screen;

    std::array<std::array<double, 6>, 5> faces{};
    std::array<std::array<double, 36>, 4> pairs{};
    int allEqual = 0;
    for (int i = 0; i < plays; ++i) {
        // The win count stops at 32767, which a million plays would pass, so both counts are
        // emptied in time to keep play from refusing.
        if (!estado.canCountAnotherPlay()) {
            estado.resetPlays();
            estado.resetWins();
        }
        play(estado, generator, screen);
        for (int k = 0; k < 5; ++k) {
            faces[k][screen.faces[k]] += 1;
        }
        for (int k = 0; k < 4; ++k) {
            // Numbers the 36 pairs of neighbouring dice: faces 2 and 3 go to cell 2 * 6 + 3 = 15.
            pairs[k][screen.faces[k] * 6 + screen.faces[k + 1]] += 1;
        }
        const auto& f = screen.faces;
        allEqual += f[0] == f[1] && f[1] == f[2] && f[2] == f[3] && f[3] == f[4];
    }

    const auto chiSquare = [](const auto& counts) {
        // A uniform generator fills the cells evenly: about 166667 in each of 6 for a die, about
        // 27778 in each of 36 for a pair.
        const double expected = double{plays} / static_cast<double>(counts.size());
        double sum = 0;
        for (const double n : counts) {
            sum += (n - expected) * (n - expected) / expected;
        }
        return sum;
    };
    for (int k = 0; k < 5; ++k) {
        EXPECT_LT(chiSquare(faces[k]), 41.96) << "die " << k + 1 << " (5 degrees of freedom)";
    }
    for (int k = 0; k < 4; ++k) {
        // 36 cells with a fixed total leave 35 degrees of freedom, hence the wider bound than for
        // one die.
        EXPECT_LT(chiSquare(pairs[k]), 97.81) << "dice " << k + 1 << " and " << k + 2;
    }
    // 771.6 expected: one play in 1296.
    EXPECT_GE(allEqual, 611);
    EXPECT_LE(allEqual, 931);
}

TEST(Generator, EntropySeedsDiffer) {
    SystemClock clock;
    DiceGenerator a(clock);
    DiceGenerator b(clock);
    EXPECT_NE(a.next(), b.next());
}

} // namespace
