/*
 * Creates an automatic check box that owns a brush in its background colour. The parent's
 * reflection passes the box's colour messages here, where that brush answers them.
 */
#include "ui/check_box.h"

namespace holter::ui {

void CheckBox::create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption, COLORREF back) {
    back_ = Brush(back);
    Control::create(L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, parent, id, bounds);
}

bool CheckBox::checked() const { return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::set_checked(bool checked) {
    SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Only the two colour messages are taken: the text background gets the colour and the brush
// becomes the result. Any other message stays with the parent.
bool CheckBox::reflect(UINT message, WPARAM wparam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return false;
    SetBkColor(reinterpret_cast<HDC>(wparam), back_.colour());
    result = reinterpret_cast<LRESULT>(back_.get());
    return true;
}

}  // namespace holter::ui
