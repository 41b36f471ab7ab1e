#pragma once
// The one way a window message, or any other call from the system, reaches an object of this layer.
// The system's frames cannot pass an exception on, so every such call ends in one catch-all that reports
// the error (the standard error box) and gives the system a harmless answer.
#include <windows.h>

#include <exception>
#include <utility>

namespace holter::ui {

// The standard error box for an error that no handler caught: the error's own text for a std::exception,
// a general Russian text for anything else. Never throws.
void report_uncaught_error(std::exception_ptr error) noexcept;

// Runs `handler`, a call from the system; what it throws is reported, and the system gets `on_error`.
template <typename Result, typename Handler>
Result guarded_call(Result on_error, Handler&& handler) noexcept {
    try {
        return std::forward<Handler>(handler)();
    } catch (...) {
        report_uncaught_error(std::current_exception());
    }
    return on_error;
}

template <typename Handler>
void guarded_call(Handler&& handler) noexcept {
    guarded_call(0, [&] {
        std::forward<Handler>(handler)();
        return 0;
    });
}

// One message handled by `handler`, the only place where a message's error ends. A failed WM_PAINT still
// validates the window, or the system would ask for the same paint again at once, and show the error forever.
template <typename Handler>
LRESULT guarded_message(HWND window, UINT message, Handler&& handler) noexcept {
    bool failed = true;
    const LRESULT result = guarded_call(LRESULT{0}, [&] {
        const LRESULT handled = std::forward<Handler>(handler)();
        failed = false;
        return handled;
    });
    if (failed && message == WM_PAINT) ValidateRect(window, nullptr);
    return result;
}

// The window procedure of a window class whose windows belong to objects of type Window. The object comes
// as the create parameter of CreateWindowExW and is bound at WM_NCCREATE, the window's first message, so
// no message of the window is missed; it is unbound at WM_NCDESTROY, the last. Window provides
//   void attach_window(HWND), void detach_window(), LRESULT handle_message(UINT, WPARAM, LPARAM)
// and declares this template a friend.
template <typename Window>
LRESULT CALLBACK bound_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    Window* object = nullptr;
    if (message == WM_NCCREATE) {
        object = static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
        if (object) {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
            object->attach_window(window);
        }
    } else {
        object = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!object) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        object->detach_window();
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return guarded_message(window, message, [&] { return object->handle_message(message, wparam, lparam); });
}

}  // namespace holter::ui
