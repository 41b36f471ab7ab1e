/*
 * Wraps the common-controls progress bar: create sets its 32-bit range and its step by messages,
 * then starts it at the minimum. Position and stepping are single messages to the control.
 */
#include "ui/progress_bar.h"

#include <commctrl.h>

namespace holter::ui {

void ProgressBar::create(HWND parent, int id, const Bounds& bounds, int minimum, int maximum, int step) {
    Control::create(PROGRESS_CLASSW, L"", WS_VISIBLE | PBS_SMOOTH, 0, parent, id, bounds);
    SendMessageW(handle(), PBM_SETRANGE32, minimum, maximum);
    SendMessageW(handle(), PBM_SETSTEP, step, 0);
    // Starts at the minimum whatever position the control held before.
    set_position(minimum);
}

void ProgressBar::set_position(int position) { SendMessageW(handle(), PBM_SETPOS, position, 0); }
int ProgressBar::position() const { return static_cast<int>(SendMessageW(handle(), PBM_GETPOS, 0, 0)); }
void ProgressBar::step_it() { SendMessageW(handle(), PBM_STEPIT, 0, 0); }

}  // namespace holter::ui
