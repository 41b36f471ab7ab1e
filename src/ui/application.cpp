#include "ui/application.h"

#include "ui/form.h"

namespace holter::ui {

Application& Application::instance() {
    static Application application;
    return application;
}

namespace {

void dispatch(MSG& message) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void Application::run() {
    MSG message{};
    while (main_form_ && main_form_->handle()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        if (main_form_->handle() && IsDialogMessageW(main_form_->handle(), &message)) continue;
        dispatch(message);
    }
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

int Application::message_box(const std::wstring& text, UINT style) const {
    const HWND owner = main_form_ ? main_form_->handle() : nullptr;
    return MessageBoxW(owner, text.c_str(), title_.c_str(), style);
}

}  // namespace holter::ui
