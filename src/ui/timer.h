#pragma once
// A window-thread timer: fires on_timer every interval while enabled; handled by whichever message loop
// runs (the main loop, or a modal window's own loop).
#include <windows.h>

#include <functional>

namespace holter::ui {

class Timer {
public:
    explicit Timer(unsigned interval_ms = 1000) : interval_(interval_ms) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { set_enabled(false); }

    // The window whose thread runs the timer; set before enabling.
    void set_window(HWND window) { window_ = window; }
    void set_interval(unsigned interval_ms);
    unsigned interval() const { return interval_; }
    // Enabling starts counting the interval anew.
    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }

    std::function<void()> on_timer;

private:
    static void CALLBACK fired(HWND, UINT, UINT_PTR id, DWORD) noexcept;
    HWND window_ = nullptr;
    unsigned interval_;
    bool enabled_ = false;
};

}  // namespace holter::ui
