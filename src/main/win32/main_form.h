#pragma once
// TFMain: the installer's wizard window, its only visible window and the application's main window.
#include "ui/form.h"

namespace holter::main {

class TFMain : public ui::Form {
public:
    static constexpr int kClientWidth = 954;
    static constexpr int kClientHeight = 579;

    // Creates the window (FormCreate runs here), hidden; the message loop's start shows it centred.
    void FormCreate();
    // Shows the window centred on the screen, as the loop's start does.
    void show_centred();

    bool FCanClose = true;

protected:
    bool on_close_query() override { return FCanClose; }
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace holter::main
