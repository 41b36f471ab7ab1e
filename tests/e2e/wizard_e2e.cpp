// Drives the real Install.exe through its wizard window from outside, as a user and a screen reader
// would: finds the windows by caption, class and control id, reads texts with WM_GETTEXT, presses buttons
// with posted BM_CLICK, answers the message boxes, checks places and sizes through the window system and
// saves a PNG screenshot of every page.
//   wizard_e2e <Install.exe> <screenshots folder>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/win32/message_form.h"
#include "main/installation/install_folder.h"
#include "main/wizard/wizard_control_ids.h"
#include "main/wizard/wizard_controller.h"
#include "main/wizard/wizard_texts.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "support/verdict_file.h"
#include "support/window_driver.h"

namespace fs = std::filesystem;
namespace ids = holter::main::ids;
namespace mids = holter::common::message_ids;
using holter::win32::narrow;
using holter::win32::widen;
using namespace holter::e2e;

namespace {

// Carries the process id into the enumeration and the matching windows back out, both through the
// one LPARAM pointer.
struct TaskBarSearch {
    DWORD process;
    std::vector<HWND> found;
};

// Whether the task bar gives the window a button: a visible top-level window that asks for one, or that has
// no owner and is no tool window.
bool on_task_bar(HWND window) {
    // The extended style is read before the visibility test, but a hidden window returns false
    // whatever its style.
    const LONG ex_style = GetWindowLongW(window, GWL_EXSTYLE);
    if (!IsWindowVisible(window)) return false;
    // WS_EX_APPWINDOW gives a button even to an owned window, so it is tested before the owner
    // rule.
    if (ex_style & WS_EX_APPWINDOW) return true;
    // Without WS_EX_APPWINDOW, an owned window, such as the wizard window owned by the task bar
    // window, never counts. An unowned window counts unless it is a tool window.
    return GetWindow(window, GW_OWNER) == nullptr && !(ex_style & WS_EX_TOOLWINDOW);
}

// Always returns TRUE so that EnumWindows visits every top-level window. Windows of other
// processes are dropped by comparing the id from GetWindowThreadProcessId.
BOOL CALLBACK collect_task_bar_window(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TaskBarSearch*>(data);
    DWORD owner = 0;
    // GetWindowThreadProcessId writes the owning process id through its second argument; its
    // return value, the thread id, is not needed here.
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && on_task_bar(window)) search->found.push_back(window);
    return TRUE;
}

// The process's top-level windows that have a task bar button.
std::vector<HWND> task_bar_windows(DWORD process) {
    // The result keeps EnumWindows' order, which is z-order, top first.
    TaskBarSearch search{process, {}};
    EnumWindows(collect_task_bar_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A rectangle as left, top, width and height in some window's client coordinates. The defaulted ==
// compares all four, so one differing pixel fails check_place.
struct Place {
    int left, top, width, height;
    bool operator==(const Place&) const = default;
};

// Formats as "left,top widthxheight", e.g. {320, 110, 619, 441} becomes "320,110 619x441", for the
// check lines.
std::string describe(const Place& p) {
    return std::to_string(p.left) + "," + std::to_string(p.top) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

// The control's place in the client area of `relative_to`.
Place place_of(HWND control, HWND relative_to) {
    // GetWindowRect gives screen coordinates. MapWindowPoints then moves both corners, passed as
    // two POINTs, into the client area of `relative_to`. E.g. screen (410,300)-(1029,741) with a
    // client origin at (90,190) gives {320, 110, 619, 441}.
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, relative_to, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void check_place(HWND control, HWND relative_to, Place expected, const std::string& what) {
    // A null control also fails, since `control &&` is part of the check, and the line still
    // prints what was expected and what came back.
    const Place actual = place_of(control, relative_to);
    check(control && actual == expected, what + " at " + describe(expected) + " (got " + describe(actual) + ")");
}

void check_size(HWND control, int width, int height, const std::string& what) {
    // Measured against the control's own parent, and only width and height are compared, so the
    // control may sit anywhere.
    const Place actual = place_of(control, GetParent(control));
    check(control && actual.width == width && actual.height == height,
          what + " is " + std::to_string(width) + "x" + std::to_string(height) + " (got " + describe(actual) + ")");
}

// Waits for the driver warning, checks it, saves its picture, and closes it with OK.
void answer_driver_warning(const Installer& installer, const fs::path& shots, const std::string& when,
                           const wchar_t* shot_name) {
    // The lambda stores each poll's result, so after the wait `warning` holds the window or null.
    // On null the rest is skipped, since every later check needs the window.
    HWND warning = nullptr;
    check(wait_until([&] { return (warning = installer.message_window()) != nullptr; }),
          "the driver warning appears " + when);
    if (!warning) return;
    check_text(text_of(find_child(warning, mids::lblMessage)), widen(holter::main::kDriverWarning),
               "driver warning text " + when);
    // WM_GETTEXT of the form itself reads its caption, which must be empty.
    check_text(text_of(warning), L"", "driver warning has an empty caption");
    check((GetWindowLongW(warning, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "driver warning stays on top");
    HWND ok = find_child(warning, mids::btnOK), cancel = find_child(warning, mids::btnCancel);
    check(ok && IsWindowVisible(ok) && !(cancel && IsWindowVisible(cancel)), "driver warning shows only OK");
    check_text(text_of(find_child(warning, mids::lblClose)), L"Окно закроется через", "countdown caption");
    check_text(text_of(find_child(warning, mids::btnStop)), L"остановить", "countdown stop button");
    RECT frame{};
    GetWindowRect(warning, &frame);
    // Compares the outer frame from GetWindowRect, borders included, not the client area.
    check(frame.right - frame.left >= 446, "driver warning is at least 446 wide");
    // Integer half of the screen height, e.g. 768 gives 384, so the frame's bottom must be exactly
    // that row.
    check(frame.bottom == GetSystemMetrics(SM_CYSCREEN) / 2, "driver warning's bottom edge is at the screen's middle");
    const HWND main = installer.main_window();
    // The disabled wizard window shows the warning holds the program modally until OK.
    check(main && !IsWindowEnabled(main), "the wizard window is disabled while the warning is up");
    if (shot_name) screenshot(warning, shots / shot_name);
    // The click is posted, so the driver then polls until message_window() finds no form instead
    // of assuming the form is gone.
    click(ok);
    check(wait_until([&] { return installer.message_window() == nullptr; }), "OK closes the driver warning " + when);
}

// Copies the program under test into a fresh work folder, then runs it three times, each in its
// own scope. The Installer destructor ends a process that is still running before the next one
// starts. Returns 1 on any failed check.
int run(const fs::path& install_exe, const fs::path& shots) {
    fs::create_directories(shots);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The driver's own process id in the folder name keeps two runs on one machine from sharing a
    // folder.
    const fs::path work = fs::path(temp) / (L"мастер установки e2e " + std::to_wstring(GetCurrentProcessId()));
    const fs::path distribution = work / L"Дистрибутив";
    const fs::path target = work / L"Целевая папка";
    fs::create_directories(distribution);
    // overwrite_existing lets a rerun reuse a folder left by an earlier run with the same process
    // id.
    fs::copy_file(install_exe, distribution / L"Install.exe", fs::copy_options::overwrite_existing);

    {
        Installer installer(distribution / L"Install.exe", work);
        check(installer.started(), "Install.exe starts");
        HWND main = nullptr;
        check(wait_until([&] { return (main = installer.main_window()) != nullptr; }),
              "the wizard window \"Установка комплекса\" appears");
        // Everything below needs the wizard window, so without it the run ends here with 1.
        if (!main) return 1;

        // The window and the two controls placed by the skin.
        RECT client{};
        GetClientRect(main, &client);
        // GetClientRect's left and top are always 0, so right and bottom are the client width and
        // height.
        check(client.right == 954 && client.bottom == 579, "client area is 954 x 579");
        const LONG style = GetWindowLongW(main, GWL_STYLE);
        // No WS_THICKFRAME means the border cannot be dragged to resize. Maximising stays possible
        // through WS_MAXIMIZEBOX.
        check(!(style & WS_THICKFRAME) && (style & WS_MINIMIZEBOX) && (style & WS_MAXIMIZEBOX) && (style & WS_SYSMENU),
              "single fixed border with system menu, minimise and maximise boxes");
        // The task bar: one button, carrying the application title; the wizard window keeps its own caption
        // and has no button of its own.
        const std::vector<HWND> task_bar = task_bar_windows(installer.id());
        // The count goes into the check line so a failure shows how many buttons were found.
        check(task_bar.size() == 1, "the program has one task bar button (" + std::to_string(task_bar.size()) + ")");
        if (!task_bar.empty())
            check_text(text_of(task_bar.front()), L"Установка комплекса \"Ордалин\"",
                       "the task bar shows the application title");
        check_text(text_of(main), L"Установка комплекса", "the wizard window's caption");
        // Being owned is what denies the wizard window a button of its own under on_task_bar's
        // rule, so this and the count of one belong together.
        check(!task_bar.empty() && GetWindow(main, GW_OWNER) == task_bar.front(),
              "the wizard window belongs to the task bar window");
        check_place(find_child(main, ids::BG), main, {0, 0, 954, 579}, "BG fills the client area");
        check_place(find_child(main, ids::RichEdit1), main, {16, 110, 282, 441}, "RichEdit1");
        check_place(find_child(main, ids::InsatallPages), main, {320, 110, 619, 441}, "InsatallPages");
        check(text_of(find_child(main, ids::RichEdit1)).find(L"Ордалин") != std::wstring::npos,
              "RichEdit1 shows the INFO document");

        // Start-up state of the pages.
        check(wait_for_page(main, 0), "welcome page shown first");
        check_text(text_of(find_child(main, ids::ePath)), L"C:\\Holter", "ePath starts as C:\\Holter");
        check(!IsWindowEnabled(find_child(main, ids::BtnExit)), "BtnExit is disabled");
        check(!IsWindowVisible(find_child(main, ids::LogList)), "LogList is hidden at creation");
        // The shared wait window exists for the whole run, hidden, and could never get a task bar button.
        HWND wait_window = nullptr;
        // visible_only is false because the wait window is expected hidden. When several windows
        // match, the last one with the exact caption is kept.
        for (HWND w : top_windows(installer.id(), L"HolterForm", false))
            if (text_of(w) == L"Launching ") wait_window = w;
        check(wait_window && !IsWindowVisible(wait_window), "the wait window exists and is hidden");
        // Both halves matter: an owned window or a tool window gets no button under on_task_bar's
        // rule.
        check(wait_window && (GetWindowLongW(wait_window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
                  GetWindow(wait_window, GW_OWNER) == main,
              "the wait window is an owned tool window (no task bar button)");
        HWND driver = find_child(main, ids::CbDriverInstal);
        check(SendMessageW(driver, BM_GETCHECK, 0, 0) == BST_CHECKED, "CbDriverInstal is ticked");
        check_text(text_of(driver), L"Устанавливать драйвер", "CbDriverInstal caption");
        HWND windows = find_child(main, ids::CBWindows);
        // Tests the control's own WS_VISIBLE bit. IsWindowVisible would also answer false for a
        // visible control on a hidden page. CB_GETCURSEL returns the selected index, here 0.
        check((GetWindowLongW(windows, GWL_STYLE) & WS_VISIBLE) == 0 && SendMessageW(windows, CB_GETCURSEL, 0, 0) == 0,
              "CBWindows is hidden with item 0 selected");
        check_text(text_of(find_child(main, ids::MemoStart)),
                   lines_joined({"Добро пожаловать в программу установки комплекса ", "\"ОРДАЛИН\"!", "",
                                 "Для продолжения установки, нажмите кнопку \"Далее\".", "",
                                 "Для выхода из программы установки нажмите кнопку \"Отмена\"."}),
                   "MemoStart text");

        // The strip buttons: captions and widths, cancel at the left edge, the others from the right edge.
        struct Strip {
            int id;
            const char* caption;
            int width;
        };
        // Each row gives a control id, its UTF-8 caption, widened before comparing, and its
        // expected width in pixels.
        const Strip buttons[] = {
            {ids::BtnCancel, "Отмена", 99},          {ids::BtnStartNext, "Далее", 98},
            {ids::BtnSelectPath, "Выбрать", 91},     {ids::BtnCancel2, "Отмена", 99},
            {ids::BtnInputPathNext, "Далее", 98},    {ids::BtnCancel4, "Отмена", 99},
            {ids::BtnInsatall, "Начать установку", 168}, {ids::BtnInputComponentsBack, "Назад", 98},
            {ids::BtnExit, "Выход", 99},             {ids::BtnExitCancel, "Выход", 99},
            {ids::BtnExitOnChangefont, "Выход", 99}, {ids::BtnChangeFont, "Изменить настройки", 196},
        };
        for (const Strip& b : buttons) {
            HWND button = find_child(main, b.id);
            check_text(text_of(button), widen(b.caption), "button " + std::to_string(b.id) + " caption");
            check(place_of(button, GetParent(button)).width == b.width,
                  std::string("button \"") + b.caption + "\" is " + std::to_string(b.width) + " wide");
        }
        const Place cancel4 = place_of(find_child(main, ids::BtnCancel4), main);
        const Place back = place_of(find_child(main, ids::BtnInputComponentsBack), main);
        const Place install = place_of(find_child(main, ids::BtnInsatall), main);
        // Checks order only, not exact places. The right edge of Начать установку must stay within
        // 939, the right edge of InsatallPages (320 + 619).
        check(cancel4.left < back.left && back.left + back.width <= install.left &&
                  install.left + install.width <= 320 + 619,
              "components strip: Отмена left, then Назад, then Начать установку at the right");
        // StripBase plus a page number finds that page's button strip: 0 is the welcome page, 1
        // the folder page.
        check_size(find_child(main, ids::StripBase + 0), 619, 42, "welcome strip");
        check_size(find_child(main, ids::StripBase + 1), 619, 37, "folder strip");
        check_size(find_child(main, ids::PnlPath), 619, 32, "PnlPath");
        check_size(find_child(main, ids::MemoInputPath), 619, 60, "MemoInputPath");
        check_size(find_child(main, ids::MemoCancel), 619, 177, "MemoCancel");
        check_size(find_child(main, ids::RzPanel13), 619, 123, "RzPanel13");
        check_place(driver, find_child(main, ids::RzPanel13), {246, 101, 184, 20}, "CbDriverInstal");
        screenshot(main, shots / L"01-welcome.png");

        // Welcome → folder page, focus in ePath.
        click(find_child(main, ids::BtnStartNext));
        check(wait_for_page(main, 1), "Далее shows the folder page");
        screenshot(main, shots / L"02-folder.png");
        HWND path = find_child(main, ids::ePath);
        HWND next = find_child(main, ids::BtnInputPathNext);

        // Empty and root entries are refused with their messages; the page stays.
        SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"   "));
        click(next);
        std::wstring caption;
        // The caption comes back through the pointer argument, so one box yields both the text and
        // the title.
        check_text(answer_message_box(installer, IDOK, &caption), widen(holter::installation::kNoFolderMessage),
                   "an empty folder is refused");
        check_text(caption, L"Установка комплекса \"Ордалин\"", "message boxes carry the application title");
        check(shown_page(main) == 1, "the folder page stays after the empty entry");
        // The style bit is used, as for CBWindows, so the check holds even while LogList's page is
        // hidden.
        check((GetWindowLongW(find_child(main, ids::LogList), GWL_STYLE) & WS_VISIBLE) != 0,
              "pressing Далее made LogList visible, before any test of the folder");
        // "C:" is refused as a drive root, and the field is then expected to read "C:\".
        SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:"));
        click(next);
        check_text(answer_message_box(installer, IDOK), widen(holter::installation::kRootFolderMessage),
                   "a drive root is refused");
        check_text(text_of(path), L"C:\\", "the refused root shows normalised");
        check(shown_page(main) == 1, "the folder page stays after the root entry");

        // A good folder: normalised, created with Settings\, the components page and its driver warning.
        const std::wstring typed = L"  " + target.wstring() + L"  ";
        SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        click(next);
        // The warning is answered before the page is checked, since the components page follows
        // only after OK.
        answer_driver_warning(installer, shots, "on the first showing", L"03-driver-warning.png");
        check(wait_for_page(main, 2), "the components page follows");
        check_text(text_of(path), target.wstring() + L"\\", "ePath holds the trimmed folder with a backslash");
        check(fs::is_directory(target) && fs::is_directory(target / L"Settings"),
              "the folder and its Settings subfolder exist");
        screenshot(main, shots / L"04-components.png");

        // Back and forward: validated again, warned again.
        click(find_child(main, ids::BtnInputComponentsBack));
        check(wait_for_page(main, 1), "Назад shows the folder page");
        click(next);
        answer_driver_warning(installer, shots, "again after going back", nullptr);
        check(wait_for_page(main, 2), "forward again shows the components page");

        // Cancel: No keeps the page, Yes shows the cancel page.
        click(find_child(main, ids::BtnCancel4));
        // No is an answer with nothing to wait for, so the fixed 200 ms pause gives the program
        // time to act before the page is read.
        check_text(answer_message_box(installer, IDNO), widen(holter::main::kCancelQuestion), "cancel asks first");
        Sleep(200);
        check(shown_page(main) == 2, "No keeps the components page");
        click(find_child(main, ids::BtnCancel4));
        answer_message_box(installer, IDYES);
        check(wait_for_page(main, 4), "Yes shows the cancel page");
        check_text(text_of(find_child(main, ids::MemoCancel)),
                   lines_joined({"Установка комплекса \"Ордалин\" отменена!", "",
                                 "Нажмите кнопку \"Выход\", для выхода из программы установки."}),
                   "MemoCancel text");
        screenshot(main, shots / L"05-cancel.png");

        // Maximising recomposes the skin around the controls, which keep their places.
        ShowWindow(main, SW_MAXIMIZE);
        // The wait's result is not checked on its own. A window that never maximised still shows
        // in the place check and the screenshot that follow.
        wait_until([&] { return IsZoomed(main) != FALSE; });
        check_place(find_child(main, ids::InsatallPages), main, {320, 110, 619, 441},
                    "InsatallPages keeps its place when maximised");
        screenshot(main, shots / L"06-maximised.png");
        // Restored before Выход, so the exit is pressed on a normal window.
        ShowWindow(main, SW_RESTORE);

        click(find_child(main, ids::BtnExitCancel));
        check(wait_until([&] { return installer.ended(); }), "Выход ends the program");
        // DWORD{0} gives both arguments the same type, which check_equal's single template
        // parameter needs.
        check_equal(installer.exit_code(), DWORD{0}, "exit code 0");
    }

    {
        // The close box on the welcome page ends the program at once, without a question.
        Installer installer(distribution / L"Install.exe", work);
        HWND main = nullptr;
        wait_until([&] { return (main = installer.main_window()) != nullptr; });
        check(main != nullptr, "second run: the wizard window appears");
        if (main) {
            // Posting SC_CLOSE does what a click on the close box does.
            PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
            // A question would hold the program open, so ending unanswered proves none was asked.
            check(wait_until([&] { return installer.ended(); }),
                  "the close box on the welcome page ends the program without a question");
            check_equal(installer.exit_code(), DWORD{0}, "exit code 0 after the close box");
        }
    }

    {
        // The task bar button: minimising the wizard window takes the program there, restoring the button
        // brings the window back, and "Close window" on the button closes the program as the close box does.
        Installer installer(distribution / L"Install.exe", work);
        HWND main = nullptr;
        wait_until([&] { return (main = installer.main_window()) != nullptr; });
        // Collected once the wizard window exists, so the task bar window is already there.
        const std::vector<HWND> buttons = task_bar_windows(installer.id());
        check(main && buttons.size() == 1, "third run: the wizard window and its task bar button appear");
        if (main && buttons.size() == 1) {
            const HWND button = buttons.front();
            // A minimised wizard window is expected to hide while the task bar window itself
            // becomes iconic.
            PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            check(wait_until([&] { return IsIconic(button) && !IsWindowVisible(main); }),
                  "minimising the wizard window minimises the program to its task bar button");
            // The restore goes to the button's window, not to the wizard window, as a click on the
            // task bar would.
            PostMessageW(button, WM_SYSCOMMAND, SC_RESTORE, 0);
            check(wait_until([&] { return !IsIconic(button) && IsWindowVisible(main); }),
                  "restoring the task bar button shows the wizard window again");
            PostMessageW(button, WM_SYSCOMMAND, SC_CLOSE, 0);
            check(wait_until([&] { return installer.ended(); }), "closing from the task bar ends the program");
            check_equal(installer.exit_code(), DWORD{0}, "exit code 0 after closing from the task bar");
        }
    }

    // All three Installer objects are gone by now. The error_code overload keeps a failed delete
    // from throwing and changing the verdict.
    std::error_code ignored;
    fs::remove_all(work, ignored);
    std::printf("%d failure(s)\n", failure_count());
    return failure_count() == 0 ? 0 : 1;
}

}  // namespace

// wmain takes the arguments as UTF-16, so Cyrillic paths arrive intact. A missing argument ends
// with 2, apart from 1 for failed checks.
int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: wizard_e2e <Install.exe> <screenshots folder>\n");
        return 2;
    }
    // The status from run, 0 or 1, is what drive_and_record is handed to report.
    return drive_and_record([&] { return run(argv[1], argv[2]); });
}
