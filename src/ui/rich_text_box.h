#pragma once
// A read-only rich-text box: the RichEdit control of Msftedit.dll (loaded from System32 only), its
// document streamed in as RTF, without a border line, with an inner margin and a background colour.
#include <string>

#include "ui/control.h"

namespace holter::ui {

class RichTextBox : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds);
    // Replaces the content with the RTF document; false when the control refused it.
    bool load_rtf(const std::string& rtf);
    void set_back_colour(COLORREF colour);
    void set_inner_margin(int pixels);

protected:
    LRESULT subclass_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void apply_margin();
    int margin_ = 0;
};

}  // namespace holter::ui
