/*
 * Runs top-level windows that share one registered class. create() registers the class on first
 * use, turns the wanted client size into an outer window size and passes the object as the
 * creation parameter, so the window procedure can route each message to on_message(). from() maps
 * a window back to its Form through GWLP_USERDATA, but only after checking the class name.
 * show_modal() disables the thread's other visible windows and runs a nested application loop
 * until the form is hidden or destroyed. While modal_ is set, WM_CLOSE hides the form instead of
 * destroying it, and that ends the loop.
 */
#include "ui/form.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"
#include "ui/application.h"
#include "ui/control.h"

namespace holter::ui {
namespace {

constexpr wchar_t kFormClass[] = L"HolterForm";

void register_form_class() {
    // The static local runs the lambda once, on the first call. If RegisterClassExW fails and the
    // lambda throws, the static stays uninitialised and the next call tries to register again.
    static const bool registered = [] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        // CS_DBLCLKS lets forms receive double-click messages.
        window_class.style = CS_DBLCLKS;
        window_class.lpfnWndProc = &bound_window_procedure<Form>;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        // No class brush: the class is shared by every form, and each paints its own background.
        window_class.lpszClassName = kFormClass;
        if (!RegisterClassExW(&window_class)) win32::ThrowLastError("Не удалось зарегистрировать класс окна");
        return true;
    }();
    (void)registered;
}

}  // namespace

Form::~Form() {
    if (handle_) {
        // Clearing GWLP_USERDATA before DestroyWindow means from() no longer finds this object
        // during destruction. By this point the derived part of the object is already gone.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void Form::create(const FormStyle& style) {
    register_form_class();
    // The client rectangle grows by the caption and borders of the given styles, so the created
    // window's client area comes out exactly client_width by client_height.
    RECT frame{0, 0, style.client_width, style.client_height};
    AdjustWindowRectEx(&frame, style.style, FALSE, style.ex_style);
    // The brush is stored before the window exists, because the window's messages start arriving
    // inside CreateWindowExW.
    background_ = style.background;
    // If no owner is given and the application has no window yet, this is null and the form has no
    // owner.
    const HWND owner = style.owner ? style.owner : Application::instance().window();
    // The window procedure binds this object at WM_NCCREATE and sets handle_ there.
    const HWND window = CreateWindowExW(style.ex_style, kFormClass, style.caption.c_str(), style.style, CW_USEDEFAULT,
                                        CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, owner,
                                        nullptr, GetModuleHandleW(nullptr), this);
    if (!window) win32::ThrowLastError("Не удалось создать окно");
    // This runs after CreateWindowExW has returned, so WM_CREATE has already been handled and
    // handle_ is set when derived forms build their controls.
    on_created();
}

Form* Form::from(HWND window) {
    wchar_t name[32] = {};
    // The class check keeps from() off the GWLP_USERDATA of foreign windows. A class name longer
    // than the buffer gets truncated and then fails the comparison.
    if (!window || !GetClassNameW(window, name, 32) || std::wstring_view(name) != kFormClass) return nullptr;
    return reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Form::show(int command) { ShowWindow(handle_, command); }
void Form::hide() { ShowWindow(handle_, SW_HIDE); }
bool Form::visible() const { return IsWindowVisible(handle_) != FALSE; }
void Form::set_caption(const std::wstring& caption) { SetWindowTextW(handle_, caption.c_str()); }
// The close is posted, not sent, so it happens later from the message loop and still goes through
// on_close_query() in on_message().
void Form::close() { PostMessageW(handle_, WM_CLOSE, 0, 0); }

void Form::center_on_screen() {
    RECT frame{};
    GetWindowRect(handle_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The form is centred on the primary screen. For example, a screen 1920 wide and a window 800
    // wide give left = 560. A window larger than the screen gets a negative position.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::bring_to_front() {
    // SWP_SHOWWINDOW also shows a form that is hidden. SWP_NOACTIVATE leaves the focus where it
    // is.
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

namespace {

struct ThreadWindows {
    HWND except;
    std::vector<HWND> disabled;
};

// This is the EnumThreadWindows callback, called once for each top-level window of the thread. It
// disables only windows that were visible and enabled, and records them, so that only these are
// re-enabled later. Returning TRUE continues the enumeration.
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
    // The window that was active is remembered, so activation can return to it after the modal
    // loop.
    const HWND previous = GetActiveWindow();
    ThreadWindows others{handle_, {}};
    EnumThreadWindows(GetCurrentThreadId(), &disable_window, reinterpret_cast<LPARAM>(&others));
    // modal_ is set before showing, so any WM_CLOSE from now on hides the form instead of
    // destroying it.
    modal_ = true;
    show(SW_SHOW);
    SetForegroundWindow(handle_);
    const std::optional<int> quit =
        Application::instance().run_loop([this] { return !handle_ || !IsWindowVisible(handle_); });
    modal_ = false;
    // The others come back before this window goes, so the activation returns to them.
    for (HWND window : others.disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
    // The loop that this one ran inside ends too.
    if (quit) PostQuitMessage(*quit);
}

LRESULT Form::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            // A refused close does nothing. Returning 0 either way keeps DefWindowProcW from
            // destroying the window itself.
            if (on_close_query()) {
                if (modal_)
                    hide();
                else
                    DestroyWindow(handle_);
            }
            return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(handle_, &client);
            // The whole client area is filled with the form's brush. Returning 1 tells the system
            // the background is erased. A system colour value plus one works as a brush here.
            FillRect(reinterpret_cast<HDC>(wparam), &client, background_);
            return 1;
        }
        case WM_SYSCOMMAND:
            // The main window is owned by the application window: minimising goes through that, which takes
            // it to the task bar (an owned window would only shrink to a bar on the desktop).
            if ((wparam & 0xFFF0) == SC_MINIMIZE && Application::instance().window() &&
                Application::instance().main_form() == this) {
                Application::instance().minimize();
                return 0;
            }
            break;
        default:
            break;
    }
    LRESULT result = 0;
    // Notifications that no child widget handles fall through to DefWindowProcW.
    if (Control::reflect_to_child(message, wparam, lparam, result)) return result;
    return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace holter::ui
