#pragma once
// A top-level window of our own over Win32: registers its class once, routes every message of the window
// to the object from the first (WM_NCCREATE) to the last, keeps a fixed client size and asks before closing.
// Wizard, message and wait windows derive from it.
#include <windows.h>

#include <string>

#include "ui/window_procedure.h"

namespace holter::ui {

struct FormStyle {
    std::wstring caption;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD ex_style = 0;
    int client_width = 640;
    int client_height = 480;
    HWND owner = nullptr;  // none: the application window, once there is one
    // The brush of this form's background; the form does not own it (a system colour brush, or one that
    // outlives the form).
    HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
};

class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    // Creates the window hidden, with the client area of the requested size.
    void create(const FormStyle& style);
    HWND handle() const { return handle_; }
    // The form behind a window of this layer's form class, or null.
    static Form* from(HWND window);

    void show(int command = SW_SHOW);
    void hide();
    bool visible() const;
    void center_on_screen();
    void set_caption(const std::wstring& caption);
    // Asks the window to close; it closes only when on_close_query() grants it.
    void close();
    // Shows the window modally: the application's other windows are disabled and this window's own
    // message loop runs until the window is hidden or destroyed; then they are enabled again.
    void show_modal();
    // Puts the window in front of the others without taking the focus from it.
    void bring_to_front();

protected:
    // Called once the window exists (WM_CREATE has run).
    virtual void on_created() {}
    // Whether a close request is granted.
    virtual bool on_close_query() { return true; }
    // Every message of the window from WM_NCCREATE on, WM_CREATE included (handle() is valid in all of them,
    // though the derived form's controls may not exist yet); only the WM_GETMINMAXINFO that the system sends
    // before WM_NCCREATE, when no object can be known yet, gets the default. The default paints the
    // background with the form's brush, hands child notifications back to the child widgets and the rest to
    // DefWindowProcW.
    virtual LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);

private:
    void attach_window(HWND window) { handle_ = window; }
    void detach_window() { handle_ = nullptr; }
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) { return on_message(message, wparam, lparam); }
    template <typename Window>
    friend LRESULT CALLBACK bound_window_procedure(HWND, UINT, WPARAM, LPARAM) noexcept;

    HWND handle_ = nullptr;
    HBRUSH background_ = nullptr;
    bool modal_ = false;
};

}  // namespace holter::ui
