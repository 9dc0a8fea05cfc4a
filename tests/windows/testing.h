#ifndef TESTING_H
#define TESTING_H

#include "game.h"
#include "generator.h"
#include "window.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <cstddef>
#include <initializer_list>
#include <vector>

// Draws that throw the given dice, in turn and over again.
class KnownDice final : public Generator {
  public:
    KnownDice(std::initializer_list<int> dice = {1, 2, 3, 4, 6}) : m_dice(dice) {}
    void set(std::initializer_list<int> dice) {
        m_dice = dice;
        m_next = 0;
    }
    void reseed() override {}
    float draw() override {
        const int die = m_dice[m_next++ % m_dice.size()];
        return (static_cast<float>(die) - 0.5f) / 6.0f;
    }

  private:
    std::vector<int> m_dice;
    std::size_t m_next = 0;
};

template <typename T = QWidget> T* find(Window& window, const char* name, int index = -1) {
    return qobject_cast<T*>(window.control(name, index));
}

inline QImage picture(QWidget* widget) {
    return widget->grab().toImage();
}

#endif
