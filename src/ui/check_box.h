#pragma once
// A check box (standard BUTTON, BS_AUTOCHECKBOX) on a background colour of its own.
#include <string>

#include "ui/control.h"
#include "ui/gdi.h"

namespace holter::ui {

class CheckBox : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption, COLORREF back);
    bool checked() const;
    void set_checked(bool checked);

protected:
    bool reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;

private:
    Brush back_;
};

}  // namespace holter::ui
