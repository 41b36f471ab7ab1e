#pragma once
// A single-line edit (standard EDIT) with the hot frame: frame in the button-face colour, RGB(0, 128, 255)
// while hot; the text sits in the vertical middle.
#include <string>

#include "ui/control.h"
#include "ui/hot_frame.h"

namespace holter::ui {

class Edit : public FramedControl {
public:
    void create(HWND parent, int id, const Bounds& bounds, const std::wstring& text = L"");
    // Sets the font and centres its line inside the frame.
    void set_text_font(HFONT font, int line_height);
};

}  // namespace holter::ui
