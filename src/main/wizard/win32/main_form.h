#pragma once
// TFMain: the installer's wizard window, its only visible window and the application's main window.
// It composes the widgets, paints the skin and hands every event to the WizardController. It owns no
// service and no run: the composition root lends it what it shows, and "Начать установку" and
// "Изменить настройки" go to the actions it was given; the run then uses this window as its
// InstallationWindow.
#include <array>
#include <functional>
#include <string>

#include "main/installation/installation.h"
#include "main/skin/skin.h"
#include "main/wizard/wizard_controller.h"
#include "platform/image_decoder.h"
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

// What the window shows its pages from, lent by the composition root.
struct WizardServices {
    platform::FileSystem& files;                   // the folder page prepares the chosen folder
    const platform::ProgramResources& resources;   // skin images, supplier's information, texts 0 and 1
    const platform::ImageDecoder& images;          // the skin's PNG images
    std::string distribution_folder;               // where a relative folder entry lies, ending in "\"
};

// What the window's two action buttons start.
struct WizardActions {
    // "Начать установку", with the pages' choices.
    std::function<void(const installation::InstallationChoices&)> install;
    // "Изменить настройки" on the system font-size page.
    std::function<void()> change_font_size;
};

class TFMain : public ui::Form, private WizardView, private installation::InstallationWindow {
public:
    static constexpr int kClientWidth = 954;
    static constexpr int kClientHeight = 579;

    TFMain(WizardServices services, WizardActions actions)
        : services_(std::move(services)), actions_(std::move(actions)) {}
    // Creates the window (FormCreate runs here), hidden; the message loop's start shows it centred.
    void FormCreate();
    // Shows the window centred on the screen, as the loop's start does, then makes the pages not yet made.
    void show_centred();

    // Whether a close request is granted (false only while the installation works or waits for a
    // program it started).
    bool FCanClose() const { return controller_.FCanClose; }

    // The window's side of an installation run.
    installation::InstallationWindow& installation_window() { return *this; }
    // The pages as the command line fills them in: the folder edit's text (when given) and the driver
    // check box.
    void PresetChoices(const std::optional<std::string>& folder, bool install_driver);

protected:
    bool on_close_query() override { return controller_.FormCloseQuery(); }
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    // The window's controls: the skin, the text box, the page control, and the welcome page; every other
    // page (its panel and its controls) is made by create_page.
    void create_controls();
    // Makes the page's controls, once: before the page is first shown or its controls are first used, and
    // for every page as soon as the window has first shown itself (show_centred). Start-up then makes only
    // what the first sight of the window needs.
    void create_page(int page);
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
    int Append(const std::string& line) override;
    void Replace(int index, const std::string& line) override;
    std::string Line(int index) const override;
    void Pump() override;
    void SetHourglass(bool on) override;
    void SetCloseAllowed(bool allowed) override;
    void ShowProgressPage() override;
    void ShowFontSizePage() override;
    void EnableExit() override;
    void RepaintLog() override;
    void ShowError(const std::string& text) override;
    bool ConfirmWarning(const std::string& question) override;
    bool AskRetry(const std::string& text) override;

    // Members are constructed in this order: the services before the controller that holds a reference.
    WizardServices services_;
    WizardActions actions_;
    WizardController controller_{*this, services_.files};
    bool hourglass_ = false;
    std::array<bool, 6> page_created_{};
    // The folder edit's text and the driver check box's state while their pages are not made yet.
    std::wstring path_text_;
    bool install_driver_ = true;

    SkinImages skin_;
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
