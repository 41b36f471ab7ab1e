#pragma once
// TFMessageform: the suite's small always-on-top message window. It shows a text with OK (and, as a
// dialog, Cancel), closes itself after a time-out and shows the seconds left in a countdown strip that
// the user can stop.
#include <string>

#include "ui/form.h"
#include "ui/gdi.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture_button.h"
#include "ui/timer.h"

namespace holter::common {

enum class TMessageType { mtMessage, mtDialog };

// Control ids, for automation.
namespace message_ids {
inline constexpr int lblMessage = 300, pnlButtons = 301, btnCancel = 302, btnOK = 303, pnlClose = 304, btnStop = 305,
                     lblClose = 306, lblSec = 307;
}

class TFMessageform : public ui::Form {
public:
    static constexpr int kClientWidth = 446;
    static constexpr int kDefaultStopInterval = 20000;

    // Creates the window, hidden, with no owner.
    void FormCreate();
    // Shows the text modally (until it closes) or not; returns FShowResult as it stands when showing returns.
    bool Showmes(const std::wstring& Text, TMessageType tip, const std::wstring& CaptionText, bool smodal);

    void btnOKClick();
    void btnCancelClick();
    void btnStopClick();
    void StayUpTimerTimer();
    void StopTimerTimer();

    double tt = 0;  // when the window was last shown, in days
    std::wstring FMessageText;
    std::wstring FCaptionText;
    bool FShowResult = false;
    bool Fsmodal = false;

    ui::Timer StayUpTimer{1000};
    ui::Timer StopTimer{kDefaultStopInterval};

protected:
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void FormShow();
    void FormClose();
    void layout();

    ui::Font font_{L"Tahoma", 10};
    ui::Font message_font_;  // made at each showing, 10 points at the screen's resolution
    ui::Label lblMessage;
    ui::Panel pnlButtons;
    ui::PictureButton btnCancel, btnOK;
    ui::Panel pnlClose;
    ui::PictureButton btnStop;
    ui::Label lblClose, lblSec;
};

// Shows Text modally with the buttons of Kind, the caption Caption and a time-out of Seconds seconds
// (0 keeps 20); true exactly when the user pressed OK. The window lives only for this call.
bool ShowMessageWindow(const std::wstring& Text, TMessageType Kind, const std::wstring& Caption, unsigned Seconds);

}  // namespace holter::common
