#pragma once
// A panel: a plain container in one colour, optionally with a flat border with rounded corners.
// Its children's notifications go back to the children, so it can hold any widget of this layer.
#include "ui/control.h"
#include "ui/gdi.h"

namespace holter::ui {

class Panel : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds, COLORREF colour);
    void set_colour(COLORREF colour);
    COLORREF colour() const { return brush_.colour(); }
    // A flat border of `width` pixels with rounded corners; width 0 draws none.
    void set_border(COLORREF colour, int width);

protected:
    LRESULT window_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    Brush brush_;
    COLORREF border_colour_ = 0;
    int border_width_ = 0;
};

}  // namespace holter::ui
