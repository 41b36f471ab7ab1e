/*
 * Turns doubles into text with std::to_chars in a stack buffer and keeps only the characters up to
 * result.ptr.
 */
#include "common/number_format.h"

#include <charconv>

namespace holter::common {

std::string FloatToText(double value) {
    // 64 characters are more than the longest shortest-form text of a double.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FloatToFixed(double value, int decimals) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace holter::common
