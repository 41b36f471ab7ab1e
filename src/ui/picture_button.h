#pragma once
// A push button with our own look, drawn on a standard owner-drawn BUTTON (so Tab, Space, BM_CLICK and
// screen readers keep working): a face and a frame colour, a two-state picture, hot tracking under the
// mouse, a focus mark, a pressed look.
#include <functional>
#include <string>

#include "ui/control.h"
#include "ui/glyph.h"

namespace holter::ui {

struct ButtonColours {
    COLORREF face = RGB(244, 244, 240);
    COLORREF frame = RGB(0, 60, 116);
    COLORREF highlight = RGB(106, 141, 244);  // pressed
    COLORREF hot_track = RGB(255, 199, 60);   // under the mouse
    COLORREF back = RGB(236, 236, 235);       // what lies around the rounded corners
};

class PictureButton : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption, Glyph glyph,
                const ButtonColours& colours = {});

    std::function<void()> on_click;

protected:
    bool reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
    LRESULT subclass_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void draw(const DRAWITEMSTRUCT& item) const;
    ButtonColours colours_;
    Glyph glyph_ = Glyph::None;
    HoverTracker hover_;
};

}  // namespace holter::ui
