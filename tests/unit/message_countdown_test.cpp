// The message window's countdown and its place on the screen.
#include <gtest/gtest.h>

#include <limits>

#include "common/message_countdown.h"

using holter::common::CountdownText;
using holter::common::PlaceMessageWindow;
using holter::common::SecondsLeft;
using holter::common::StopIntervalMs;

namespace {
constexpr double kSecond = 1.0 / 86400.0;  // in days
}

TEST(MessageCountdown, StopIntervalKeepsTheDefaultAndNeverWrapsRound) {
    const struct {
        unsigned seconds;
        unsigned interval_ms;
    } cases[] = {
        {0, 20000},                       // 0 keeps the default
        {1, 1000},
        {60, 60000},
        {2147483, 2147483000u},           // the longest whole number of seconds a timer counts
        {2147484, 0x7FFFFFFFu},           // one more is cut to the longest interval
        {4294968, 0x7FFFFFFFu},           // * 1000 would wrap round to 704 ms
        {std::numeric_limits<unsigned>::max(), 0x7FFFFFFFu},
    };
    for (const auto& c : cases) EXPECT_EQ(StopIntervalMs(c.seconds), c.interval_ms) << c.seconds << " s";
}

TEST(MessageCountdown, SecondsLeftRoundsToTheNearestWithHalvesToEven) {
    // Elapsed times of 1/256 and 3/256 day are 337.5 s and 1012.5 s exactly in binary arithmetic,
    // so the cases below meet true halves.
    const struct {
        int interval_ms;
        double elapsed_days;
        int left;
    } cases[] = {
        {20000, 0.0, 20},              // at the showing
        {20000, 1.0 * kSecond, 19},    // first tick of the default time-out
        {20000, 1.03 * kSecond, 19},   // a timer a little late
        {20000, 0.97 * kSecond, 19},   // or a little early
        {60000, 1.0 * kSecond, 59},    // Seconds 60: first countdown value
        {20999, 0.0, 20},              // the interval's milliseconds beyond whole seconds are dropped
        {20000, 20.0 * kSecond, 0},
        {20000, 21.0 * kSecond, -1},
        {400000, 1.0 / 256, 62},       // 62.5 -> 62, not 63
        {401000, 1.0 / 256, 64},       // 63.5 -> 64
        {338000, 1.0 / 256, 0},        // 0.5 -> 0, not 1
        {337000, 1.0 / 256, 0},        // -0.5 -> 0, not -1
        {336000, 1.0 / 256, -2},       // -1.5 -> -2
        {1100000, 3.0 / 256, 88},      // 87.5 -> 88
        {1099000, 3.0 / 256, 86},      // 86.5 -> 86
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsLeft(c.interval_ms, c.elapsed_days), c.left)
            << c.interval_ms << " ms after " << c.elapsed_days * 86400.0 << " s";
}

TEST(MessageCountdown, AClockFarOffDoesNotOverflow) {
    EXPECT_EQ(SecondsLeft(20000, -1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(SecondsLeft(20000, 1e12), std::numeric_limits<int>::min());
}

TEST(MessageCountdown, TextIsTwoBlanksTheNumberAndTheLetter) {
    EXPECT_EQ(CountdownText(19), "  19с");
    EXPECT_EQ(CountdownText(0), "  0с");
    EXPECT_EQ(CountdownText(120), "  120с");
}

TEST(MessageCountdown, WindowSitsCentredWithItsBottomAtTheScreensMiddle) {
    const struct {
        int screen_w, screen_h, window_w, label_h, buttons_h, close_h;
        int left, top, height;
    } cases[] = {
        {1024, 768, 462, 40, 24, 16, 281, 244, 140},
        {1025, 769, 462, 40, 24, 16, 281, 244, 140},    // both halvings drop the fraction
        {1920, 1080, 463, 17, 24, 16, 728, 423, 117},
        {800, 600, 462, 200, 24, 16, 169, 0, 300},      // exactly half the screen: top at 0
    };
    for (const auto& c : cases) {
        const auto place = PlaceMessageWindow(c.screen_w, c.screen_h, c.window_w, c.label_h, c.buttons_h, c.close_h);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
        EXPECT_EQ(place.height, c.height);
        EXPECT_EQ(place.top + place.height, c.screen_h / 2);
    }
}

TEST(MessageCountdown, ATallWindowStaysBelowTheScreensTopEdge) {
    // A long message makes the window taller than half the screen: its top stays on the screen (its
    // caption reachable, its first lines visible) and it grows downwards past the middle instead.
    const auto place = PlaceMessageWindow(1024, 768, 462, 500, 24, 16);
    EXPECT_EQ(place.height, 600);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.left, 281);
}
