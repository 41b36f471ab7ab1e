/*
 * Creates a single-line standard edit that wears the hot frame, and fits a font's line into the
 * middle of that frame.
 */
#include "ui/edit.h"

namespace holter::ui {

void Edit::create(HWND parent, int id, const Bounds& bounds, const std::wstring& text) {
    Control::create(L"EDIT", text, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, parent, id, bounds);
}

void Edit::set_text_font(HFONT font, int line_height) {
    set_font(font);
    SendMessageW(handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(4, 4));
    frame_.set_centred_line_height(line_height);
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE at once, so the frame centres the
    // client area around the new line height without waiting for a resize.
    SetWindowPos(handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

}  // namespace holter::ui
