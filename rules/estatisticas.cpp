/*
 * Works out the winning percentage in two steps: a play count is first captured from text into the
 * shared state, then the wins are divided by that captured count, not by the running one. The
 * quotient is taken in whole hundredths of a percent, which keeps the rounding exact.
 */
#include "estatisticas.h"

#include "conversions.h"
#include "estadojogo.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// numerator / denominator to the nearest whole number, halves to even.
// Precondition: numerator >= 0, denominator > 0.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    // Doubling the remainder finds ties without fractions: 1 win in 32 plays gives 10000 / 32 =
    // 312, remainder 16, a tie; 312 is even, so the result stays 3.12.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) {
        return quotient + 1;
    }
    return quotient;
}

} // namespace

bool estatisticasdisponiveis(const EstadoJogo& estado) {
    return estado.njogadas() >= 1;
}

Capture capturarjogadas(EstadoJogo& estado, std::string_view playsText) {
    const auto number = strictNumber(playsText);
    if (!number) {
        return Capture::noCount;
    }
    const double whole = std::nearbyint(*number); // the default rounding: halves to even
    if (whole < 0) {
        return Capture::noCount;
    }
    // Tested before the cast, which is undefined for a double outside the target's range.
    if (whole > std::numeric_limits<std::int16_t>::max()) {
        return Capture::tooManyPlays;
    }
    estado.captureViewed(static_cast<std::int16_t>(whole));
    return Capture::taken;
}

std::optional<double> percentagemvitorias(const EstadoJogo& estado) {
    if (estado.njvistas() <= 0 || estado.nvitorias() < 0) {
        return std::nullopt;
    }
    const std::int64_t hundredths =
        roundedQuotient(std::int64_t{estado.nvitorias()} * 10000, std::int64_t{estado.njvistas()});
    return static_cast<double>(hundredths) / 100.0;
}

std::string textopercentagem(double percentage, std::string_view decimalSeparator) {
    const std::int64_t hundredths = std::llround(std::fabs(percentage) * 100.0);
    std::string text = countText(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += decimalSeparator;
        // 3305 hundredths give "33" and "05"; 1250 give "12" and "5".
        text += fraction % 10 == 0 ? countText(fraction / 10)
                                   : (fraction < 10 ? "0" : "") + countText(fraction);
    }
    return text;
}
