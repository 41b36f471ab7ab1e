#pragma once
// A progress bar (the common controls' msctls_progress32), smooth, with a range and a step.
#include "ui/control.h"

namespace holter::ui {

class ProgressBar : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds, int minimum, int maximum, int step);
    void set_position(int position);
    int position() const;
    // Advances by the step; past the maximum the bar starts again from the beginning.
    void step_it();
};

}  // namespace holter::ui
