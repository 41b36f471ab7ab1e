#pragma once
// The message window's countdown and placement: the arithmetic behind its timers and its position.
#include <string>

namespace holter::common {

// The time-out of a window shown for `seconds` seconds, in the milliseconds the stop timer counts: 0 keeps
// the default 20 000; a time-out beyond the longest a timer can count (0x7FFFFFFF ms, about 24.8 days) is
// cut to that, never wrapped round to a short one.
unsigned StopIntervalMs(unsigned seconds);

// Seconds left before the window closes itself: (stop_interval_ms / 1000, fraction dropped) minus the
// time since it was shown (in days) in seconds, rounded to the nearest integer, halves to even.
int SecondsLeft(int stop_interval_ms, double elapsed_days);

// The countdown label's text: two blanks, the seconds, the letter "с".
std::string CountdownText(int seconds);

struct MessagePlacement {
    int left, top, height;
};

// Outer height = label + buttons + countdown strip + 60; the bottom edge sits at the screen's
// vertical middle and the window is centred horizontally (halvings drop the fraction). A window
// taller than half the screen starts at the screen's top edge instead of reaching above it.
MessagePlacement PlaceMessageWindow(int screen_width, int screen_height, int window_width, int label_height,
                                    int buttons_height, int close_height);

}  // namespace holter::common
