#include "common/win32/wait_form.h"

namespace holter::common {

void TFWaitRun::FormCreate(HWND owner) {
    ui::FormStyle style;
    style.caption = L"Launching ";
    style.style = WS_POPUP | WS_CAPTION | WS_BORDER;
    style.ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    style.client_width = 314;
    style.client_height = 39;
    style.owner = owner;
    create(style);
}

}  // namespace holter::common
