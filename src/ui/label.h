#pragma once
// A label: a standard STATIC whose text we draw ourselves, wrapped to its width and centred vertically,
// on a background colour of its own. Line breaks may be CR, LF or CR LF; the window text stays as given, so
// WM_GETTEXT reads back exactly what was set.
#include <string>

#include "ui/control.h"
#include "ui/gdi.h"

namespace holter::ui {

enum class TextAlign { Left, Centre, Right };

class Label : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds, const std::wstring& text, TextAlign align, COLORREF back);
    // Height the text needs at the label's width in its font.
    int text_height() const;

protected:
    bool reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
    LRESULT subclass_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    TextAlign align_ = TextAlign::Left;
    static constexpr COLORREF kTextColour = RGB(0, 0, 0);
    Brush back_;
};

}  // namespace holter::ui
