#ifndef ESTADOJOGO_H
#define ESTADOJOGO_H

#include <cstdint>
#include <string>

// The one record of game state the windows share. It changes only through
// the operations below, each called from one button handler; "Reset" zeroes
// the plays and then the wins, writing each count's "0" in between.
class EstadoJogo {
  public:
    EstadoJogo() = default;
    EstadoJogo(const EstadoJogo&) = delete;
    EstadoJogo& operator=(const EstadoJogo&) = delete;

    const std::string& nomejogador() const { return m_nomejogador; }
    std::int32_t njogadas() const { return m_njogadas; }
    std::int16_t nvitorias() const { return m_nvitorias; }
    std::int16_t njvistas() const { return m_njvistas; }

    // Precondition: name is not empty.
    void acceptName(std::string name);
    // Precondition: canCountAnotherPlay().
    void countPlay(bool won);
    void resetPlays();
    void resetWins();
    void captureViewed(std::int16_t plays);

    // False once another play would overflow a count; only the resets clear it.
    bool canCountAnotherPlay() const { return roomForAnotherPlay(m_njogadas, m_nvitorias); }

    // Whether these counts can each take one more play, won.
    static bool roomForAnotherPlay(std::int32_t njogadas, std::int16_t nvitorias);

  private:
    std::string m_nomejogador;
    std::int32_t m_njogadas = 0;
    std::int16_t m_nvitorias = 0;
    std::int16_t m_njvistas = 0;
};

#endif
