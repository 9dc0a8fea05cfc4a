#ifndef ESTATISTICAS_H
#define ESTATISTICAS_H

#include <optional>
#include <string>
#include <string_view>

class EstadoJogo;

// Whether "Estatísticas" may open the statistics window: at least one play.
bool estatisticasdisponiveis(const EstadoJogo& estado);

// What a capture of the plays field found.
enum class Capture {
    taken,        // its count, now in njvistas
    noCount,      // an empty field, or a text that is no whole count
    tooManyPlays, // a count past 32767, which njvistas cannot hold
};

// Captures the play count shown in the plays field. A text that is no whole
// count from 0 to 32767 captures nothing.
Capture capturarjogadas(EstadoJogo& estado, std::string_view playsText);

// The percentage of the captured plays that were won, rounded on the exact
// quotient to two decimals, halves to even. Nothing when no play was captured.
std::optional<double> percentagemvitorias(const EstadoJogo& estado);

// The shortest text of a percentage rounded to two decimals: "50", "12,5", "33,33".
std::string textopercentagem(double percentage, std::string_view decimalSeparator);

#endif
