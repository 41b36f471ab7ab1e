#include "common/message_countdown.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace holter::common {

unsigned StopIntervalMs(unsigned seconds) {
    constexpr unsigned long long kDefaultMs = 20000, kLongestMs = 0x7FFFFFFF;
    if (seconds == 0) return static_cast<unsigned>(kDefaultMs);
    return static_cast<unsigned>(std::min<unsigned long long>(seconds * 1000ULL, kLongestMs));
}

int SecondsLeft(int stop_interval_ms, double elapsed_days) {
    const double left = static_cast<double>(stop_interval_ms / 1000) - elapsed_days * 24.0 * 60.0 * 60.0;
    // std::nearbyint rounds halves to the even neighbour under the default rounding mode. A clock that
    // jumps far (or a NaN) must not overflow the conversion to int.
    const double rounded = std::nearbyint(left);
    if (!(rounded > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(rounded < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

std::string CountdownText(int seconds) { return "  " + std::to_string(seconds) + "с"; }

MessagePlacement PlaceMessageWindow(int screen_width, int screen_height, int window_width, int label_height,
                                    int buttons_height, int close_height) {
    const int height = label_height + buttons_height + close_height + 60;
    // A window taller than half the screen would reach above its top edge, out of the user's reach
    // (caption included); it then starts at the top and grows past the middle instead.
    const int top = std::max(0, screen_height / 2 - height);
    return {.left = (screen_width - window_width) / 2, .top = top, .height = height};
}

}  // namespace holter::common
