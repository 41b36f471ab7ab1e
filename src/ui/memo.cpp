/*
 * Joins the given lines into one text for a read-only multi-line EDIT, and colours and pads that
 * control. The colours only take effect when the parent passes the EDIT's colour request on to
 * reflect. The padding is a formatting rectangle set with EM_SETRECT, and it is set again after
 * every WM_SIZE and WM_SETFONT.
 */
#include "ui/memo.h"

namespace holter::ui {

void Memo::create(HWND parent, int id, const Bounds& bounds) {
    Control::create(L"EDIT", L"", WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, parent, id, bounds);
}

void Memo::set_lines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A separator goes only between lines: {"a","b"} gives "a\r\nb" with no trailing break,
        // and an empty vector gives empty text.
        if (i) text += L"\r\n";
        text += lines[i];
    }
    set_text(text);
}

void Memo::set_colours(COLORREF text, COLORREF back) {
    text_colour_ = text;
    back_ = Brush(back);
    // Erases and repaints the whole control, so the next colour request picks up the new values.
    InvalidateRect(handle(), nullptr, TRUE);
}

void Memo::set_padding(int horizontal, int vertical) {
    pad_x_ = horizontal;
    pad_y_ = vertical;
    apply_padding();
}

void Memo::apply_padding() {
    RECT area{};
    GetClientRect(handle(), &area);
    // Negative amounts shrink the rectangle: a 200×100 client area with padding 8,4 gives a text
    // rectangle from (8,4) to (192,96).
    InflateRect(&area, -pad_x_, -pad_y_);
    SendMessageW(handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
}

bool Memo::reflect(UINT message, WPARAM wparam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLOREDIT) return false;
    const auto dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, text_colour_);
    SetBkColor(dc, back_.colour());
    // The brush paints around the text. back_ owns it, so it lives as long as the Memo.
    result = reinterpret_cast<LRESULT>(back_.get());
    return true;
}

LRESULT Memo::subclass_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // The EDIT handles the message first; the padding then goes on top of whatever rectangle the
    // control set.
    const LRESULT result = default_message(message, wparam, lparam);
    if (message == WM_SIZE || message == WM_SETFONT) apply_padding();
    return result;
}

}  // namespace holter::ui
