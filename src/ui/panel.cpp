/*
 * Paints a panel of its own window class. WM_ERASEBKGND fills the client area with the panel's
 * brush, and WM_PAINT adds an optional rounded border. Notifications and colour requests from
 * children are first offered back to the child through reflect_to_child. Static and button
 * children that give no answer are drawn on the panel's own colour, so their background matches
 * it.
 */
#include "ui/panel.h"

namespace holter::ui {

void Panel::create(HWND parent, int id, const Bounds& bounds, COLORREF colour) {
    register_own_class(L"HolterPanel");
    // The brush exists before the window is created, so any erase during creation already has it.
    brush_ = Brush(colour);
    Control::create(L"HolterPanel", L"", WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, id,
                    bounds);
}

void Panel::set_colour(COLORREF colour) {
    brush_ = Brush(colour);
    // TRUE makes the next paint erase, and the erase is the step that applies the new brush.
    InvalidateRect(handle(), nullptr, TRUE);
}

void Panel::set_border(COLORREF colour, int width) {
    border_colour_ = colour;
    border_width_ = width;
    InvalidateRect(handle(), nullptr, TRUE);
}

LRESULT Panel::window_message(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    switch (message) {
        case WM_ERASEBKGND: {
            RECT area{};
            GetClientRect(handle(), &area);
            FillRect(reinterpret_cast<HDC>(wparam), &area, brush_.get());
            // Nonzero tells the system the background is already erased.
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(handle(), &paint);
            if (border_width_ > 0) {
                RECT area{};
                GetClientRect(handle(), &area);
                Pen pen(border_colour_, border_width_);
                win32::SelectedObject selected_pen(dc, pen.get());
                // The null brush leaves the inside unfilled, so only the outline goes over the
                // erased background.
                win32::SelectedObject selected_brush(dc, GetStockObject(NULL_BRUSH));
                // 8,8 is the width and height of the corner ellipse in pixels.
                RoundRect(dc, area.left, area.top, area.right, area.bottom, 8, 8);
            }
            EndPaint(handle(), &paint);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // The child answers first; otherwise the child's text background and brush are the
            // panel's colour.
            if (reflect_to_child(message, wparam, lparam, result)) return result;
            SetBkColor(reinterpret_cast<HDC>(wparam), brush_.colour());
            return reinterpret_cast<LRESULT>(brush_.get());
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            // Messages the child does not answer fall through to Control's own handling.
            if (reflect_to_child(message, wparam, lparam, result)) return result;
            break;
        default:
            break;
    }
    return Control::window_message(message, wparam, lparam);
}

}  // namespace holter::ui
