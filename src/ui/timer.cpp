#include "ui/timer.h"

#include <set>

#include "ui/window_procedure.h"

namespace holter::ui {
namespace {

// The running timers: a WM_TIMER that was already queued when its timer went away finds nothing here.
std::set<const Timer*>& running() {
    static std::set<const Timer*> timers;
    return timers;
}

}  // namespace

void Timer::set_interval(unsigned interval_ms) {
    interval_ = interval_ms;
    if (enabled_) set_enabled(true);
}

// The timer's id on its window is the object's address, so the callback finds the object without a table.
void Timer::set_enabled(bool enabled) {
    const auto id = reinterpret_cast<UINT_PTR>(this);
    if (enabled_ && window_) KillTimer(window_, id);
    enabled_ = enabled && window_ && SetTimer(window_, id, interval_, &Timer::fired);
    if (enabled_)
        running().insert(this);
    else
        running().erase(this);
}

// Called from DispatchMessageW: an error of the handler ends here, reported, and the timer keeps running.
void CALLBACK Timer::fired(HWND, UINT, UINT_PTR id, DWORD) noexcept {
    auto* timer = reinterpret_cast<Timer*>(id);
    if (!running().count(timer)) return;
    if (timer->enabled_ && timer->on_timer) guarded_call([timer] { timer->on_timer(); });
}

}  // namespace holter::ui
