#pragma once
// The stand-in font files of tests/data/fonts, read whole.
#include <fstream>
#include <sstream>
#include <string>

namespace holter::test {

inline std::string read_test_font(const std::string& name) {
    std::ifstream file(std::string(HOLTER_TEST_DATA) + "/fonts/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace holter::test
