// Installs the suite with the real Install.exe from the complete sample distribution, driven through its
// windows from outside: walks to the components page, presses "Начать установку", reads the whole progress
// log, answers the end of the run, and checks everything the run left on disk and in the registry.
//   installation_e2e <sample distribution> <screenshots folder> <scenario>
// Scenarios (the screen's resolution is set by the caller, tests/e2e/in-prefix-copy.sh):
//   large-fonts  120 dpi: the closing question; No keeps the progress page with "Выход" enabled, "Выход"
//                ends the program; then a second installation into the same folder keeps the clinic's
//                data, and Yes to the closing question ends the program.
//   small-fonts  96 dpi: the font-size page; "Изменить настройки" asks to restart, No keeps the page,
//                Yes ends the program and restarts the computer (Wine ends the prefix's programs).
//   walkthrough  one installation into a scratch folder, for people: saves the progress page and the last
//                page, prints where they are and where the installation went, checks only that it ended.
// With HOLTER_E2E_RESULT set, the verdict is also written into that file (see in-prefix-copy.sh).
#include <windows.h>
#include <oleauto.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/wizard/wizard_control_ids.h"
#include "main/wizard/wizard_texts.h"
#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"
#include "support/file_bytes.h"
#include "support/folder_tree.h"
#include "support/verdict_file.h"
#include "support/window_driver.h"

namespace fs = std::filesystem;
namespace ids = holter::main::ids;
using holter::win32::narrow;
using holter::win32::widen;
using namespace holter::e2e;

namespace {

// Pages of the wizard, by number.
constexpr int kComponentsPage = 2, kProgressPage = 3, kFontSizePage = 5;
// A whole installation under Wine takes seconds; the bound only keeps a hung run from blocking the session.
constexpr int kInstallationLimitMs = 240000;

const std::wstring kClosingQuestion = L"Установка завершена. Выйти из программы установки?";
const std::wstring kRestartQuestion = L"Изменения в настройки внесены, для того чтобы они\r\n"
                                      L"вступили в силу, требуется перзагрузить операционную систему.\r\n"
                                      L"Выполнить перезагрузку сейчас?";
const std::wstring kShortcutDescription = L"Комплекс суточного мониторирования электрокардиограмм \"Ордалин\"";

// The seven fonts in the order of installation, with the titles of the sample distribution's stand-ins
// (tools/make-sample-distribution.sh).
struct SuiteFont {
    const wchar_t* file;
    const wchar_t* title;
};
const SuiteFont kFonts[] = {
    {L"ARIAL.TTF", L"Liberation Sans"},          {L"ARIALN.TTF", L"Liberation Sans Narrow"},
    {L"COUR.TTF", L"Liberation Mono"},           {L"MICROSS.TTF", L"Liberation Sans Italic"},
    {L"TAHOMA.TTF", L"Liberation Sans Bold Italic"}, {L"TIMES.TTF", L"Liberation Serif"},
    {L"verdana.TTF", L"Liberation Serif Italic"},
};

// Every file the database steps copy: distribution-relative source, target-relative copy.
struct CopiedFile {
    std::wstring source, target;
};
std::vector<CopiedFile> engine_and_library_files() {
    std::vector<CopiedFile> files;
    for (const wchar_t* name : {L"aliases.conf", L"firebird.conf", L"fbclient.Dll", L"ib_util.Dll", L"icudt30.Dll",
                                L"icuin30.Dll", L"icuuc30.Dll", L"msvcp80.Dll", L"msvcr80.Dll", L"firebird.msg",
                                L"gbak.exe", L"gds32.dll"})
        files.push_back({std::wstring(L"Firebird\\") + name, name});
    for (const wchar_t* name : {L"fbintl.conf", L"fbintl.dll"})
        files.push_back({std::wstring(L"Firebird\\intl\\") + name, std::wstring(L"intl\\") + name});
    for (const wchar_t* name : {L"fbudf.dll", L"ib_udf.dll", L"fbudf.sql", L"ib_udf.sql", L"ib_udf2.sql"})
        files.push_back({std::wstring(L"Firebird\\udf\\") + name, std::wstring(L"udf\\") + name});
    for (const wchar_t* name : {L"Arvel.Dll", L"Bostra.Dll", L"Cindel.Dll", L"Dravon.Dll"})
        files.push_back({std::wstring(L"UDF\\") + name, std::wstring(L"udf\\") + name});
    return files;
}

std::wstring bare_name(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

// ---- files -------------------------------------------------------------------------------------------

std::optional<ULONGLONG> last_write(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

bool file_exists(const fs::path& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool read_only(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}


// The lines of a text file, without their line ends; `code_page` decodes them.
std::vector<std::wstring> text_lines(const fs::path& path, UINT code_page) {
    std::vector<std::wstring> lines;
    const std::string bytes = read_bytes(path).value_or("");
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::wstring wide(line.size(), L'\0');
        wide.resize(static_cast<size_t>(MultiByteToWideChar(code_page, 0, line.data(), static_cast<int>(line.size()),
                                                            wide.data(), static_cast<int>(wide.size()))));
        lines.push_back(wide);
        start = end + 1;
    }
    return lines;
}

std::string describe(const std::vector<std::wstring>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "\"" : ", \"") + narrow(line) + "\"";
    return "[" + text + "]";
}

// ---- registry and system ------------------------------------------------------------------------------

// A text value; `view` picks the registry view (KEY_WOW64_64KEY for the fonts).
std::optional<std::wstring> registry_text(HKEY root, const wchar_t* key, const wchar_t* value, REGSAM view = 0) {
    holter::win32::RegistryKey opened;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE | view, opened.put()) != ERROR_SUCCESS) return std::nullopt;
    wchar_t data[MAX_PATH * 2] = {};
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    if (RegQueryValueExW(opened.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return std::wstring(data);
}

fs::path fonts_folder() {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    return fs::path(windows) / L"Fonts";
}

int screen_dpi() {
    holter::win32::WindowDC screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSX);
}

double local_time_as_date() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    double date = 0;
    SystemTimeToVariantTime(&now, &date);
    return date;
}

// ---- one installation ---------------------------------------------------------------------------------

struct Folders {
    fs::path distribution;  // the installer's own folder
    fs::path target;        // as typed on the folder page, without the trailing backslash
    std::wstring target_text() const { return target.wstring() + L"\\"; }
};

// The log the run should show: the settings line, the database folder (first run) and file, every
// engine and library copy, a line per font that the fonts folder lacked, the two driver lines.
std::vector<std::wstring> expected_log(bool first_run, const std::vector<bool>& font_missing) {
    std::vector<std::wstring> lines{L"Создание настроечных файлов....Завершено"};
    if (first_run) lines.push_back(L"Каталог <DTAfb> создан...");
    lines.push_back(first_run ? L"Копирование файла NV3.FDB....Завершено"
                              : L"Копирование файла NV3.FDB....Пропущено (база данных уже есть)");
    for (const auto& file : engine_and_library_files())
        lines.push_back(L"Копирование файла " + bare_name(file.target) + L"....Завершено");
    for (size_t i = 0; i < std::size(kFonts); ++i)
        // The second word is written with a Latin c, as the suite always wrote it.
        if (font_missing[i]) lines.push_back(L"Шрифт <" + std::wstring(kFonts[i].title) + L"> у\u0063тановлен");
    lines.push_back(L"Началась установка драйверов устройства...");
    lines.push_back(L"Установка драйверов устройства завершена");
    return lines;
}

void check_log(HWND main, const std::vector<std::wstring>& expected, const std::string& run) {
    const HWND log = find_child(main, ids::LogList);
    const std::vector<std::wstring> actual = list_box_lines(log);
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::wstring want = i < expected.size() ? expected[i] : L"<no line>";
        const std::wstring got = i < actual.size() ? actual[i] : L"<no line>";
        check_text(got, want, run + " log line " + std::to_string(i + 1) + " is \"" + narrow(want) + "\"");
    }
    // The newest line is in view: the first line shown plus the lines the list has room for reach the end.
    RECT client{};
    GetClientRect(log, &client);
    const LRESULT top = SendMessageW(log, LB_GETTOPINDEX, 0, 0);
    const LRESULT row = SendMessageW(log, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT rows = row > 0 ? client.bottom / row : 0;
    check(!actual.empty() && top + rows >= static_cast<LRESULT>(actual.size()),
          run + " log shows its last line (first line shown " + std::to_string(top) + ", room for " +
              std::to_string(rows) + ")");
}

// Right after a run the window paints its new page late (under Xvfb a picture taken 300 ms after the
// switch still showed the page before); the pictures are for people, nothing is timed.
void settled_screenshot(HWND window, const fs::path& file) {
    Sleep(2000);
    screenshot(window, file);
}

std::vector<bool> fonts_missing_now() {
    std::vector<bool> missing;
    for (const auto& font : kFonts) missing.push_back(!file_exists(fonts_folder() / font.file));
    return missing;
}

enum class Ending { ClosingQuestion, FontSizePage, ErrorReport, Nothing };

// Presses "Начать установку" and waits for the end of the run: a message box (the closing question, or an
// error report, which is answered and printed) or the font-size page. `while_running` sees the log
// while the run goes on.
Ending install(const Installer& installer, HWND main, const std::function<void()>& while_running = {}) {
    click(find_child(main, ids::BtnInsatall));
    const bool started = wait_for_page(main, kProgressPage);
    check(started, "\"Начать установку\" shows the progress page");
    Ending ending = Ending::Nothing;
    if (!started) return ending;
    wait_until(
        [&] {
            if (while_running) while_running();
            if (HWND box = installer.message_box()) {
                const std::wstring text = text_of(GetDlgItem(box, 0xFFFF));
                if (text == kClosingQuestion) return ending = Ending::ClosingQuestion, true;
                check(false, "the installer reports an error: \"" + narrow(text) + "\"");
                click(GetDlgItem(box, IDOK));
                return ending = Ending::ErrorReport, true;
            }
            if (shown_page(main) == kFontSizePage) return ending = Ending::FontSizePage, true;
            return installer.ended() ? (ending = Ending::Nothing, true) : false;
        },
        kInstallationLimitMs);
    return ending;
}

// ---- what an installation leaves -----------------------------------------------------------------------

void check_copied(const Folders& f, const std::wstring& source, const std::wstring& target) {
    const fs::path from = f.distribution / source, to = f.target / target;
    const auto bytes = read_bytes(to);
    const auto source_time = last_write(from), target_time = last_write(to);
    check(bytes && bytes == read_bytes(from), narrow(target) + " holds the distribution's " + narrow(source));
    check(source_time && target_time &&
              (*source_time > *target_time ? *source_time - *target_time : *target_time - *source_time) <=
                  20'000'000ULL,
          narrow(target) + " carries the distribution file's date");
}

void check_settings_files_of_a_new_installation(const Folders& f) {
    const std::wstring ini = (f.target / L"Settings\\holter.ini").wstring();
    wchar_t sections[256] = {}, keys[512] = {};
    const DWORD sections_length = GetPrivateProfileSectionNamesW(sections, 256, ini.c_str());
    check(std::wstring(sections, sections_length) == std::wstring(L"options\0", 8),
          "holter.ini has the one section options");
    const DWORD keys_length = GetPrivateProfileSectionW(L"options", keys, 512, ini.c_str());
    check(std::wstring(keys, keys_length) == std::wstring(L"FilterType=0\0HardwareType=1\0", 28),
          "holter.ini [options] holds exactly FilterType=0 and HardwareType=1");

    for (const wchar_t* store : {L"uca.nsi", L"wra.nsi"})
        check(read_bytes(f.target / L"Settings" / store) == std::string(840, '\0'),
              narrow(store) + " is an empty store of 60 zero records of 14 bytes");

    const auto record = read_bytes(f.target / L"Settings\\lastnum.dta");
    check(record && record->size() == 14 && record->substr(0, 6) == std::string(6, '\0'),
          "lastnum.dta is one 14-byte record that starts with six zero bytes");
    if (record && record->size() == 14) {
        double written = 0;
        std::memcpy(&written, record->data() + 6, sizeof written);
        check(std::fabs(written - local_time_as_date()) < 10.0 / (24 * 60),
              "lastnum.dta holds the local date and time of the installation");
    }
    check(!file_exists(f.target / L"btooth.ini"), "no btooth.ini (the brand is Ордалин)");
}

void check_fonts(const Folders& f, const std::vector<bool>& font_missing) {
    for (size_t i = 0; i < std::size(kFonts); ++i) {
        const std::string name = narrow(kFonts[i].file);
        if (!font_missing[i]) continue;
        check(read_bytes(fonts_folder() / kFonts[i].file) == read_bytes(f.distribution / L"fonts" / kFonts[i].file),
              "font " + name + " is in the Windows fonts folder");
        check(registry_text(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                            (std::wstring(kFonts[i].title) + L" (TrueType)").c_str(), KEY_WOW64_64KEY) ==
                  std::wstring(kFonts[i].file),
              "font " + name + " is registered under its title");
    }
}

// `runs`: how many installations into this folder have happened so far.
void check_driver_release_updater_shortcut(const Folders& f, int runs) {
    const fs::path driver = f.target / L"FTDIDriverInstall\\FTDIDriverInstall.exe";
    check(read_bytes(driver) == read_bytes(f.distribution / L"FTDIDriverInstall\\FTDIDriverInstall.exe"),
          "the driver installer is the distribution's");
    check(!file_exists(f.target / L"FTDIDriverInstall\\FTDIDriverInstall"), "no driver folder nested one level deeper");
    const auto driver_runs = text_lines(f.target / L"FTDIDriverInstall\\FTDIDriverInstall.trace", CP_UTF8);
    const std::wstring driver_run = f.distribution.wstring() + L"\t" + driver.wstring();
    check(driver_runs == std::vector<std::wstring>(runs, driver_run),
          "the driver installer ran once per installation, from the installer's folder (trace " +
              describe(driver_runs) + ")");

    for (const wchar_t* release : {L"v311220", L"v010121", L"v150620", L"WithOutAnswer"})
        check(read_bytes(f.target / L"backup" / release / L"Install.cmd") ==
                  read_bytes(f.distribution / L"backup" / release / L"Install.cmd"),
              "backup\\" + narrow(release) + " is copied with its Install.cmd");
    // cmd.exe writes its folder in the OEM code page.
    const fs::path newest = f.target / L"backup\\v010121";
    const auto script_runs = text_lines(newest / L"Install.trace", CP_OEMCP);
    check(script_runs == std::vector<std::wstring>(runs, newest.wstring()),
          "Install.cmd of the newest release ran once per installation in its own folder (trace " +
              describe(script_runs) + ")");
    for (const wchar_t* release : {L"v311220", L"v150620", L"WithOutAnswer"})
        check(!file_exists(f.target / L"backup" / release / L"Install.trace"),
              "Install.cmd of " + narrow(release) + " did not run");
    check(read_bytes(f.target / L"Kabinet.exe") == read_bytes(newest / L"Kabinet.exe"),
          "the newest release's script put Kabinet.exe into the installation folder");

    for (const wchar_t* name : {L"ReleaseInfo", L"Updater.exe.cfg"})
        check(file_exists(f.target / name) && !read_only(f.target / name) && read_only(f.distribution / L"Updater" / name),
              narrow(name) + " is copied from the read-only original and writable");
    check(read_bytes(f.target / L"Updater.exe") == read_bytes(f.distribution / L"Updater\\Updater.exe"),
          "Updater.exe is in the installation folder");
    const std::string release_info = read_bytes(f.target / L"ReleaseInfo").value_or("");
    check(release_info.find("<Level>010121</Level>") != std::string::npos &&
              release_info.find("<Version>1</Version>") != std::string::npos &&
              release_info.find("<Channel>stable</Channel>") != std::string::npos,
          "ReleaseInfo records the level 010121 and keeps its other elements (" + release_info + ")");

    const auto desktop = registry_text(HKEY_CURRENT_USER,
                                       L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                       L"Desktop");
    const fs::path link_path = fs::path(desktop.value_or(L"")) / L"Ордалин.lnk";
    holter::win32::ComPtr<IShellLinkW> link;
    holter::win32::ComPtr<IPersistFile> file;
    const bool loaded =
        desktop && SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                              link.put_void())) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void())) &&
        SUCCEEDED(file->Load(link_path.c_str(), STGM_READ));
    check(loaded, "the desktop holds the shortcut " + narrow(link_path.wstring()));
    if (!loaded) return;
    wchar_t text[INFOTIPSIZE] = {};
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    check_text(text, f.target_text() + L"Kabinet.exe", "the shortcut starts Kabinet.exe of the installation");
    text[0] = 0, link->GetWorkingDirectory(text, MAX_PATH);
    check_text(text, f.target_text(), "the shortcut starts in the installation folder");
    text[0] = 0, link->GetDescription(text, INFOTIPSIZE);
    check_text(text, kShortcutDescription, "the shortcut's description");
    text[0] = 0, link->GetArguments(text, INFOTIPSIZE);
    check_text(text, L"", "the shortcut has no arguments");
}

void check_first_installation(const Folders& f, const std::vector<bool>& font_missing) {
    check_copied(f, L"DTAfb\\NV3.FDB", L"DTAfb\\NV3.FDB");
    for (const auto& file : engine_and_library_files()) check_copied(f, file.source, file.target);
    for (const wchar_t* other_variant : {L"msvcp71.Dll", L"msvcr71.Dll"})
        check(!file_exists(f.target / other_variant), narrow(other_variant) + " (the other engine variant) is not copied");
    check_settings_files_of_a_new_installation(f);
    check_fonts(f, font_missing);
    check_driver_release_updater_shortcut(f, 1);
}

// Starts the installer and walks it to the components page; null when it did not get there.
HWND start_and_walk(const Installer& installer, const Folders& f, const std::string& run) {
    check(installer.started(), run + ": Install.exe starts");
    HWND main = nullptr;
    check(wait_until([&] { return (main = installer.main_window()) != nullptr; }), run + ": the wizard window appears");
    if (!main) return nullptr;
    const bool walked = walk_to_components(installer, main, f.target.wstring());
    check(walked, run + ": the wizard walks to the components page");
    return walked ? main : nullptr;
}

// ---- scenarios -----------------------------------------------------------------------------------------

// A third installation while another program holds one of the engine's files open without sharing it
// (as a running database server does): the installer names the file before it changes anything, and
// "Повторить" once that program has ended goes on to the end.
void held_engine_file(const Folders& f) {
    const fs::path engine = f.target / L"fbclient.Dll", settings = f.target / L"Settings\\holter.ini";
    const fs::path gate = f.target.parent_path() / L"ворота держателя";
    const std::optional<std::string> engine_before = read_bytes(engine), settings_before = read_bytes(settings);
    const fs::path holder_program =
        fs::weakly_canonical(fs::path(holter::win32::program_folder()) / L"..\\..\\fixtures\\hold_file.exe");
    std::wstring command = L"\"" + holder_program.wstring() + L"\" \"" + engine.wstring() + L"\" \"" + gate.wstring() + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    const bool holding =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started) != FALSE;
    check(holding, "the program that holds fbclient.Dll starts");
    if (!holding) return;
    holter::win32::KernelHandle holder(started.hProcess), holder_thread(started.hThread);
    const fs::path held_signal = gate.wstring() + L".held";
    check(wait_until([&] { return fs::exists(held_signal); }), "fbclient.Dll is held open");

    Installer installer(f.distribution / L"Install.exe", f.distribution.parent_path());
    HWND main = start_and_walk(installer, f, "installation with a file held open");
    if (!main) return;
    click(find_child(main, ids::BtnInsatall));
    HWND box = nullptr;
    check(wait_until([&] { return (box = installer.message_box()) != nullptr; }), "the installer asks about the held file");
    if (!box) return;
    const std::wstring text = text_of(GetDlgItem(box, 0xFFFF));
    check(text.rfind(L"Файлы комплекса заняты другими программами:", 0) == 0 &&
              text.find(engine.wstring()) != std::wstring::npos,
          "the question names the held file: \"" + narrow(text) + "\"");
    check(read_bytes(settings) == settings_before, "holter.ini is not changed while the question is open");
    check(GetDlgItem(box, IDRETRY) != nullptr && GetDlgItem(box, IDCANCEL) != nullptr,
          "the question offers \"Повторить\" and \"Отмена\"");

    write_bytes(gate, "");
    check(WaitForSingleObject(holder.get(), 20000) == WAIT_OBJECT_0, "the holding program ends");
    // Readable again now that nobody holds it: the question had changed nothing.
    check(read_bytes(engine) == engine_before, "fbclient.Dll is as it was before the question");
    click(GetDlgItem(box, IDRETRY));
    check(wait_until([&] { return IsWindow(box) == FALSE; }), "\"Повторить\" closes the question");
    check_text(answer_message_box(installer, IDYES, nullptr, kInstallationLimitMs), kClosingQuestion,
               "after \"Повторить\" the installation goes on to the closing question");
    check(wait_until([&] { return installer.ended(); }), "Yes ends the program");
    check_equal(installer.exit_code(), DWORD{0}, "exit code 0");
}

void large_fonts(const Folders& f, const fs::path& shots) {
    check(screen_dpi() >= 100, "the screen runs at large fonts (" + std::to_string(screen_dpi()) + " dpi)");
    const std::vector<bool> font_missing = fonts_missing_now();
    {
        Installer installer(f.distribution / L"Install.exe", f.distribution.parent_path());
        HWND main = start_and_walk(installer, f, "first installation");
        if (!main) return;
        const Ending ending = install(installer, main);
        check(ending == Ending::ClosingQuestion, "the first installation ends with the closing question");
        check_log(main, expected_log(true, font_missing), "first installation");
        if (ending != Ending::ClosingQuestion) return;
        check_text(answer_message_box(installer, IDNO), kClosingQuestion, "the closing question, answered No");
        Sleep(300);
        check(!installer.ended() && shown_page(main) == kProgressPage, "No keeps the progress page");
        HWND exit_button = find_child(main, ids::BtnExit);
        check(IsWindowEnabled(exit_button) != FALSE, "\"Выход\" is enabled after the installation");
        settled_screenshot(main, shots / L"installation-120dpi-progress.png");
        click(exit_button);
        check(wait_until([&] { return installer.ended(); }), "\"Выход\" ends the program");
        check_equal(installer.exit_code(), DWORD{0}, "exit code 0");
    }
    check_first_installation(f, font_missing);

    // The clinic works with the suite; then the suite is installed again into the same folder.
    const std::string database = "clinic database: 1200 patients, never to be lost";
    const std::string settings =
        "[options]\r\nFilterType=2\r\nChannel1Gain=2.5\r\nHardwareType=7\r\nLanguageSetting=ENG\r\n"
        "[Printer]\r\nName=\xCA\xE0\xE1\xE8\xED\xE5\xF2 12\r\n";  // "Кабинет 12" in code page 1251
    const std::string expected_settings =
        "[options]\r\nFilterType=0\r\nChannel1Gain=2.5\r\nHardwareType=1\r\nLanguageSetting=ENG\r\n"
        "[Printer]\r\nName=\xCA\xE0\xE1\xE8\xED\xE5\xF2 12\r\n";
    std::string uca(840, '\0'), wra(14 * 61, '\x07');
    uca[14] = 'A', uca[839] = 'Z';
    const std::string last_number("\x2A\x00\x39\x05\x00\x00\x00\x00\x00\x00\x80\x1B\xE6\x40", 14);
    const bool prepared = write_bytes(f.target / L"DTAfb\\NV3.FDB", database) &&
                          write_bytes(f.target / L"Settings\\holter.ini", settings) &&
                          write_bytes(f.target / L"Settings\\uca.nsi", uca) &&
                          write_bytes(f.target / L"Settings\\wra.nsi", wra) &&
                          write_bytes(f.target / L"Settings\\lastnum.dta", last_number) &&
                          // An outdated driver installer that cannot run: only the newly delivered one can.
                          write_bytes(f.target / L"FTDIDriverInstall\\FTDIDriverInstall.exe", "outdated driver");
    check(prepared, "the clinic's data is in place before the second installation");
    const std::vector<bool> fonts_before_second = fonts_missing_now();
    {
        Installer installer(f.distribution / L"Install.exe", f.distribution.parent_path());
        HWND main = start_and_walk(installer, f, "second installation");
        if (!main) return;
        const Ending ending = install(installer, main);
        check(ending == Ending::ClosingQuestion, "the second installation ends with the closing question");
        check_log(main, expected_log(false, fonts_before_second), "second installation");
        if (ending != Ending::ClosingQuestion) return;
        check_text(answer_message_box(installer, IDYES), kClosingQuestion, "the closing question, answered Yes");
        check(wait_until([&] { return installer.ended(); }), "Yes ends the program");
        check_equal(installer.exit_code(), DWORD{0}, "exit code 0");
    }
    check(read_bytes(f.target / L"DTAfb\\NV3.FDB") == database, "the clinic's NV3.FDB is kept byte for byte");
    check(read_bytes(f.target / L"Settings\\holter.ini") == expected_settings,
          "holter.ini keeps every other key and section; FilterType=0 and HardwareType=1");
    check(read_bytes(f.target / L"Settings\\uca.nsi") == uca, "uca.nsi is kept byte for byte");
    check(read_bytes(f.target / L"Settings\\wra.nsi") == wra, "wra.nsi is kept byte for byte");
    check(read_bytes(f.target / L"Settings\\lastnum.dta") == last_number, "lastnum.dta is kept byte for byte");
    for (const auto& file : engine_and_library_files()) check_copied(f, file.source, file.target);
    check_driver_release_updater_shortcut(f, 2);
    held_engine_file(f);
}

// Ends with the installer restarting the computer. Under Wine that ends the programs of the prefix that
// have windows and runs the RunOnce entries; one of them adds "restarted" to the verdict file. The verdict
// so far is written first, in case the restart ends this driver as well.
void small_fonts(const Folders& f, const fs::path& shots) {
    check(screen_dpi() < 100, "the screen runs at small fonts (" + std::to_string(screen_dpi()) + " dpi)");
    const std::vector<bool> font_missing = fonts_missing_now();
    Installer installer(f.distribution / L"Install.exe", f.distribution.parent_path());
    HWND main = start_and_walk(installer, f, "installation");
    if (!main) return;
    const Ending ending = install(installer, main);
    check(ending == Ending::FontSizePage, "the installation ends on the font-size page, without a question");
    check_log(main, expected_log(true, font_missing), "installation");
    if (ending != Ending::FontSizePage) return;
    check(IsWindowEnabled(find_child(main, ids::BtnExit)) != FALSE, "\"Выход\" of the progress page is enabled");
    HWND change = find_child(main, ids::BtnChangeFont), leave = find_child(main, ids::BtnExitOnChangefont);
    std::wstring page_text;
    for (const auto& line : holter::main::texts::kMemoChangeFontSize)
        page_text += (&line == &holter::main::texts::kMemoChangeFontSize.front() ? L"" : L"\r\n") + widen(line);
    check_text(text_of(find_child(main, ids::MemoChangeFontSize)), page_text, "the font-size page's text");
    settled_screenshot(main, shots / L"installation-96dpi-font-size.png");
    check_first_installation(f, font_missing);

    click(change);
    std::wstring caption;
    check_text(answer_message_box(installer, IDNO, &caption), kRestartQuestion,
               "\"Изменить настройки\" asks to restart; answered No");
    Sleep(300);
    check(!installer.ended() && shown_page(main) == kFontSizePage, "No keeps the font-size page");
    check(IsWindowEnabled(change) && IsWindowEnabled(leave), "both buttons of the page are available again");

    click(change);
    HWND box = nullptr;
    check(wait_until([&] { return (box = installer.message_box()) != nullptr; }), "pressed again, it asks again");
    if (!box) return;
    check_text(text_of(GetDlgItem(box, 0xFFFF)), kRestartQuestion, "the second restart question");

    const std::wstring result = verdict_file();
    const std::wstring note = L"C:\\windows\\system32\\cmd.exe /c echo restarted>>\"" + result + L"\"";
    const bool noted =
        !result.empty() &&
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                        L"holter e2e restart", REG_SZ, note.c_str(),
                        static_cast<DWORD>((note.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    check(noted, "a RunOnce entry will tell that the restart happened");
    record_verdict(failure_count() == 0 ? "restart requested" : "failed");
    click(GetDlgItem(box, IDYES));
    check(wait_until([&] { return installer.ended(); }), "Yes ends the program");
    // Wine's restart ends the programs that have windows; this driver has none and sees it through.
    const auto restarted = [&] {
        for (const auto& line : text_lines(result, CP_ACP))
            if (line == L"restarted") return true;
        return false;
    };
    check(wait_until(restarted, 60000), "Yes restarts the computer (the RunOnce entry ran)");
}

// For people: one installation; the progress page while the driver installer runs and the last page.
void walkthrough(const Folders& f, const fs::path& shots) {
    Installer installer(f.distribution / L"Install.exe", f.distribution.parent_path());
    HWND main = start_and_walk(installer, f, "installation");
    if (!main) return;
    bool progress_saved = false;
    // Taken while the run goes on, once the log shows a good part of it (the window pumps between copies).
    const auto save_progress = [&] {
        if (progress_saved) return;
        screenshot(main, shots / L"progress-page.png");
        progress_saved = true;
    };
    HWND log = find_child(main, ids::LogList);
    const Ending ending = install(installer, main, [&] {
        if (list_box_count(log) >= 12) save_progress();
    });
    if (ending == Ending::ClosingQuestion) {
        answer_message_box(installer, IDNO);
        Sleep(300);
        save_progress();
    }
    settled_screenshot(main, shots / L"last-page.png");
    check(ending == Ending::ClosingQuestion || ending == Ending::FontSizePage, "the installation ran to its end");
    click(find_child(main, ending == Ending::FontSizePage ? ids::BtnExitOnChangefont : ids::BtnExit));
    check(wait_until([&] { return installer.ended(); }), "\"Выход\" ends the program");
    check(progress_saved, "the progress page is saved");
    std::printf("Installed into: %s\n", narrow(f.target_text()).c_str());
}

int run(const fs::path& sample, const fs::path& shots, const std::wstring& scenario) {
    fs::create_directories(shots);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const fs::path work = fs::path(temp) / (L"установка e2e " + std::to_wstring(GetCurrentProcessId()));
    // Process ids repeat between Wine sessions, and the walkthrough leaves its folder for people to see.
    remove_tree(work);
    fs::create_directories(work);
    const Folders folders{work / L"Дистрибутив Ордалин", work / L"Целевая папка Ордалин"};
    check(copy_tree(sample, folders.distribution), "the sample distribution is copied to a folder with blanks "
                                                   "and Cyrillic letters");

    if (scenario == L"large-fonts") {
        large_fonts(folders, shots);
    } else if (scenario == L"small-fonts") {
        small_fonts(folders, shots);
    } else if (scenario == L"walkthrough") {
        walkthrough(folders, shots);
        return failure_count() == 0 ? 0 : 1;  // the installation stays for people to look at
    } else {
        std::fprintf(stderr, "unknown scenario %s\n", narrow(scenario).c_str());
        return 2;
    }
    remove_tree(work);
    std::printf("%d failure(s)\n", failure_count());
    return failure_count() == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: installation_e2e <sample distribution> <screenshots folder> "
                             "<large-fonts|small-fonts|walkthrough>\n");
        return 2;
    }
    return drive_and_record([&] { return run(argv[1], argv[2], argv[3]); });
}
