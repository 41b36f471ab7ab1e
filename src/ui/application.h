#pragma once
// The application object: its title and its own window, which carries the title in the task bar and owns
// the forms; the message loop; message pumping during long work; and the standard error report.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/window_procedure.h"

namespace holter::ui {

class Form;

class Application {
public:
    static Application& instance();

    // The title that the task bar and the standard message boxes show.
    void set_title(std::wstring title);
    const std::wstring& title() const { return title_; }

    // Creates the application's own window, titled with the title: it has no size, so nothing of it shows
    // but its task bar button; every form created afterwards without an owner of its own is owned by it,
    // so that the forms have no buttons of their own. Closing it from the task bar closes the main window;
    // activating it activates the main window (or the window that the main window waits for).
    void create_window();
    HWND window() const { return window_; }

    // The first form handed here is the main window: when it is destroyed the loop ends.
    void set_main_form(Form& form) { main_form_ = &form; }
    Form* main_form() const { return main_form_; }

    // Shows the application window's task bar button and runs the message loop until the main window is
    // destroyed; then the application window goes too.
    void run();
    // The message loop, for run() and for modal windows: handles messages until `done()` holds after one
    // of them. When WM_QUIT arrives first the loop ends and gives back its exit code.
    template <typename Done>
    std::optional<int> run_loop(Done&& done);
    // Lets the application handle every pending window message, repaints included.
    void process_messages();
    // Handles every message of this thread until `object` (a thread's end, an event) is signalled, and only
    // then returns. A WM_QUIT that comes meanwhile ends nothing: it is kept and posted again on the way out.
    void process_messages_until(HANDLE object);
    // Runs `call` on the thread that made the application window, and returns when it has run: on that
    // thread at once, from any other through a message to the application window, which its thread takes
    // whenever it handles messages (in its loop, in process_messages_until, in a message box). What `call`
    // raises is raised again here. Without an application window `call` runs on the calling thread.
    void invoke(const std::function<void()>& call);
    // Minimises the application: the application window goes to the task bar and hides its forms with it.
    void minimize();

    // Standard message boxes, owned by the main window, captioned with the application title.
    int message_box(const std::wstring& text, UINT style) const;
    void show_error(const std::wstring& text) const { message_box(text, MB_OK | MB_ICONERROR); }

private:
    Application() = default;
    ~Application();
    static void dispatch(MSG& message);
    // Whether a message was there; WM_QUIT gives false and its code.
    static bool next_message(MSG& message);

    void attach_window(HWND window) { window_ = window; }
    void detach_window() { window_ = nullptr; }
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    template <typename Window>
    friend LRESULT CALLBACK bound_window_procedure(HWND, UINT, WPARAM, LPARAM) noexcept;

    std::wstring title_;
    Form* main_form_ = nullptr;
    HWND window_ = nullptr;
};

template <typename Done>
std::optional<int> Application::run_loop(Done&& done) {
    MSG message{};
    while (!done()) {
        if (!next_message(message)) return static_cast<int>(message.wParam);
        dispatch(message);
    }
    return std::nullopt;
}

}  // namespace holter::ui
