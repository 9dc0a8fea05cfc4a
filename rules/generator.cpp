#include "generator.h"

#include <bit>
#include <chrono>
#include <random>

namespace {

// SplitMix64's finaliser: spreads every bit of a reading over the whole word.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

DiceGenerator::State entropy() {
    std::random_device device;
    DiceGenerator::State state{};
    for (auto& word : state) {
        word = (std::uint64_t{device()} << 32) | device();
    }
    return state;
}

} // namespace

std::uint64_t SystemClock::nanoseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

DiceGenerator::DiceGenerator(Clock& clock, const State& seed) : m_clock(clock), m_state(seed) {
    if (m_state == State{}) {
        m_state[0] = 1; // the all-zero state would never leave zero
    }
}

DiceGenerator::DiceGenerator(Clock& clock) : DiceGenerator(clock, entropy()) {}

void DiceGenerator::reseed() {
    m_state[0] ^= mix(m_clock.nanoseconds());
    next();
    if (m_state == State{}) {
        m_state[0] = 1;
    }
}

std::uint64_t DiceGenerator::next() {
    auto& s = m_state;
    const std::uint64_t result = std::rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 45);
    return result;
}

float DiceGenerator::draw() {
    // The top 24 bits fill a float's mantissa exactly, so the draw is below 1.
    return static_cast<float>(next() >> 40) * 0x1.0p-24f;
}
