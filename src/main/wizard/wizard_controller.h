#pragma once
// The wizard's page flow and the decisions of its buttons. The window composes the widgets and hands
// every event here; what the user sees is asked of a WizardView, so the flow runs without a window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace holter::main {

// The pages of InsatallPages, in their order.
enum class WizardPage { tsStart, tsInputPath, tsInputComponents, tsProgressInstall, tsCancel, tsChangeFontSize };

enum class MessageStyle { Error, Warning };

// What the controller asks of the wizard window.
class WizardView {
public:
    virtual ~WizardView() = default;
    // Makes `page` the shown page; the page control reports the change through WizardController::PageShown.
    virtual void ShowPage(WizardPage page) = 0;
    // The standard confirmation box (question icon, Yes and No); true only for Yes.
    virtual bool Confirm(const std::string& question) = 0;
    // The standard message box in the error style (error icon, OK) or the warning style (warning icon, OK).
    virtual void ShowMessage(const std::string& text, MessageStyle style) = 0;
    // The auto-closing message window with OK only, an empty caption and the default time-out.
    virtual void ShowDriverWarning(const std::string& text) = 0;
    // The folder chooser; nothing when the user cancels.
    virtual std::optional<std::string> ChooseFolder() = 0;
    virtual std::string PathText() = 0;
    virtual void SetPathText(const std::string& text) = 0;
    virtual void FocusPath() = 0;
    // Empties the progress log and makes it visible.
    virtual void ResetLog() = 0;
    // Asks the window to close; the window asks FormCloseQuery.
    virtual void RequestClose() = 0;
};

inline constexpr char kCancelQuestion[] = "Вы уверены, что хотите отменить процесс установки?";
// The three lines of the driver warning, joined by single carriage returns.
inline constexpr char kDriverWarning[] =
    "Внимание!\r Если на вашем компьютере уже установлен комплекс \"Ордалин\",\r снимите галочку установки драйвера!";

class WizardController {
public:
    WizardController(WizardView& view, platform::FileSystem& files) : view_(view), files_(files) {}

    // The creation steps that belong to the flow: the default folder "C:\" + the suite's folder name,
    // FCanClose, the welcome page.
    void FormCreate(const std::string& app_name);

    // The folder that a relative installation folder lies under: the distribution folder, which start-up
    // made the current folder. Unset, relative entries are taken as typed.
    void SetDistributionFolder(std::string folder) { distribution_folder_ = std::move(folder); }

    // Called by the page control each time a page becomes the shown page.
    void PageShown(WizardPage page);
    WizardPage page() const { return page_; }

    void BtnStartNextClick();
    void BtnSelectPathClick();
    void BtnInputPathNextClick();
    void BtnInputComponentsBackClick();
    void BtnCancelClick();
    void BtnExitClick();
    // "Начать установку": runs `install` (the installation sequence) unless a run is already going.
    // While it runs the window pumps its messages, so clicks and keys can arrive: every button of the
    // wizard does nothing until the run has ended, so no input starts a second run or leaves the page.
    void BtnInsatallClick(const std::function<void()>& install);
    bool Installing() const { return installing_; }
    // The folders that the folder page made for this installation (the last time it went forward).
    const std::vector<std::string>& PreparedFolders() const { return prepared_folders_; }
    void tsInputComponentsShow();
    // Whether a close request is granted.
    bool FormCloseQuery() const { return FCanClose; }

    bool FCanClose = true;
    std::string AppNameStr;

private:
    void Show(WizardPage page);

    WizardView& view_;
    platform::FileSystem& files_;
    WizardPage page_ = WizardPage::tsStart;
    std::string distribution_folder_;
    bool installing_ = false;
    std::vector<std::string> prepared_folders_;
};

}  // namespace holter::main
