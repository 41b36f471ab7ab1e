// Numbers turned into text keep "." as the decimal separator even under a locale that uses ",".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>

#include "common/number_format.h"

using holter::common::FloatToFixed;
using holter::common::FloatToText;

namespace {

// Switches the C and C++ global locales to one with a decimal comma for one test, where the system has one.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU.utf8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                break;
            }
        }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace

TEST(NumberFormat, UsesPointAsDecimalSeparator) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.5, "1.5"}, {1.0, "1"}, {0.1, "0.1"}, {-2.25, "-2.25"}, {1234567.5, "1234567.5"}};
    CommaLocale locale;  // whether or not the machine has such a locale, the result must not change
    if (locale.active()) {
        // The locale really uses a comma, so a formatter that consulted it would fail below.
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 1.5);
        EXPECT_STREQ(printed, "1,5");
    }
    for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
    EXPECT_EQ(FloatToFixed(1.25, 3), "1.250");
    EXPECT_EQ(FloatToFixed(-0.5, 1), "-0.5");
    EXPECT_EQ(FloatToFixed(1234.5, 0), "1234");  // half to even
}
