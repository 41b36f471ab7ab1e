#pragma once
// A top-level window of our own over Win32: registers its class once, routes messages to the object,
// keeps a fixed client size and asks before closing. Wizard, message and wait windows derive from it.
#include <windows.h>

#include <string>

namespace holter::ui {

struct FormStyle {
    std::wstring caption;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD ex_style = 0;
    int client_width = 640;
    int client_height = 480;
    HWND owner = nullptr;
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
    // The window's messages; the default hands child notifications back to the child widgets and the
    // rest to DefWindowProcW.
    virtual LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);

private:
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    HWND handle_ = nullptr;
    bool modal_ = false;
};

}  // namespace holter::ui
