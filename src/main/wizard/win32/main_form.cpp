#include "main/wizard/win32/main_form.h"

#include <shlobj.h>

#include <memory>

#include "common/win32/message_form.h"
#include "main/installation/string_resources.h"
#include "main/wizard/brand.h"
#include "main/wizard/wizard_control_ids.h"
#include "main/wizard/wizard_texts.h"
#include "platform/win32/utf16.h"
#include "ui/application.h"

namespace holter::main {
namespace {

using ui::Bounds;
using win32::widen;

constexpr int kPageWidth = 619;
constexpr int kPageHeight = 441;
constexpr int kStripHeight = 37;
constexpr int kWelcomeStripHeight = 42;
constexpr int kButtonMargin = 4;
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kMaroon = RGB(128, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kStripBorder = RGB(170, 176, 186);

template <size_t N>
std::vector<std::wstring> lines(const std::array<std::string_view, N>& texts) {
    std::vector<std::wstring> result;
    for (auto text : texts) result.push_back(widen(text));
    return result;
}

std::wstring upper_case(std::wstring text) {
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

struct PidlFree {
    void operator()(ITEMIDLIST* pidl) const { CoTaskMemFree(pidl); }
};

}  // namespace

bool IsSecondBrand(const std::wstring& product_name) {
    return upper_case(product_name) == upper_case(L"Зимородок");
}

void TFMain::FormCreate() {
    ui::FormStyle style;
    style.caption = widen(texts::kCaption);
    // Single fixed border: system menu, minimise and maximise boxes, no sizing by dragging.
    style.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    style.client_width = kClientWidth;
    style.client_height = kClientHeight;
    create(style);

    // 1. The seven skin images, before anything can be composed.
    LoadSkin(skin_, services_.resources, services_.images);
    skin_colour_ = static_cast<COLORREF>(SkinColourRGB(skin_));

    create_controls();

    // 2. The second brand: the product name compared in upper case.
    SecondBrand = IsSecondBrand(widen(services_.resources.Text(installation::kProductNameResource)));

    // 3. The supplier's information.
    if (auto info = services_.resources.RawData("INFO")) RichEdit1.load_rtf(*info);

    // 4-6. Default folder, FCanClose, the welcome page.
    controller_.SetDistributionFolder(services_.distribution_folder);
    controller_.FormCreate(services_.resources.Text(installation::kFolderNameResource));

    // 7. No way out of the progress page until the installation has ended: its exit button is made
    //    disabled (create_page).

    // 8. Skin colours.
    apply_skin_colours();

    // The first size of BG composes the skin and places the text box and the page control.
    BG.set_bounds({0, 0, kClientWidth, kClientHeight});
}

void TFMain::create_controls() {
    const HWND form = handle();
    BG.create(form, ids::BG, {0, 0, 0, 0});
    BG.on_resize = [this](int width, int height) { BGResize(width, height); };

    RichEdit1.create(form, ids::RichEdit1, {16, 110, 282, 441});
    RichEdit1.set_font(font_ms_sans_.get());
    RichEdit1.set_inner_margin(4);

    InsatallPages.create(form, ids::InsatallPages, {320, 110, kPageWidth, kPageHeight}, skin_colour_);
    InsatallPages.set_font(font_tahoma_.get());
    // The skin lies under everything else.
    SetWindowPos(BG.handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Only the welcome page is made before the window shows; the others follow as soon as it has shown
    // itself (show_centred), or when first needed.
    create_page(0);

    InsatallPages.on_page_shown = [this](int page) { controller_.PageShown(static_cast<WizardPage>(page)); };
}

void TFMain::create_page(int page) {
    if (page < 0 || page > 5 || page_created_[static_cast<std::size_t>(page)]) return;
    page_created_[static_cast<std::size_t>(page)] = true;
    // The page panels come in their order: a page made early (the progress page's list, emptied while the
    // folder page shows) brings the empty panels before it.
    while (InsatallPages.page_count() <= page) InsatallPages.add_page(ids::tsStart + InsatallPages.page_count());

    ui::ButtonColours buttons;
    buttons.back = skin_colour_;
    auto button = [&](ui::PictureButton& b, int id, const Bounds& place, std::string_view caption, ui::Glyph glyph,
                      void (WizardController::*handler)()) {
        b.create(strips_[page].handle(), id, place, widen(caption), glyph, buttons);
        b.set_font(font_tahoma_.get());
        if (handler) b.on_click = [this, handler] { (controller_.*handler)(); };
    };
    auto memo = [&](ui::Memo& m, int id, const Bounds& place, HFONT font, COLORREF colour,
                    std::vector<std::wstring> text) {
        m.create(InsatallPages.page(page).handle(), id, place);
        m.set_font(font);
        m.set_colours(colour, skin_colour_);
        m.set_padding(6, 6);
        m.set_lines(text);
    };
    // A strip's buttons: the cancel button at its left edge, the others from its right edge leftwards.
    auto right_edge = [](int page_strip_height, int right, int width) {
        return Bounds{right - width, kButtonMargin, width, page_strip_height - 2 * kButtonMargin};
    };
    const int right = kPageWidth - kButtonMargin;

    switch (page) {
        case 0:  // Welcome.
            create_strip(0, kWelcomeStripHeight);
            memo(MemoStart, ids::MemoStart, {0, 0, kPageWidth, kPageHeight - kWelcomeStripHeight - 4},
                 font_times_.get(), kNavy, lines(texts::kMemoStart));
            button(BtnCancel, ids::BtnCancel,
                   {kButtonMargin, kButtonMargin, 99, kWelcomeStripHeight - 2 * kButtonMargin}, texts::kCancel,
                   ui::Glyph::Cancel, &WizardController::BtnCancelClick);
            button(BtnStartNext, ids::BtnStartNext, right_edge(kWelcomeStripHeight, right, 98), texts::kNext,
                   ui::Glyph::Next, &WizardController::BtnStartNextClick);
            break;

        case 1: {  // Installation folder.
            create_strip(1, kStripHeight);
            memo(MemoInputPath, ids::MemoInputPath, {0, 0, kPageWidth, 60}, font_times_.get(), kBlack,
                 lines(texts::kMemoInputPath));
            PnlPath.create(InsatallPages.page(1).handle(), ids::PnlPath, {0, 60, kPageWidth, 32}, skin_colour_);
            PnlPath.set_border(InsatallPages.colour(), 2);
            ePath.create(PnlPath.handle(), ids::ePath, {4, 2, kPageWidth - 4 - 91 - 6, 28});
            ePath.set_text_font(font_tahoma_.get(), font_tahoma_.line_height());
            ePath.set_text(path_text_);
            ui::ButtonColours select = buttons;
            select.highlight = RGB(106, 141, 244);
            select.hot_track = RGB(255, 199, 60);
            BtnSelectPath.create(PnlPath.handle(), ids::BtnSelectPath, {kPageWidth - 4 - 91, 2, 91, 28},
                                 widen(texts::kSelect), ui::Glyph::Folder, select);
            BtnSelectPath.set_font(font_tahoma_.get());
            BtnSelectPath.on_click = [this] { controller_.BtnSelectPathClick(); };
            button(BtnCancel2, ids::BtnCancel2, {kButtonMargin, kButtonMargin, 99, kStripHeight - 2 * kButtonMargin},
                   texts::kCancel, ui::Glyph::Cancel, &WizardController::BtnCancelClick);
            button(BtnInputPathNext, ids::BtnInputPathNext, right_edge(kStripHeight, right, 98), texts::kNext,
                   ui::Glyph::Next, &WizardController::BtnInputPathNextClick);
            break;
        }

        case 2: {  // Components.
            create_strip(2, kStripHeight);
            const int options_top = kPageHeight - kStripHeight - 4 - 123;
            memo(MemoInputComponents, ids::MemoInputComponents, {0, 0, kPageWidth, options_top}, font_tahoma_.get(),
                 kBlack, lines(texts::kMemoInputComponents));
            RzPanel13.create(InsatallPages.page(2).handle(), ids::RzPanel13, {0, options_top, kPageWidth, 123},
                             skin_colour_);
            CBWindows.create(RzPanel13.handle(), ids::CBWindows, {2, 95, 207, 26});
            CBWindows.set_font(font_tahoma_.get());
            for (auto item : texts::kWindowsVersions) CBWindows.add(widen(item));
            CBWindows.select(0);
            CBWindows.set_visible(false);
            CbDriverInstal.create(RzPanel13.handle(), ids::CbDriverInstal, {246, 101, 184, 20},
                                  widen(texts::kDriverInstall), skin_colour_);
            CbDriverInstal.set_font(font_tahoma_.get());
            CbDriverInstal.set_checked(install_driver_);
            button(BtnCancel4, ids::BtnCancel4, {kButtonMargin, kButtonMargin, 99, kStripHeight - 2 * kButtonMargin},
                   texts::kCancel, ui::Glyph::Cancel, &WizardController::BtnCancelClick);
            button(BtnInsatall, ids::BtnInsatall, right_edge(kStripHeight, right, 168), texts::kInstall,
                   ui::Glyph::Install, nullptr);
            BtnInsatall.on_click = [this] { controller_.BtnInsatallClick([this] { BtnInsatallClick(); }); };
            button(BtnInputComponentsBack, ids::BtnInputComponentsBack,
                   right_edge(kStripHeight, right - 168 - kButtonMargin, 98), texts::kBack, ui::Glyph::Back,
                   &WizardController::BtnInputComponentsBackClick);
            break;
        }

        case 3:  // Progress.
            create_strip(3, kStripHeight);
            LogList.create(InsatallPages.page(3).handle(), ids::LogList,
                           {0, 0, kPageWidth, kPageHeight - kStripHeight - 4}, false);
            LogList.set_font(font_tahoma_.get());
            LogList.set_item_height(18);
            LogList.set_colours(GetSysColor(COLOR_BTNFACE), {GetSysColor(COLOR_BTNFACE), RGB(0, 128, 255)});
            LogList.set_visible(false);
            button(BtnExit, ids::BtnExit, right_edge(kStripHeight, right, 99), texts::kExit, ui::Glyph::Exit,
                   &WizardController::BtnExitClick);
            // No way out of the progress page until the installation has ended.
            BtnExit.set_enabled(false);
            break;

        case 4:  // Cancelled.
            create_strip(4, kStripHeight);
            memo(MemoCancel, ids::MemoCancel, {0, 0, kPageWidth, 177}, font_times_.get(), kMaroon,
                 lines(texts::kMemoCancel));
            button(BtnExitCancel, ids::BtnExitCancel, right_edge(kStripHeight, right, 99), texts::kExit,
                   ui::Glyph::Exit, &WizardController::BtnExitClick);
            break;

        case 5:  // System font size.
            create_strip(5, kStripHeight);
            memo(MemoChangeFontSize, ids::MemoChangeFontSize, {0, 0, kPageWidth, kPageHeight - kStripHeight - 3},
                 font_tahoma_.get(), kBlack, lines(texts::kMemoChangeFontSize));
            button(BtnExitOnChangefont, ids::BtnExitOnChangefont, right_edge(kStripHeight, right, 99), texts::kExit,
                   ui::Glyph::Exit, &WizardController::BtnExitClick);
            button(BtnChangeFont, ids::BtnChangeFont, right_edge(kStripHeight, right - 99 - kButtonMargin, 196),
                   texts::kChangeFont, ui::Glyph::Settings, nullptr);
            BtnChangeFont.on_click = [this] { actions_.change_font_size(); };
            break;
    }
}

void TFMain::create_strip(int page, int height) {
    ui::Panel& strip = strips_[page];
    strip.create(InsatallPages.page(page).handle(), ids::StripBase + page, {0, kPageHeight - height, kPageWidth, height},
                 skin_colour_);
    strip.set_border(kStripBorder, 1);
    strip.set_font(font_tahoma_.get());
}

void TFMain::apply_skin_colours() {
    RichEdit1.set_back_colour(skin_colour_);
    InsatallPages.set_page_colour(skin_colour_);
    // A folder panel made later takes these colours when it is made (create_page).
    if (page_created_[1]) {
        PnlPath.set_colour(skin_colour_);
        PnlPath.set_border(InsatallPages.colour(), 2);
    }
}

void TFMain::BGResize(int width, int height) {
    // The composition only passes through here on its way into the background's own bitmap: kept for the
    // window's life it would hold another copy of the whole window's pixels (2.2 MiB at 120 dpi).
    Bitmap32 composed;
    const SkinLayout layout = ComposeSkin(skin_, composed, width, height);
    if (BG.pixels() && composed.width == BG.width() && composed.height == BG.height())
        std::copy(composed.pixels.begin(), composed.pixels.end(), BG.pixels());
    const auto place = [](ui::Control& control, const ControlPlace& p) {
        control.set_bounds({p.left, p.top, p.width, p.height});
    };
    place(RichEdit1, layout.RichEdit1);
    place(InsatallPages, layout.InsatallPages);
}

void TFMain::show_centred() {
    center_on_screen();
    show(SW_SHOWNORMAL);
    UpdateWindow(handle());
    // The pages not yet made are made as soon as the window has shown itself, before its thread takes any
    // message: whatever the user (or a program driving or reading the window) asks of it finds every
    // page's controls. (A message posted for it would come after the messages sent to the window meanwhile.)
    for (int page = 0; page < 6; ++page) create_page(page);
}

void TFMain::press_default(bool cancel) {
    static const int forward[] = {ids::BtnStartNext, ids::BtnInputPathNext, 0, ids::BtnExit, ids::BtnExitCancel, 0};
    static const int back[] = {ids::BtnCancel, ids::BtnCancel2, ids::BtnCancel4, 0, 0, 0};
    const int page = InsatallPages.active_page();
    if (page < 0 || page > 5) return;
    // Enter on a focused button presses that button.
    HWND target = nullptr;
    if (!cancel) {
        HWND focus = GetFocus();
        if (auto* focused = dynamic_cast<ui::PictureButton*>(ui::Control::from(focus))) target = focused->handle();
    }
    const int id = cancel ? back[page] : forward[page];
    if (!target && id) target = ui::find_descendant(strips_[page].handle(), id);
    if (target && IsWindowEnabled(target) && IsWindowVisible(target)) SendMessageW(target, BM_CLICK, 0, 0);
}

LRESULT TFMain::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        case WM_SIZE:
            if (BG.handle() && wparam != SIZE_MINIMIZED) BG.set_bounds({0, 0, LOWORD(lparam), HIWORD(lparam)});
            return 0;
        case WM_ERASEBKGND:
            return 1;  // BG covers the whole client area
        case WM_SETCURSOR:
            // The busy phase's hourglass over the whole window, whatever control lies under the mouse
            // (the controls pass the question up to their parent first).
            if (hourglass_ && LOWORD(lparam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_COMMAND:
            if (lparam == 0 && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
                press_default(LOWORD(wparam) == IDCANCEL);
                return 0;
            }
            break;
        default:
            break;
    }
    return Form::on_message(message, wparam, lparam);
}

// WizardView

void TFMain::ShowPage(WizardPage page) {
    const int index = static_cast<int>(page);
    create_page(index);
    InsatallPages.show_page(index);
    // The keyboard starts on the page's first button.
    if (!IsWindowVisible(handle())) return;
    if (HWND first = GetNextDlgTabItem(strips_[index].handle(), nullptr, FALSE)) SetFocus(first);
}

bool TFMain::Confirm(const std::string& question) {
    return ui::Application::instance().message_box(widen(question), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TFMain::ShowMessage(const std::string& text, MessageStyle style) {
    ui::Application::instance().message_box(widen(text),
                                            MB_OK | (style == MessageStyle::Error ? MB_ICONERROR : MB_ICONWARNING));
}

void TFMain::ShowDriverWarning(const std::string& text) {
    common::ShowMessageWindow(widen(text), common::TMessageType::mtMessage, L"", 0);
}

std::optional<std::string> TFMain::ChooseFolder() {
    const std::wstring instruction = widen(texts::kChooseFolderInstruction);
    BROWSEINFOW browse{};
    browse.hwndOwner = handle();
    browse.pidlRoot = nullptr;  // the desktop: the whole shell namespace
    browse.lpszTitle = instruction.c_str();
    browse.ulFlags = BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS | BIF_NONEWFOLDERBUTTON;
    std::unique_ptr<ITEMIDLIST, PidlFree> chosen(SHBrowseForFolderW(&browse));
    if (!chosen) return std::nullopt;
    wchar_t path[MAX_PATH * 2] = {};
    if (!SHGetPathFromIDListW(chosen.get(), path)) return std::nullopt;
    return win32::narrow(path);
}

std::string TFMain::PathText() { return win32::narrow(page_created_[1] ? ePath.text() : path_text_); }
void TFMain::SetPathText(const std::string& text) {
    path_text_ = widen(text);
    if (page_created_[1]) ePath.set_text(path_text_);
}
void TFMain::FocusPath() {
    create_page(1);
    ePath.focus();
}

void TFMain::ResetLog() {
    create_page(3);
    LogList.clear();
    LogList.set_visible(true);
}

void TFMain::RequestClose() { close(); }

void TFMain::BtnInsatallClick() {
    installation::InstallationChoices choices;
    choices.target_text = PathText();
    choices.engine_variant = CBWindows.selected();
    choices.install_driver = page_created_[2] ? CbDriverInstal.checked() : install_driver_;
    choices.second_brand = SecondBrand;
    choices.prepared_folders = controller_.PreparedFolders();
    actions_.install(choices);
}

void TFMain::PresetChoices(const std::optional<std::string>& folder, bool install_driver) {
    if (folder) SetPathText(*folder);
    install_driver_ = install_driver;
    if (page_created_[2]) CbDriverInstal.set_checked(install_driver);
}

// installation::InstallationWindow

int TFMain::Append(const std::string& line) {
    create_page(3);
    // The newest line stays in view: a long run's last lines would otherwise sit below the list's edge.
    const int index = LogList.add(widen(line));
    LogList.scroll_to(index);
    return index;
}
void TFMain::Replace(int index, const std::string& line) {
    create_page(3);
    LogList.replace(index, widen(line));
}
std::string TFMain::Line(int index) const { return page_created_[3] ? win32::narrow(LogList.line(index)) : ""; }

void TFMain::Pump() { ui::Application::instance().process_messages(); }

void TFMain::SetHourglass(bool on) {
    hourglass_ = on;
    SetCursor(LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

void TFMain::SetCloseAllowed(bool allowed) { controller_.FCanClose = allowed; }

void TFMain::ShowProgressPage() {
    ResetLog();
    ShowPage(WizardPage::tsProgressInstall);
}

void TFMain::ShowFontSizePage() { ShowPage(WizardPage::tsChangeFontSize); }

void TFMain::EnableExit() {
    create_page(3);
    BtnExit.set_enabled(true);
}

void TFMain::RepaintLog() {
    create_page(3);
    RedrawWindow(LogList.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TFMain::ShowError(const std::string& text) { ui::Application::instance().show_error(widen(text)); }

bool TFMain::ConfirmWarning(const std::string& question) {
    return ui::Application::instance().message_box(widen(question), MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool TFMain::AskRetry(const std::string& text) {
    return ui::Application::instance().message_box(widen(text), MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}

}  // namespace holter::main
