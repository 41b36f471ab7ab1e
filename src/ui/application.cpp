#include "ui/application.h"

#include <exception>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"
#include "ui/form.h"

namespace holter::ui {
namespace {

constexpr wchar_t kApplicationClass[] = L"HolterApplication";
constexpr wchar_t kUnknownErrorText[] = L"Непредвиденная ошибка программы. Действие прервано.";
// Posted to the application window: hand the activation on once the system has finished activating it.
constexpr UINT kPassActivation = WM_APP + 1;
// Sent to the application window from another thread: run an InvokeRequest on the window's thread.
constexpr UINT kInvoke = WM_APP + 2;

struct InvokeRequest {
    const std::function<void()>* call;
    std::exception_ptr error;
};

void register_application_class() {
    static const bool registered = [] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = &bound_window_procedure<Application>;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        window_class.lpszClassName = kApplicationClass;
        if (!RegisterClassExW(&window_class)) win32::ThrowLastError("Не удалось зарегистрировать класс окна приложения");
        return true;
    }();
    (void)registered;
}

}  // namespace

void report_uncaught_error(std::exception_ptr error) noexcept {
    try {
        std::wstring text = kUnknownErrorText;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& known) {
            text = win32::widen(known.what());
        } catch (...) {
        }
        Application::instance().show_error(text);
    } catch (...) {
        // Not even the text could be made (no memory left): there is nothing to tell the user with.
    }
}

Application& Application::instance() {
    static Application application;
    return application;
}

Application::~Application() {
    if (window_) DestroyWindow(window_);
}

void Application::set_title(std::wstring title) {
    title_ = std::move(title);
    if (window_) SetWindowTextW(window_, title_.c_str());
}

void Application::create_window() {
    if (window_) return;
    register_application_class();
    // No size, in the middle of the screen: the window is "shown" for the task bar, yet nothing of it is seen.
    const HWND window = CreateWindowExW(0, kApplicationClass, title_.c_str(),
                                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) win32::ThrowLastError("Не удалось создать окно приложения");
}

void Application::run() {
    if (window_) ShowWindow(window_, SW_SHOWNA);
    run_loop([this] { return !main_form_ || !main_form_->handle(); });
    if (window_) DestroyWindow(window_);
}

bool Application::next_message(MSG& message) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) message.wParam = 0;
    return got != 0 && got != -1;
}

void Application::dispatch(MSG& message) {
    // Tab, the arrow keys, Enter and Esc move between and press the controls of the form they are typed in.
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && Form::from(root) && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Application::process_messages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

void Application::process_messages_until(HANDLE object) {
    std::optional<int> quit;
    for (;;) {
        // Sent messages, posted messages and input wake the wait as well as the object does.
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke != WAIT_OBJECT_0 + 1) break;  // signalled (or a handle that cannot be waited for)
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = static_cast<int>(message.wParam);
                continue;
            }
            dispatch(message);
        }
    }
    if (quit) PostQuitMessage(*quit);
}

void Application::invoke(const std::function<void()>& call) {
    if (!window_ || GetWindowThreadProcessId(window_, nullptr) == GetCurrentThreadId()) {
        call();
        return;
    }
    InvokeRequest request{&call, nullptr};
    SendMessageW(window_, kInvoke, 0, reinterpret_cast<LPARAM>(&request));
    if (request.error) std::rethrow_exception(request.error);
}

void Application::minimize() {
    if (window_) ShowWindow(window_, SW_MINIMIZE);
}

int Application::message_box(const std::wstring& text, UINT style) const {
    const HWND owner = main_form_ ? main_form_->handle() : nullptr;
    return MessageBoxW(owner, text.c_str(), title_.c_str(), style);
}

LRESULT Application::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            // "Close window" on the task bar button: the main window decides, as its own close box does.
            if (main_form_ && main_form_->handle()) main_form_->close();
            return 0;
        case WM_SIZE:
            // The forms go with the application window, and come back with it (the system does so on its own
            // where it hides owned windows of a minimised owner; doing it here too is harmless).
            if (wparam == SIZE_MINIMIZED) ShowOwnedPopups(window_, FALSE);
            if (wparam == SIZE_RESTORED) ShowOwnedPopups(window_, TRUE);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE && !IsIconic(window_)) PostMessageW(window_, kPassActivation, 0, 0);
            return 0;
        case kInvoke: {
            auto* request = reinterpret_cast<InvokeRequest*>(lparam);
            try {
                (*request->call)();
            } catch (...) {
                request->error = std::current_exception();
            }
            return 0;
        }
        case kPassActivation: {
            if (!main_form_ || !main_form_->handle() || GetActiveWindow() != window_) return 0;
            // The window that the main window waits for (a message box) when there is one, else the main window.
            HWND target = GetLastActivePopup(main_form_->handle());
            if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = main_form_->handle();
            if (IsWindowVisible(target)) SetActiveWindow(target);
            return 0;
        }
        default:
            return DefWindowProcW(window_, message, wparam, lparam);
    }
}

}  // namespace holter::ui
