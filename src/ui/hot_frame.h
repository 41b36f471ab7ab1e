#pragma once
// The frame of an edit or list box: a one-pixel line in its normal colour that turns to the hot colour
// while the mouse is over the control or it has the keyboard focus. Optionally the text is centred
// vertically inside the frame (for single-line edits taller than their text).
#include <windows.h>

#include "ui/control.h"

namespace holter::ui {

struct FrameColours {
    COLORREF normal = GetSysColor(COLOR_BTNFACE);
    COLORREF hot = RGB(0, 128, 255);
};

class HotFrame {
public:
    void set_colours(const FrameColours& colours) { colours_ = colours; }
    void set_centred_line_height(int height) { line_height_ = height; }
    // Whether the control's own non-client painting (scroll bars) runs before the frame is drawn.
    void set_paint_scroll_bars(bool paint) { scroll_bars_ = paint; }
    bool hot() const { return hover_.hot() || focused_; }

    // Handles the control's messages that concern the frame; true with `result` when it handled one.
    // `pass_on` hands a message to the control itself.
    template <typename PassOn>
    bool on_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result, PassOn pass_on) {
        if (hover_.on_message(window, message)) redraw(window);
        switch (message) {
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                focused_ = message == WM_SETFOCUS;
                result = pass_on(message, wparam, lparam);
                redraw(window);
                return true;
            case WM_NCCALCSIZE:
                result = pass_on(message, wparam, lparam);
                centre(reinterpret_cast<RECT*>(lparam));
                return true;
            case WM_NCPAINT:
                result = scroll_bars_ ? pass_on(message, wparam, lparam) : 0;
                paint(window);
                return true;
            default:
                return false;
        }
    }

private:
    void redraw(HWND window) const { RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE); }
    void centre(RECT* client) const;
    void paint(HWND window) const;

    FrameColours colours_;
    int line_height_ = 0;
    bool scroll_bars_ = false;
    bool focused_ = false;
    HoverTracker hover_;
};

// A standard control that wears the hot frame.
class FramedControl : public Control {
protected:
    LRESULT subclass_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        LRESULT result = 0;
        if (frame_.on_message(handle(), message, wparam, lparam, result,
                              [this](UINT m, WPARAM w, LPARAM l) { return default_message(m, w, l); }))
            return result;
        return default_message(message, wparam, lparam);
    }
    HotFrame frame_;
};

}  // namespace holter::ui
