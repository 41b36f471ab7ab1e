// The wizard's page flow and its buttons, driven through a recording view and an in-memory file system.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "main/installation/install_folder.h"
#include "main/wizard/wizard_controller.h"

using holter::main::kCancelQuestion;
using holter::main::kDriverWarning;
using holter::installation::kNoFolderMessage;
using holter::installation::kRootFolderMessage;
using holter::main::MessageStyle;
using holter::main::WizardController;
using holter::main::WizardPage;

namespace {

// Records what the window is asked to do, in order; like the page control it reports a page as shown
// each time the shown page changes.
class RecordingView final : public holter::main::WizardView {
public:
    // Every call is recorded, but PageShown reaches the controller only when the page differs from
    // the last one shown; the first call always does, because shown_ starts empty, and showing the
    // same page twice runs PageShown once.
    void ShowPage(WizardPage page) override {
        events.push_back("page " + std::to_string(static_cast<int>(page)));
        if (page != shown_) {
            shown_ = page;
            controller->PageShown(page);
        }
    }
    // answer_yes starts false, so every question is declined unless a test sets it first.
    bool Confirm(const std::string& question) override {
        events.push_back("confirm " + question);
        return answer_yes;
    }
    // The "error " or "warning " prefix is what lets tests compare events against kError and
    // kWarning.
    void ShowMessage(const std::string& text, MessageStyle style) override {
        events.push_back(std::string(style == MessageStyle::Error ? "error " : "warning ") + text);
    }
    // Each showing bumps the counter and keeps its text, so tests can check the warning fires once
    // per arrival on the components page.
    void ShowDriverWarning(const std::string& text) override {
        ++driver_warnings;
        events.push_back("driver warning");
        last_warning = text;
    }
    // An empty optional stands for a dialog closed without choosing a folder.
    std::optional<std::string> ChooseFolder() override { return chosen; }
    // path is the folder edit's contents, read and written by the controller through these two
    // calls.
    std::string PathText() override { return path; }
    void SetPathText(const std::string& text) override { path = text; }
    void FocusPath() override { events.push_back("focus ePath"); }
    void ResetLog() override { events.push_back("reset log"); }
    void RequestClose() override { events.push_back("close request"); }

    // Set by Wizard before FormCreate; ShowPage dereferences it whenever the shown page changes.
    WizardController* controller = nullptr;
    std::vector<std::string> events;
    // Starts with text of its own, so the creation test shows FormCreate replaces it with the
    // default folder.
    std::string path = "left over";
    std::optional<std::string> chosen;
    bool answer_yes = false;
    int driver_warnings = 0;
    std::string last_warning;

private:
    // Empty until the first ShowPage, so the first page shown always counts as a change.
    std::optional<WizardPage> shown_;
};

// files and view are declared before controller, so both exist before the controller is given
// references to them and outlive it on destruction.
struct Wizard {
    explicit Wizard(const std::set<std::string>& folders = {}) : controller(view, files) {
        // Folders given here exist before the controller runs, so forward does not record them as
        // created.
        for (const auto& folder : folders) files.add_folder(folder);
        // Wired before FormCreate so that any page shown during creation reaches this controller.
        view.controller = &controller;
        controller.FormCreate("Holter");
    }
    // Walks to the folder page and leaves `typed` in the folder edit.
    void to_folder_page(const std::string& typed) {
        controller.BtnStartNextClick();
        view.path = typed;
        // Clearing events leaves only what the following clicks produce.
        view.events.clear();
    }
    holter::test::FakeFileSystem files;
    RecordingView view;
    WizardController controller;
};

TEST(WizardFlow, CreationShowsWelcomeWithDefaultFolderAndAllowsClosing) {
    Wizard wizard;
    // The default folder has no trailing backslash until forward is pressed.
    EXPECT_EQ(wizard.view.path, "C:\\Holter");
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsStart);
    EXPECT_TRUE(wizard.controller.FCanClose);
    EXPECT_EQ(wizard.view.driver_warnings, 0);
}

TEST(WizardFlow, WalksForwardBackAndForwardWarningAboutTheDriverOnEveryShowing) {
    Wizard wizard;
    wizard.controller.BtnStartNextClick();
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputPath);
    EXPECT_EQ(wizard.view.events.back(), "focus ePath");

    wizard.controller.BtnInputPathNextClick();
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputComponents);
    // Forward rewrites the edit with a trailing backslash, and the folder and its Settings
    // subfolder are made in that order.
    EXPECT_EQ(wizard.view.path, "C:\\Holter\\");
    EXPECT_EQ(wizard.files.created_folders(), (std::vector<std::string>{"C:\\Holter", "C:\\Holter\\Settings"}));
    EXPECT_EQ(wizard.view.driver_warnings, 1);
    EXPECT_EQ(wizard.view.last_warning,
              "Внимание!\r Если на вашем компьютере уже установлен комплекс \"Ордалин\",\r"
              " снимите галочку установки драйвера!");

    // Going back shows the folder page again, but no new driver warning follows.
    wizard.controller.BtnInputComponentsBackClick();
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputPath);
    EXPECT_EQ(wizard.view.path, "C:\\Holter\\");
    EXPECT_EQ(wizard.view.driver_warnings, 1);

    wizard.controller.BtnInputPathNextClick();
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputComponents);
    // The second arrival on the components page warns again, because the view reports each change
    // of page.
    EXPECT_EQ(wizard.view.driver_warnings, 2);
    EXPECT_EQ(wizard.files.created_folders().size(), 2u) << "existing folders are left alone";
}

TEST(WizardFlow, GoingBackAndForwardValidatesTheFolderAgain) {
    Wizard wizard;
    wizard.to_folder_page("D:\\Soft");
    wizard.controller.BtnInputPathNextClick();
    wizard.controller.BtnInputComponentsBackClick();
    // Whitespace alone counts as no folder, even after an earlier forward was accepted.
    wizard.view.path = "   ";
    wizard.view.events.clear();

    wizard.controller.BtnInputPathNextClick();
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputPath);
    EXPECT_EQ(wizard.view.events,
              (std::vector<std::string>{"reset log", std::string("error ") + kNoFolderMessage, "focus ePath"}));
    // The count stays at 1: the refused forward never reaches the components page.
    EXPECT_EQ(wizard.view.driver_warnings, 1);
}

// path_after is the edit text after forward; created lists only the folders the fake file system
// records as newly made.
struct FolderCase {
    const char* typed;
    bool accepted;
    const char* message;  // null when none
    const char* path_after;
    std::vector<std::string> created;
};

class FolderPageForward : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderPageForward, NormalisesRefusesOrCreates) {
    const FolderCase& c = GetParam();
    // C:, D: and D:\Soft exist beforehand, so only missing levels appear in created.
    Wizard wizard({"C:", "D:", "D:\\Soft"});
    wizard.to_folder_page(c.typed);

    wizard.controller.BtnInputPathNextClick();

    ASSERT_FALSE(wizard.view.events.empty());
    // The log reset comes first on every forward, accepted or refused.
    EXPECT_EQ(wizard.view.events.front(), "reset log") << "the log is emptied and shown before any test";
    EXPECT_EQ(wizard.view.path, c.path_after);
    EXPECT_EQ(wizard.files.created_folders(), c.created);
    if (c.accepted) {
        EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputComponents);
        EXPECT_EQ(wizard.view.driver_warnings, 1);
    } else {
        EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputPath);
        // Exactly three events on refusal: reset log, the message and the focus request, with no
        // warning or page change between them.
        EXPECT_EQ(wizard.view.events.size(), 3u);
        EXPECT_EQ(wizard.view.events[1], c.message);
        EXPECT_EQ(wizard.view.events[2], "focus ePath");
        EXPECT_EQ(wizard.view.driver_warnings, 0);
    }
}

// Namespace-scope strings, so the c_str() pointers kept in the cases below stay valid while the
// suite runs; the prefixes match RecordingView::ShowMessage.
const std::string kError = std::string("error ") + kNoFolderMessage;
const std::string kWarning = std::string("warning ") + kRootFolderMessage;

// Empty or blank text is refused and left as typed; "C:" gains a backslash before being refused as
// a root; "ab" likewise becomes "ab\\" and is refused; "  D:\\Soft  " is trimmed, gains a
// backslash and only Settings is made; a doubled trailing backslash is kept as typed; a new folder
// is made with its Settings.
INSTANTIATE_TEST_SUITE_P(
    Entries, FolderPageForward,
    testing::Values(
        FolderCase{"", false, kError.c_str(), "", {}},
        FolderCase{" \t\r\n ", false, kError.c_str(), " \t\r\n ", {}},
        FolderCase{"C:\\", false, kWarning.c_str(), "C:\\", {}},
        FolderCase{"C:", false, kWarning.c_str(), "C:\\", {}},
        FolderCase{"\\", false, kWarning.c_str(), "\\", {}},
        FolderCase{"ab", false, kWarning.c_str(), "ab\\", {}},
        FolderCase{"  D:\\Soft  ", true, nullptr, "D:\\Soft\\", {"D:\\Soft\\Settings"}},
        FolderCase{"D:\\Soft\\\\", true, nullptr, "D:\\Soft\\\\", {"D:\\Soft\\Settings"}},
        FolderCase{"D:\\Новая папка", true, nullptr, "D:\\Новая папка\\", {"D:\\Новая папка", "D:\\Новая папка\\Settings"}},
        FolderCase{"C:\\A\\B", true, nullptr, "C:\\A\\B\\", {}},
        FolderCase{"\\\\server\\share", true, nullptr, "\\\\server\\share\\", {}}));

TEST(FolderChooser, ReplacesTheFolderTextOnlyWhenAFolderIsChosen) {
    Wizard wizard;
    wizard.to_folder_page("C:\\Holter");
    wizard.view.chosen = "E:\\Данные";
    wizard.controller.BtnSelectPathClick();
    // The chosen folder goes into the edit exactly as returned.
    EXPECT_EQ(wizard.view.path, "E:\\Данные") << "no backslash until forward is pressed";

    // An empty choice leaves the edit and the page unchanged.
    wizard.view.chosen.reset();
    wizard.controller.BtnSelectPathClick();
    EXPECT_EQ(wizard.view.path, "E:\\Данные");
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputPath);
}

// Brings a fresh wizard to page 0, 1 or 2.
void walk_to(Wizard& wizard, int page) {
    // Page 0 needs no clicks; reaching page 2 also makes C:\Holter and its Settings.
    if (page >= 1) wizard.controller.BtnStartNextClick();
    if (page >= 2) wizard.controller.BtnInputPathNextClick();
    // Later checks then see only the cancellation's events.
    wizard.view.events.clear();
}

TEST(Cancellation, NoKeepsThePageAndYesShowsTheCancelPage) {
    for (int page = 0; page <= 2; ++page) {
        SCOPED_TRACE(page);
        Wizard wizard;
        walk_to(wizard, page);
        const WizardPage before = wizard.controller.page();

        wizard.view.answer_yes = false;
        wizard.controller.BtnCancelClick();
        EXPECT_EQ(wizard.controller.page(), before);
        // Declining records the question and nothing else.
        EXPECT_EQ(wizard.view.events, (std::vector<std::string>{std::string("confirm ") + kCancelQuestion}));

        // Cleared first, so the checks below show that Yes sets FCanClose rather than keeping its
        // starting value.
        wizard.controller.FCanClose = false;
        wizard.view.answer_yes = true;
        wizard.controller.BtnCancelClick();
        EXPECT_EQ(wizard.controller.page(), WizardPage::tsCancel);
        EXPECT_TRUE(wizard.controller.FCanClose);
        EXPECT_TRUE(wizard.controller.FormCloseQuery());
    }
}

TEST(Cancellation, LeavesTheCreatedFolderInPlace) {
    Wizard wizard;
    walk_to(wizard, 2);
    wizard.view.answer_yes = true;
    wizard.controller.BtnCancelClick();
    // Cancelling removes nothing that forward made.
    EXPECT_TRUE(wizard.files.FolderExists("C:\\Holter\\"));
    EXPECT_TRUE(wizard.files.FolderExists("C:\\Holter\\Settings\\"));
}

TEST(Closing, CloseBoxOnTheFirstThreePagesIsGrantedWithoutAsking) {
    for (int page = 0; page <= 2; ++page) {
        SCOPED_TRACE(page);
        Wizard wizard;
        walk_to(wizard, page);
        // FCanClose starts true, so the close box is granted at once on these pages.
        EXPECT_TRUE(wizard.controller.FormCloseQuery());
        EXPECT_TRUE(wizard.view.events.empty()) << "no question, no cancel page";
    }
}

TEST(Closing, RequestIsGrantedExactlyWhenFCanCloseIsTrue) {
    Wizard wizard;
    wizard.controller.FCanClose = false;
    // FormCloseQuery returns FCanClose as it stands, with no question asked.
    EXPECT_FALSE(wizard.controller.FormCloseQuery());
    wizard.controller.FCanClose = true;
    EXPECT_TRUE(wizard.controller.FormCloseQuery());
}

TEST(Closing, ExitButtonOnlyIssuesTheCloseRequest) {
    Wizard wizard;
    walk_to(wizard, 2);
    wizard.view.answer_yes = true;
    wizard.controller.BtnCancelClick();
    wizard.view.events.clear();

    // On the cancel page, Exit only asks the view to close; the close itself is granted by
    // FormCloseQuery.
    wizard.controller.BtnExitClick();
    EXPECT_EQ(wizard.view.events, (std::vector<std::string>{"close request"}));
    EXPECT_EQ(wizard.controller.page(), WizardPage::tsCancel);
}

}  // namespace

namespace {

// While the installation runs (its pumps let clicks through), no button starts a second run or leaves
// the page; afterwards they act again.
TEST(Installing, NoButtonActsWhileTheRunIsGoing) {
    Wizard wizard;
    wizard.to_folder_page("C:\\Holter");
    wizard.controller.BtnInputPathNextClick();
    wizard.view.events.clear();
    wizard.view.answer_yes = true;
    // A chosen folder and a Yes answer are set so that a chooser or cancel click that acted would
    // change the path or record events.
    wizard.view.chosen = "D:\\Другая";
    int runs = 0;
    // The nested install would raise runs to 2 if it started a second run.
    const auto press_everything = [&] {
        wizard.controller.BtnInsatallClick([&] { ++runs; });
        wizard.controller.BtnStartNextClick();
        wizard.controller.BtnSelectPathClick();
        wizard.controller.BtnInputPathNextClick();
        wizard.controller.BtnInputComponentsBackClick();
        wizard.controller.BtnCancelClick();
        wizard.controller.BtnExitClick();
    };
    // The callback runs inside the click, while Installing() is true; every button is pressed from
    // there.
    wizard.controller.BtnInsatallClick([&] {
        ++runs;
        EXPECT_TRUE(wizard.controller.Installing());
        press_everything();
    });
    EXPECT_EQ(runs, 1);
    // The streamed front() is evaluated only when the check fails, that is when events is not
    // empty.
    EXPECT_TRUE(wizard.view.events.empty()) << wizard.view.events.front();
    EXPECT_EQ(wizard.view.path, "C:\\Holter\\");
    EXPECT_FALSE(wizard.controller.Installing());

    // A run that ends with an error lets the buttons act again too.
    EXPECT_THROW(wizard.controller.BtnInsatallClick([] { throw std::runtime_error("raised"); }), std::runtime_error);
    // The running state is cleared even when the run throws.
    EXPECT_FALSE(wizard.controller.Installing());
    wizard.controller.BtnExitClick();
    EXPECT_EQ(wizard.view.events, (std::vector<std::string>{"close request"}));
}

}  // namespace

TEST(FolderPageForwardRelative, AClimbToTheDistributionDrivesRootIsRefusedAndCreatesNothing) {
    Wizard wizard({"C:", "D:", "D:\\Soft"});
    // Set before the folder page, so a relative entry is read against this folder.
    wizard.controller.SetDistributionFolder("D:\\Soft\\");
    wizard.to_folder_page("..\\..");

    wizard.controller.BtnInputPathNextClick();

    EXPECT_EQ(wizard.controller.page(), WizardPage::tsInputPath);
    EXPECT_EQ(wizard.view.events, (std::vector<std::string>{"reset log", kWarning, "focus ePath"}));
    EXPECT_EQ(wizard.view.path, "..\\..\\");
    EXPECT_TRUE(wizard.files.created_folders().empty());
}
