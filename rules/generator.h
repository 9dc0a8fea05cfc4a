#ifndef GENERATOR_H
#define GENERATOR_H

#include <array>
#include <cstdint>

// A reading of a clock that ticks in nanoseconds.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint64_t nanoseconds() = 0;
};

class SystemClock final : public Clock {
  public:
    std::uint64_t nanoseconds() override;
};

// Uniform draws in [0, 1), re-seeded from a clock before each die.
class Generator {
  public:
    virtual ~Generator() = default;
    virtual void reseed() = 0;
    virtual float draw() = 0;
};

// xoshiro256** whose re-seed folds the clock reading into the current state,
// so draws within one clock tick stay independent.
class DiceGenerator final : public Generator {
  public:
    using State = std::array<std::uint64_t, 4>;

    DiceGenerator(Clock& clock, const State& seed);
    // Seeded from the operating system's entropy.
    explicit DiceGenerator(Clock& clock);

    void reseed() override;
    float draw() override;
    std::uint64_t next();

  private:
    Clock& m_clock;
    State m_state;
};

#endif
