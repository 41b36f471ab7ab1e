/*
 * Drives the wizard's pages through the view it was given: each button handler first checks
 * installing_, asks the view for what it shows, then names the next page. The folder page's next
 * button checks the typed folder against the distribution folder, writes the checked text back and
 * prepares the folder before the components page opens. FCanClose and prepared_folders_ are state
 * the window reads.
 */
#include "main/wizard/wizard_controller.h"

#include "main/installation/install_folder.h"

namespace holter::main {

void WizardController::FormCreate(const std::string& app_name) {
    AppNameStr = app_name;
    view_.SetPathText(installation::DefaultInstallFolder(AppNameStr));
    FCanClose = true;
    Show(WizardPage::tsStart);
}

void WizardController::Show(WizardPage page) { view_.ShowPage(page); }

// Called each time the page control reports a shown page, so the driver warning appears on every
// showing of the components page, forward or back.
void WizardController::PageShown(WizardPage page) {
    page_ = page;
    if (page == WizardPage::tsInputComponents) tsInputComponentsShow();
}

void WizardController::BtnStartNextClick() {
    if (installing_) return;
    Show(WizardPage::tsInputPath);
    view_.FocusPath();
}

void WizardController::BtnSelectPathClick() {
    if (installing_) return;
    if (auto chosen = view_.ChooseFolder()) view_.SetPathText(*chosen);
}

void WizardController::BtnInputPathNextClick() {
    if (installing_) return;
    // The log is emptied and shown on every press, before any test.
    const std::string typed = view_.PathText();
    view_.ResetLog();
    const installation::FolderCheck check = installation::CheckInstallFolder(typed, distribution_folder_);
    if (check.verdict == installation::FolderVerdict::Empty) {
        view_.ShowMessage(installation::kNoFolderMessage, MessageStyle::Error);
        view_.FocusPath();
        return;
    }
    // The checked text replaces the typed one before the root test, so a root warning leaves the
    // corrected text in the edit.
    view_.SetPathText(check.text);
    if (check.verdict == installation::FolderVerdict::Root) {
        view_.ShowMessage(installation::kRootFolderMessage, MessageStyle::Warning);
        view_.FocusPath();
        return;
    }
    prepared_folders_ = installation::PrepareInstallFolder(check.text, files_);
    Show(WizardPage::tsInputComponents);
}

void WizardController::BtnInputComponentsBackClick() {
    if (!installing_) Show(WizardPage::tsInputPath);
}

void WizardController::BtnCancelClick() {
    if (installing_) return;
    if (!view_.Confirm(kCancelQuestion)) return;
    FCanClose = true;
    Show(WizardPage::tsCancel);
}

void WizardController::BtnExitClick() {
    if (!installing_) view_.RequestClose();
}

void WizardController::BtnInsatallClick(const std::function<void()>& install) {
    if (installing_) return;
    installing_ = true;
    // Reset clears installing_ whether install returns or throws; until then every handler above
    // ignores clicks.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{installing_};
    install();
}

void WizardController::tsInputComponentsShow() { view_.ShowDriverWarning(kDriverWarning); }

}  // namespace holter::main
