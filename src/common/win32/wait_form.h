#pragma once
// TFWaitRun: the suite's shared "operation running" window: a caption naming the operation, one line
// of progress text and a 25-step bar that the caller advances with Next. The installer creates it
// hidden at start-up and never shows it.
#include <string>

#include "ui/form.h"
#include "ui/gdi.h"
#include "ui/label.h"
#include "ui/progress_bar.h"

namespace holter::common {

class TFWaitRun : public ui::Form {
public:
    static constexpr int kSteps = 25;

    // Creates the window hidden; a tool window, so that it never gets a task bar button.
    void FormCreate(HWND owner);
    // Shows the window centred, its caption chosen anew from typemessage.
    void FormShow();
    // Advances the bar one step (past the end it starts over), shows msg and lets the window repaint.
    // Never fails.
    void Next(const std::wstring& msg) noexcept;

    int position() const { return ProgressBar.position(); }
    std::wstring progress_text() const { return LblProgress.text(); }

    unsigned char typemessage = 0;

private:
    void set_caption_from_type();

    ui::Font font_{L"Tahoma", 13};
    ui::Label LblProgress;
    ui::ProgressBar ProgressBar;
};

}  // namespace holter::common
