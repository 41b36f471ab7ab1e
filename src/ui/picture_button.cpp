/*
 * Draws a standard owner-drawn BUTTON in its own colours. The parent passes WM_DRAWITEM and
 * WM_COMMAND on to reflect, which paints through draw or calls on_click on BN_CLICKED. The
 * subclass procedure gives each message to hover_ and repaints, without erasing, when hover_
 * reports a change, so draw can read hover_.hot(). draw fills the corners, frames the face, adds
 * the hot band, then centres the picture and caption as one block and moves it one pixel when
 * pressed.
 */
#include "ui/picture_button.h"

#include "ui/gdi.h"

namespace holter::ui {

void PictureButton::create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption, Glyph glyph,
                           const ButtonColours& colours) {
    colours_ = colours;
    glyph_ = glyph;
    Control::create(L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, parent, id, bounds);
}

bool PictureButton::reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    if (message == WM_DRAWITEM) {
        draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        // TRUE tells the system the item was drawn.
        result = TRUE;
        return true;
    }
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        if (on_click) on_click();
        result = 0;
        return true;
    }
    return false;
}

LRESULT PictureButton::subclass_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // FALSE skips erasing, since draw fills the whole rectangle itself.
    if (hover_.on_message(handle(), message)) InvalidateRect(handle(), nullptr, FALSE);
    // An owner-drawn button takes a double click as a second click, as a push button does.
    if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
    return default_message(message, wparam, lparam);
}

void PictureButton::draw(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    const RECT area = item.rcItem;
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const bool pressed = item.itemState & ODS_SELECTED;
    // A focus mark is drawn only when the button has focus and the system has not asked to hide
    // focus rectangles.
    const bool focused = (item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT);

    Brush back(colours_.back);
    FillRect(dc, &area, back.get());

    // A disabled button gets a fixed grey frame, whatever colours_ says.
    const COLORREF frame = enabled ? colours_.frame : RGB(160, 170, 180);
    Brush face(pressed ? colours_.highlight : colours_.face);
    {
        Pen pen(frame, 1);
        win32::SelectedObject selected_pen(dc, pen.get());
        win32::SelectedObject selected_brush(dc, face.get());
        // Fills with the face brush and outlines with the frame pen; 6,6 is the size of the corner
        // ellipse.
        RoundRect(dc, area.left, area.top, area.right, area.bottom, 6, 6);
    }
    // No hot band while pressed, so the pressed face shows plain.
    if (hover_.hot() && enabled && !pressed) {
        // Hot tracking: a band of the hot colour inside the frame.
        Pen pen(colours_.hot_track, 2);
        win32::SelectedObject selected_pen(dc, pen.get());
        win32::SelectedObject selected_brush(dc, GetStockObject(NULL_BRUSH));
        // Inset by one pixel, so the two-pixel band sits inside the frame line.
        RoundRect(dc, area.left + 1, area.top + 1, area.right - 1, area.bottom - 1, 5, 5);
    }

    const std::wstring caption = text();
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(handle(), WM_GETFONT, 0, 0));
    // When no font is set on the button, the stock GUI font both measures and draws the caption.
    win32::SelectedObject selected_font(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    // The glyph and a 6-pixel gap count as part of the content to centre.
    const int gap = glyph_ == Glyph::None ? 0 : kGlyphSize + 6;
    const int shift = pressed ? 1 : 0;
    const int content = gap + extent.cx;
    // Example: area 0..120, no glyph and a caption 40 wide give left = (120 − 40) / 2 = 40;
    // pressed adds 1, giving 41.
    int left = area.left + (area.right - area.left - content) / 2 + shift;
    if (glyph_ != Glyph::None) {
        draw_glyph(dc, glyph_, left, area.top + (area.bottom - area.top - kGlyphSize) / 2 + shift, enabled);
        left += gap;
    }
    // The text rectangle runs from the content's left edge to the area's right edge. DT_LEFT keeps
    // the caption there, and DT_VCENTER centres it vertically.
    RECT text_area{left, area.top + shift, area.right, area.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? RGB(0, 0, 0) : RGB(150, 150, 150));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text_area,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);

    if (focused) {
        RECT mark{area.left + 3, area.top + 3, area.right - 3, area.bottom - 3};
        // The focus mark sits 3 pixels in from each edge, inside the frame.
        DrawFocusRect(dc, &mark);
    }
}

}  // namespace holter::ui
