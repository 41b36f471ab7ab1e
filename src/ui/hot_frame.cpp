/*
 * Does the two non-client jobs of the hot frame. centre() shrinks the client rectangle that
 * WM_NCCALCSIZE produced so one text line sits in the middle. paint() draws the one-pixel frame on
 * a DC covering the whole window, after converting the client rectangle into that DC's
 * coordinates.
 */
#include "ui/hot_frame.h"

#include "platform/win32/handles.h"
#include "ui/gdi.h"

namespace holter::ui {

void HotFrame::centre(RECT* client) const {
    // A line height of zero or less switches centring off.
    if (line_height_ <= 0) return;
    const int spare = (client->bottom - client->top) - line_height_;
    // For example, a client 30 high with a line of 20 gives spare 10: top moves down 5 and bottom
    // up 5. With spare 11, bottom moves up 6. A spare of 0 or 1 leaves the rectangle unchanged.
    if (spare <= 1) return;
    client->top += spare / 2;
    client->bottom -= spare - spare / 2;
}

void HotFrame::paint(HWND window) const {
    const win32::WindowDC window_dc(window, win32::WindowDC::Area::WholeWindow);
    const HDC dc = window_dc.get();
    if (!dc) return;
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // The client rectangle goes to screen coordinates and then is offset by the window's top-left
    // corner, so it matches the whole-window DC.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -outer.left, -outer.top);
    OffsetRect(&outer, -outer.left, -outer.top);
    // The room between the frame and the centred text takes the field's colour.
    if (!scroll_bars_) {
        const int saved = SaveDC(dc);
        ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        Brush field(IsWindowEnabled(window) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
        FillRect(dc, &outer, field.get());
        RestoreDC(dc, saved);
    }
    Brush frame(hot() ? colours_.hot : colours_.normal);
    // FrameRect draws a one-pixel line along the outer edge, after the fill, so the frame stays on
    // top.
    FrameRect(dc, &outer, frame.get());
}

}  // namespace holter::ui
