#include "main/win32/main_form.h"

namespace holter::main {

void TFMain::FormCreate() {
    ui::FormStyle style;
    style.caption = L"Установка комплекса";
    // Single fixed border: system menu, minimise and maximise boxes, no sizing by dragging.
    style.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    style.client_width = kClientWidth;
    style.client_height = kClientHeight;
    create(style);
    FCanClose = true;
}

void TFMain::show_centred() {
    center_on_screen();
    show(SW_SHOWNORMAL);
    UpdateWindow(handle());
}

LRESULT TFMain::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return Form::on_message(message, wparam, lparam);
}

}  // namespace holter::main
