#ifndef CONVERSIONS_H
#define CONVERSIONS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number written at the start of the text (after any blanks), or 0 when
// the text starts with none.
double lenientNumber(std::string_view text);

// The whole text read as a decimal number with '.' as separator, or nothing
// when any character of it is not part of that number.
std::optional<double> strictNumber(std::string_view text);

// A count in plain decimal digits: no sign for counts, no blank, no grouping.
std::string countText(std::int64_t count);

#endif
