#pragma once
// TFMain: the installer's wizard window, its only visible window and the application's main window.
// It composes the widgets, paints the skin and hands every event to the WizardController; the
// installation runs in the core (installation::Installation), which this window serves as its
// InstallationWindow.
#include <functional>
#include <string>

#include "main/installation/installation.h"
#include "main/skin/skin.h"
#include "install/win32/windows_services.h"
#include "main/wizard/wizard_controller.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/gdi.h"
#include "ui/list_box.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/picture_button.h"
#include "ui/rich_text_box.h"

namespace holter::main {

// Whether the product name (string resource 1) is the second brand's, compared in upper case as the
// system's locale-aware conversion makes it.
bool IsSecondBrand(const std::wstring& product_name);

class TFMain : public ui::Form, private WizardView, private installation::InstallationWindow {
public:
    static constexpr int kClientWidth = 954;
    static constexpr int kClientHeight = 579;

    TFMain() = default;
    // Creates the window (FormCreate runs here), hidden; the message loop's start shows it centred.
    void FormCreate();
    // Shows the window centred on the screen, as the loop's start does.
    void show_centred();

    // Whether a close request is granted (false only while the installation works or waits for a
    // program it started).
    bool FCanClose() const { return controller_.FCanClose; }

    // Who hears the events of the next installation runs (nobody unless set).
    void SetInstallationObserver(installation::InstallationObserver& observer) { installation_.SetObserver(observer); }

    // For runs that the command line starts or logs: who performs "Начать установку" with the pages'
    // choices (the window's own installation unless set), the window's side of a run, and the services.
    using InstallationRunner = std::function<void(const installation::InstallationChoices&)>;
    void SetInstallationRunner(InstallationRunner runner) { installation_runner_ = std::move(runner); }
    installation::InstallationWindow& installation_window() { return *this; }
    installation::InstallationServices installation_services() { return system_.services(); }
    // The pages as the command line fills them in: the folder edit's text (when given) and the driver
    // check box.
    void PresetChoices(const std::optional<std::string>& folder, bool install_driver);

protected:
    bool on_close_query() override { return controller_.FormCloseQuery(); }
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void create_controls();
    void create_strip(int page, int height);
    void BGResize(int width, int height);
    void apply_skin_colours();
    // Enter and Esc: the page's forward or exit button, and its cancel button.
    void press_default(bool cancel);

    // WizardView
    void ShowPage(WizardPage page) override;
    bool Confirm(const std::string& question) override;
    void ShowMessage(const std::string& text, MessageStyle style) override;
    void ShowDriverWarning(const std::string& text) override;
    std::optional<std::string> ChooseFolder() override;
    std::string PathText() override;
    void SetPathText(const std::string& text) override;
    void FocusPath() override;
    void ResetLog() override;
    void RequestClose() override;

    // "Начать установку": the choices of the pages, then the installation sequence.
    void BtnInsatallClick();

    // installation::InstallationWindow (Confirm and RequestClose are shared with WizardView)
    int append(const std::string& line) override;
    void replace(int index, const std::string& line) override;
    std::string line(int index) const override;
    void Pump() override;
    void SetHourglass(bool on) override;
    void SetCloseAllowed(bool allowed) override;
    void ShowProgressPage() override;
    void ShowFontSizePage() override;
    void EnableExit() override;
    void RepaintLog() override;
    void ShowError(const std::string& text) override;
    bool ConfirmWarning(const std::string& question) override;

    // Members are constructed in this order: the services before the controller and the installation
    // that hold references to them.
    win32::Win32InstallationServices system_;
    installation::InstallationObserver no_observer_;
    WizardController controller_{*this, system_.files()};
    installation::Installation installation_{system_.services(), *this, no_observer_};
    bool hourglass_ = false;
    InstallationRunner installation_runner_;

    SkinImages skin_;
    Bitmap32 back_buffer_;
    COLORREF skin_colour_ = RGB(236, 236, 235);

    ui::Font font_ms_sans_{L"MS Sans Serif", 13};
    ui::Font font_tahoma_{L"Tahoma", 15};
    ui::Font font_times_{L"Times New Roman", 20};

    ui::PaintBox BG;
    ui::RichTextBox RichEdit1;
    ui::PageControl InsatallPages;
    ui::Panel strips_[6];

    ui::Memo MemoStart;
    ui::PictureButton BtnCancel, BtnStartNext;

    ui::Memo MemoInputPath;
    ui::Panel PnlPath;
    ui::Edit ePath;
    ui::PictureButton BtnSelectPath, BtnCancel2, BtnInputPathNext;

    ui::Memo MemoInputComponents;
    ui::Panel RzPanel13;
    ui::ComboBox CBWindows;
    ui::CheckBox CbDriverInstal;
    ui::PictureButton BtnCancel4, BtnInsatall, BtnInputComponentsBack;

    ui::ListBox LogList;
    ui::PictureButton BtnExit;

    ui::Memo MemoCancel;
    ui::PictureButton BtnExitCancel;

    ui::Memo MemoChangeFontSize;
    ui::PictureButton BtnExitOnChangefont, BtnChangeFont;
};

}  // namespace holter::main
