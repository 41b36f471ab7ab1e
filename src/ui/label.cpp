/*
 * Draws the label itself. It is created owner-drawn, so its parent gets WM_DRAWITEM, and reflect()
 * paints the background and the wrapped text when that message is handed back here.
 * subclass_message() invalidates the label after a new text or font. text_height() measures the
 * same converted text at the label's width.
 */
#include "ui/label.h"

namespace holter::ui {

void Label::create(HWND parent, int id, const Bounds& bounds, const std::wstring& text, TextAlign align,
                   COLORREF back) {
    align_ = align;
    back_ = Brush(back);
    Control::create(L"STATIC", text, WS_VISIBLE | SS_OWNERDRAW, 0, parent, id, bounds);
}

int Label::text_height() const {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
    return measure_wrapped_text(text(), font, bounds().width);
}

bool Label::reflect(UINT message, WPARAM, LPARAM lparam, LRESULT& result) {
    if (message != WM_DRAWITEM) return false;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    FillRect(item.hDC, &item.rcItem, back_.get());
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(handle(), WM_GETFONT, 0, 0));
    // With no font set, the label draws in DEFAULT_GUI_FONT.
    win32::SelectedObject selected(item.hDC, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring lines = with_crlf_breaks(text());
    const UINT flags = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL |
                       (align_ == TextAlign::Centre ? DT_CENTER : align_ == TextAlign::Right ? DT_RIGHT : DT_LEFT);
    RECT area = item.rcItem;
    RECT measured = area;
    // The text is first measured on a copy of the rectangle at the same width, and then moved down
    // by half the spare height. For example, an item 40 high and text 20 high are drawn from top +
    // 10. Text taller than the item starts at the top.
    DrawTextW(item.hDC, lines.c_str(), static_cast<int>(lines.size()), &measured, flags | DT_CALCRECT);
    const int spare = (area.bottom - area.top) - (measured.bottom - measured.top);
    if (spare > 0) area.top += spare / 2;
    // A transparent text background leaves the fill made above showing between the letters.
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, IsWindowEnabled(handle()) ? kTextColour : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(item.hDC, lines.c_str(), static_cast<int>(lines.size()), &area, flags);
    result = TRUE;
    return true;
}

LRESULT Label::subclass_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // The default handling runs first, so the new text or font is stored before the repaint is
    // requested.
    const LRESULT result = default_message(message, wparam, lparam);
    // A new text or font is drawn at once.
    if (message == WM_SETTEXT || message == WM_SETFONT) InvalidateRect(handle(), nullptr, TRUE);
    return result;
}

}  // namespace holter::ui
