#pragma once
// A read-only, borderless memo (standard multi-line EDIT): each line is a paragraph, wrapped to the width;
// text and background in colours of its own.
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/gdi.h"

namespace holter::ui {

class Memo : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds);
    void set_lines(const std::vector<std::wstring>& lines);
    void set_colours(COLORREF text, COLORREF back);
    // Room between the control's edge and its text.
    void set_padding(int horizontal, int vertical);

protected:
    bool reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
    LRESULT subclass_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void apply_padding();
    COLORREF text_colour_ = RGB(0, 0, 0);
    Brush back_{GetSysColor(COLOR_BTNFACE)};
    int pad_x_ = 0, pad_y_ = 0;
};

}  // namespace holter::ui
