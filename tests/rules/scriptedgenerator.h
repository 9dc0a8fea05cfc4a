#ifndef SCRIPTEDGENERATOR_H
#define SCRIPTEDGENERATOR_H

#include "generator.h"

#include <cstddef>
#include <utility>
#include <vector>

// Draws that throw the given dice, in turn and over again.
class ScriptedGenerator final : public Generator {
  public:
    explicit ScriptedGenerator(std::vector<int> dice) : m_dice(std::move(dice)) {}
    // Starts over with other dice.
    void set(std::vector<int> dice) {
        m_dice = std::move(dice);
        m_next = 0;
    }

    void reseed() override { ++reseeds; }
    float draw() override {
        const int die = m_dice[m_next++ % m_dice.size()];
        return (static_cast<float>(die) - 0.5f) / 6.0f;
    }

    int reseeds = 0;

  private:
    std::vector<int> m_dice;
    std::size_t m_next = 0;
};

#endif
