#pragma once
// TFWaitRun: the suite's shared "operation running" window. The installer creates it hidden at
// start-up and never shows it.
#include "ui/form.h"

namespace holter::common {

class TFWaitRun : public ui::Form {
public:
    // Creates the window hidden; a tool window, so that it never gets a task bar button.
    void FormCreate(HWND owner);
};

}  // namespace holter::common
