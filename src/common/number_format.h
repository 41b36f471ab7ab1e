#pragma once
// Numbers as text, the one way the installer writes them: "." as the decimal separator and no
// thousands grouping, whatever the regional settings of Windows say. std::to_chars never consults a locale.
#include <string>

namespace holter::common {

// Shortest text that reads back as the same double: 1.5 -> "1.5", 2 -> "2", 0.1 -> "0.1".
std::string FloatToText(double value);

// Fixed number of decimals: FloatToFixed(1.25, 1) -> "1.2" (round half to even in binary), "-0.5", ...
std::string FloatToFixed(double value, int decimals);

}  // namespace holter::common
