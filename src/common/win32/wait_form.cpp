#include "common/win32/wait_form.h"

#include "common/wait_caption.h"
#include "platform/win32/utf16.h"
#include "ui/application.h"

namespace holter::common {

void TFWaitRun::FormCreate(HWND owner) {
    ui::FormStyle style;
    style.caption = L"Запуск Ордалин...";
    // Single fixed border, a caption without any buttons, always on top.
    style.style = WS_POPUP | WS_CAPTION | WS_BORDER | WS_DLGFRAME;
    style.ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    style.client_width = 314;
    style.client_height = 39;
    style.owner = owner;
    create(style);
    LblProgress.create(handle(), 1, {0, 0, 314, 19}, L"", ui::TextAlign::Left, GetSysColor(COLOR_BTNFACE));
    LblProgress.set_font(font_.get());
    ProgressBar.create(handle(), 2, {0, 19, 314, 20}, 0, kSteps, 1);
    set_caption_from_type();
}

void TFWaitRun::set_caption_from_type() { set_caption(win32::widen(WaitCaption(typemessage))); }

void TFWaitRun::FormShow() {
    set_caption_from_type();
    center_on_screen();
    show(SW_SHOWNOACTIVATE);
}

void TFWaitRun::Next(const std::wstring& msg) noexcept {
    try {
        ProgressBar.step_it();
        LblProgress.set_text(msg);
        ui::Application::instance().process_messages();
    } catch (...) {
        // The bar only keeps the user company; nothing it does may stop the work it accompanies.
    }
}

}  // namespace holter::common
