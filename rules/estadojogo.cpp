/*
 * Plain updates of the shared counts; countPlay checks no limit itself and relies on
 * roomForAnotherPlay having been asked first.
 */
#include "estadojogo.h"

#include <limits>
#include <utility>

void EstadoJogo::acceptName(std::string name) {
    m_nomejogador = std::move(name);
}

void EstadoJogo::countPlay(bool won) {
    if (won) {
        ++m_nvitorias;
    }
    ++m_njogadas;
}

void EstadoJogo::resetPlays() {
    m_njogadas = 0;
}

void EstadoJogo::resetWins() {
    m_nvitorias = 0;
}

void EstadoJogo::captureViewed(std::int16_t plays) {
    m_njvistas = plays;
}

bool EstadoJogo::roomForAnotherPlay(std::int32_t njogadas, std::int16_t nvitorias) {
    // The outcome is not known here, so at 32767 wins even a play that would be lost is refused.
    return nvitorias < std::numeric_limits<std::int16_t>::max() &&
           njogadas < std::numeric_limits<std::int32_t>::max();
}
