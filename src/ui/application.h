#pragma once
// The application object: its title (task bar and message box caption), the message loop that runs
// until the main window is gone, message pumping during long work, and the standard error report.
#include <windows.h>

#include <string>

namespace holter::ui {

class Form;

class Application {
public:
    static Application& instance();

    void set_title(std::wstring title) { title_ = std::move(title); }
    const std::wstring& title() const { return title_; }

    // The first form handed here is the main window: when it is destroyed the loop ends.
    void set_main_form(Form& form) { main_form_ = &form; }
    Form* main_form() const { return main_form_; }

    // Runs the message loop until the main window is destroyed.
    void run();
    // Lets the application handle every pending window message, repaints included.
    void process_messages();

    // Standard message boxes, owned by the main window, captioned with the application title.
    int message_box(const std::wstring& text, UINT style) const;
    void show_error(const std::wstring& text) const { message_box(text, MB_OK | MB_ICONERROR); }

private:
    Application() = default;
    std::wstring title_;
    Form* main_form_ = nullptr;
};

}  // namespace holter::ui
