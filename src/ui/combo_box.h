#pragma once
// A drop-down list (standard COMBOBOX, CBS_DROPDOWNLIST): fixed items, one selected.
#include <string>

#include "ui/control.h"

namespace holter::ui {

class ComboBox : public Control {
public:
    // `bounds.height` is the height of the closed box; the list drops below it.
    void create(HWND parent, int id, const Bounds& bounds);
    void add(const std::wstring& item);
    void select(int index);
    int selected() const;
};

}  // namespace holter::ui
