#include "ui/form.h"

#include <exception>

#include <vector>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"
#include "ui/application.h"
#include "ui/control.h"

namespace holter::ui {
namespace {

constexpr wchar_t kFormClass[] = L"HolterForm";

void register_form_class() {
    static const bool registered = [] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.style = CS_DBLCLKS;
        window_class.lpfnWndProc = DefWindowProcW;  // replaced per window in create()
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        window_class.lpszClassName = kFormClass;
        if (!RegisterClassExW(&window_class)) win32::throw_last_error("Cannot register the window class");
        return true;
    }();
    (void)registered;
}

}  // namespace

Form::~Form() {
    if (handle_) {
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void Form::create(const FormStyle& style) {
    register_form_class();
    RECT frame{0, 0, style.client_width, style.client_height};
    AdjustWindowRectEx(&frame, style.style, FALSE, style.ex_style);
    handle_ = CreateWindowExW(style.ex_style, kFormClass, style.caption.c_str(), style.style, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, style.owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!handle_) win32::throw_last_error("Cannot create the window");
    SetClassLongPtrW(handle_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(style.background));
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form::window_procedure));
    on_created();
}

void Form::show(int command) { ShowWindow(handle_, command); }
void Form::hide() { ShowWindow(handle_, SW_HIDE); }
bool Form::visible() const { return IsWindowVisible(handle_) != FALSE; }
void Form::set_caption(const std::wstring& caption) { SetWindowTextW(handle_, caption.c_str()); }
void Form::close() { PostMessageW(handle_, WM_CLOSE, 0, 0); }

void Form::center_on_screen() {
    RECT frame{};
    GetWindowRect(handle_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::bring_to_front() {
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

namespace {

struct ThreadWindows {
    HWND except;
    std::vector<HWND> disabled;
};

BOOL CALLBACK disable_window(HWND window, LPARAM data) {
    auto* windows = reinterpret_cast<ThreadWindows*>(data);
    if (window != windows->except && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        windows->disabled.push_back(window);
    }
    return TRUE;
}

}  // namespace

void Form::show_modal() {
    const HWND previous = GetActiveWindow();
    ThreadWindows others{handle_, {}};
    EnumThreadWindows(GetCurrentThreadId(), &disable_window, reinterpret_cast<LPARAM>(&others));
    modal_ = true;
    show(SW_SHOW);
    SetForegroundWindow(handle_);
    MSG message{};
    bool quit = false;
    while (handle_ && IsWindowVisible(handle_)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = true;
            break;
        }
        if (handle_ && IsDialogMessageW(handle_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    modal_ = false;
    // The others come back before this window goes, so the activation returns to them.
    for (HWND window : others.disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
    if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

LRESULT Form::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CLOSE) {
        if (on_close_query()) {
            if (modal_)
                hide();
            else
                DestroyWindow(handle_);
        }
        return 0;
    }
    LRESULT result = 0;
    if (Control::reflect_to_child(message, wparam, lparam, result)) return result;
    return DefWindowProcW(handle_, message, wparam, lparam);
}

LRESULT CALLBACK Form::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        form->handle_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // An error that no handler caught ends that handler and reaches the standard error report;
    // it must not unwind through the system's frames.
    try {
        return form->on_message(message, wparam, lparam);
    } catch (const std::exception& error) {
        Application::instance().show_error(win32::widen(error.what()));
        return 0;
    }
}

}  // namespace holter::ui
