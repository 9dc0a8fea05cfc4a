/*
 * Turns text into numbers and counts into text. The lenient and the strict reader share one parser
 * of a leading number; the first falls back to 0, the second also demands that the number use up
 * the whole text.
 */
#include "conversions.h"

#include <charconv>
#include <cmath>

namespace {

std::optional<double> numberAtStart(std::string_view text, std::size_t* used) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // from_chars also accepts "inf" and "nan", which must not pass as numbers.
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    *used = static_cast<std::size_t>(end - text.data());
    return value;
}

} // namespace

double lenientNumber(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    // from_chars takes a leading minus but rejects a plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::size_t used = 0;
    return numberAtStart(text, &used).value_or(0);
}

std::optional<double> strictNumber(std::string_view text) {
    std::size_t used = 0;
    const auto value = numberAtStart(text, &used);
    if (!value || used != text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string countText(std::int64_t count) {
    return std::to_string(count);
}
