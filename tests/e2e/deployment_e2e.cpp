// Unattended installations with the real Install.exe, as a deployment system runs them: the command line,
// the exit code, the installation log, and one installer at a time. Every run starts the program with
// switches and looks at it from outside: that a silent run never shows a window, which message box a run
// with a window shows, what the log says and what is on disk.
//   deployment_e2e <sample distribution> <fixtures folder> <screenshots folder>
// Runs at 96 dots per inch in its own copy of the Wine prefix (tests/e2e/in-prefix-copy.sh): the runs
// install fonts and a shortcut, and one puts the fixtures' font-size probe into the system folder as the
// system's syssetup.dll (which Wine lacks).
// With HOLTER_E2E_RESULT set, the verdict is also written into that file.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "main/wizard/wizard_control_ids.h"
#include "main/wizard/wizard_texts.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "support/file_bytes.h"
#include "support/verdict_file.h"
#include "support/window_driver.h"

namespace fs = std::filesystem;
using holter::win32::narrow;
using holter::win32::widen;
using namespace holter::e2e;

namespace {

// A whole installation under Wine takes seconds; the bound only keeps a hung run from blocking the session.
constexpr int kRunLimitMs = 240000;

// Install.exe started with a command line; ended by force if it still runs when this goes away.
class Run {
public:
    Run(const fs::path& program, const std::wstring& arguments) {
        std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION info{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           program.parent_path().wstring().c_str(), &startup, &info)) {
            process_.reset(info.hProcess);
            CloseHandle(info.hThread);
            id_ = info.dwProcessId;
        }
    }
    ~Run() {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.get(), 99);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    bool started() const { return static_cast<bool>(process_); }
    bool ended() const { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }
    DWORD exit_code() const {
        DWORD code = 0xFFFFFFFF;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }
    // Visible top-level windows of the program now (message boxes included).
    std::vector<HWND> visible_windows() const {
        std::vector<HWND> found;
        for (const wchar_t* window_class : {L"HolterForm", L"#32770"})
            for (HWND window : top_windows(id_, window_class)) found.push_back(window);
        return found;
    }
    HWND message_box() const {
        const auto boxes = top_windows(id_, L"#32770");
        return boxes.empty() ? nullptr : boxes.front();
    }
    HWND wizard_window() const {
        for (HWND window : top_windows(id_, L"HolterForm"))
            if (text_of(window) == widen(holter::main::texts::kCaption)) return window;
        return nullptr;
    }
    // Waits for the end, looking all the while whether the program shows a window; the exit code, or
    // 0xFFFFFFFF when it did not end in time.
    DWORD finish_without_window(const std::string& what) {
        bool window_seen = false;
        const bool ended_in_time = wait_until(
            [&] {
                if (!visible_windows().empty()) window_seen = true;
                return ended();
            },
            kRunLimitMs);
        check(!window_seen, what + ": no window is ever shown");
        return ended_in_time ? exit_code() : 0xFFFFFFFF;
    }
    // Waits for a message box, returns its text, answers OK and waits for the end; the exit code.
    DWORD answer_box(std::wstring& text) {
        HWND box = nullptr;
        if (!wait_until([&] { return (box = message_box()) != nullptr; })) {
            text = L"<no message box>";
            return 0xFFFFFFFF;
        }
        text = text_of(GetDlgItem(box, 0xFFFF));
        click(GetDlgItem(box, IDOK));
        return wait_until([&] { return ended(); }, kRunLimitMs) ? exit_code() : 0xFFFFFFFF;
    }

private:
    holter::win32::KernelHandle process_;
    DWORD id_ = 0;
};

void check_exit(DWORD actual, DWORD expected, const std::string& what) {
    check(actual == expected, what + " (got " + std::to_string(actual) + ")");
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void check_log_has(const std::string& log, const std::string& part, const std::string& what) {
    check(contains(log, part), what + " (log has \"" + part + "\")");
}

// Checks the log's form: UTF-8 with its byte-order mark, CR LF only, a heading naming the command line.
void check_log_form(const std::string& log, const std::string& what) {
    check(log.rfind("\xEF\xBB\xBF==== ", 0) == 0, what + ": the log starts with a byte-order mark and its heading");
    bool crlf_only = !log.empty();
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i] == '\n' && (i == 0 || log[i - 1] != '\r')) crlf_only = false;
    check(crlf_only && log.size() >= 2 && log.compare(log.size() - 2, 2, "\r\n") == 0,
          what + ": every line of the log ends with CR LF");
    for (const char* field : {"Версия программы установки: 1.0.0.0", "Windows: Windows ", "Командная строка: ",
                              "Папка дистрибутива: ", "Папка установки: ", "Параметры: "})
        check_log_has(log, field, what);
}

// A copy of the sample distribution that a test may change.
fs::path copy_distribution(const fs::path& sample, const fs::path& where) {
    fs::remove_all(where);
    fs::create_directories(where);
    fs::copy(sample, where, fs::copy_options::recursive);
    // The updater's read-only files stay read-only in the copy, as in the sample.
    return where;
}

std::wstring quoted(const std::wstring& name, const fs::path& path) { return L"\"/" + name + L"=" + path.wstring() + L"\""; }

// A copy of the sample distribution whose driver installer waits until the gate file appears, so that a
// test can look at a run in the middle of it.
fs::path held_distribution(const fs::path& sample, const fs::path& fixtures, const fs::path& where, const fs::path& gate) {
    copy_distribution(sample, where);
    fs::copy_file(fixtures / L"wait_for_gate.exe", where / L"FTDIDriverInstall" / L"FTDIDriverInstall.exe",
                  fs::copy_options::overwrite_existing);
    SetEnvironmentVariableW(L"HOLTER_FIXTURE_GATE", gate.wstring().c_str());
    return where;
}

void open_gate(const fs::path& gate) {
    holter::win32::FileHandle opened(
        CreateFileW(gate.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

int run(const fs::path& sample, const fs::path& fixtures, const fs::path& shots) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const fs::path work = fs::path(temp) / (L"развёртывание e2e " + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(work);
    fs::create_directories(shots);
    const fs::path distribution = copy_distribution(sample, work / L"Дистрибутив");
    const fs::path install = distribution / L"Install.exe";

    {
        // A command line not understood, silently: no window, 1639, the reason in the /LOG file.
        const fs::path log = work / L"непонятная строка.log";
        Run bad(install, quoted(L"LOG", log) + L" /VERYSILENT /BOGUS");
        check(bad.started(), "Install.exe starts");
        check_exit(bad.finish_without_window("/VERYSILENT /BOGUS"), 1639, "/VERYSILENT /BOGUS ends with 1639");
        const std::string text = read_all(log);
        check_log_form(text, "/VERYSILENT /BOGUS");
        check_log_has(text, "Неизвестный параметр командной строки: /BOGUS", "/VERYSILENT /BOGUS");
        check_log_has(text, "Итог: командная строка не понята, код завершения 1639", "/VERYSILENT /BOGUS");
    }
    {
        // With the window: the reason and the help in a message box, then 1639.
        Run bad(install, L"-bogus");
        std::wstring text;
        check_exit(bad.answer_box(text), 1639, "-bogus ends with 1639 after its message box");
        check(text.rfind(L"Неизвестный параметр командной строки: -bogus\r\n\r\n", 0) == 0 &&
                  text.find(L"/VERYSILENT") != std::wstring::npos,
              "-bogus: the box names the switch and lists the switches (got \"" + narrow(text) + "\")");
    }
    {
        Run help(install, L"/?");
        std::wstring text;
        check_exit(help.answer_box(text), 0, "/? ends with 0 after its message box");
        for (const wchar_t* part : {L"/SILENT", L"/VERYSILENT", L"/DIR=", L"/NODRIVER", L"/LOG=", L"/LARGEFONTS",
                                    L"/HELP", L"по умолчанию C:\\Holter"})
            check(text.find(part) != std::wstring::npos, "/? lists " + narrow(part));
    }
    for (const bool with_switches : {true, false}) {
        // With the wizard, /DIR and /NODRIVER fill in the pages; without them the pages start as always.
        const std::wstring what = with_switches ? L"/DIR and /NODRIVER with the wizard" : L"no switches";
        Run wizard(install, with_switches ? L"-dir=\"D:\\Мой Холтер\" /NoDriver" : L"");
        HWND window = nullptr;
        check(wait_until([&] { return (window = wizard.wizard_window()) != nullptr; }),
              narrow(what) + ": the wizard window appears");
        if (!window) continue;
        check_text(text_of(find_child(window, holter::main::ids::ePath)),
                   with_switches ? L"D:\\Мой Холтер" : L"C:\\Holter", narrow(what) + ": the folder edit");
        const LRESULT ticked = SendMessageW(find_child(window, holter::main::ids::CbDriverInstal), BM_GETCHECK, 0, 0);
        check(ticked == (with_switches ? BST_UNCHECKED : BST_CHECKED), narrow(what) + ": the driver check box");
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        check(wait_until([&] { return wizard.ended(); }), narrow(what) + ": the close box ends the program");
        check_exit(wizard.exit_code(), 0, narrow(what) + ": exit code");
    }
    {
        // A drive root refused as the folder page refuses it, with its message in the log.
        const fs::path log = work / L"корень.log";
        Run root(install, L"/VERYSILENT /DIR=C:\\ " + quoted(L"LOG", log));
        check_exit(root.finish_without_window("/DIR=C:\\"), 1639, "/DIR=C:\\ ends with 1639");
        check_log_has(read_all(log), "Программу нелзя устанавливать в корневой каталог!", "/DIR=C:\\");
    }

    const fs::path target = work / L"Целевая папка Ордалин";
    {
        // The whole installation without a window.
        const fs::path log = work / L"журнал установки.log";
        Run silent(install, L"/VERYSILENT " + quoted(L"DIR", target) + L" " + quoted(L"LOG", log));
        check_exit(silent.finish_without_window("/VERYSILENT"), 0, "/VERYSILENT installs with exit code 0");
        const std::string text = read_all(log);
        check_log_form(text, "/VERYSILENT");
        check_log_has(text, "Папка установки: " + narrow(target.wstring()) + "\\", "/VERYSILENT");
        check_log_has(text, " Создание настроечных файлов....Завершено\r\n", "/VERYSILENT");
        check_log_has(text, " Копирование файла NV3.FDB....Завершено\r\n", "/VERYSILENT");
        check_log_has(text, " Копирование файла Dravon.Dll....Завершено\r\n", "/VERYSILENT");
        check_log_has(text, " Установка драйверов устройства завершена\r\n", "/VERYSILENT");
        check_log_has(text, "FTDIDriverInstall.exe (рабочая папка ", "/VERYSILENT");
        check_log_has(text, ") завершилась с кодом 0", "/VERYSILENT");
        check_log_has(text, "Install.cmd (рабочая папка ", "/VERYSILENT");
        check_log_has(text, "Крупный шрифт не включён: для этого нужен параметр /LARGEFONTS.", "/VERYSILENT at 96 dpi");
        check_log_has(text, "Итог: установка завершена, код завершения 0\r\n", "/VERYSILENT");
        check(!contains(text, "ОШИБКА"), "/VERYSILENT: no copy failed");
        check(fs::exists(target / L"DTAfb" / L"NV3.FDB") && fs::exists(target / L"udf" / L"Dravon.Dll") &&
                  fs::exists(target / L"Settings" / L"holter.ini"),
              "/VERYSILENT: the target folder holds the database, the libraries and the settings");
        check(fs::exists(target / L"FTDIDriverInstall" / L"FTDIDriverInstall.trace"), "/VERYSILENT: the driver installer ran");
        check(!fs::exists(target / L"install.log"), "/VERYSILENT with /LOG: no log in the target folder");
    }
    {
        // Again into the same folder, without /LOG and without the driver, switches in other spellings:
        // the log goes to the target folder, the database is kept.
        const std::string trace_before = read_all(target / L"FTDIDriverInstall" / L"FTDIDriverInstall.trace");
        Run again(install, L"-verysilent -NoDriver " + quoted(L"dir", target));
        check_exit(again.finish_without_window("second installation"), 0, "the second installation ends with 0");
        const std::string text = read_all(target / L"install.log");
        check_log_form(text, "second installation");
        check_log_has(text, "драйвер: не устанавливать (/NODRIVER)", "second installation");
        check_log_has(text, "База данных уже есть и оставлена как была: ", "second installation");
        check(!contains(text, "Началась установка драйверов устройства"), "/NODRIVER: no driver lines");
        check_equal(read_all(target / L"FTDIDriverInstall" / L"FTDIDriverInstall.trace"), trace_before,
                    "/NODRIVER: the driver installer did not run");
    }
    {
        // An earlier release script that someone marked hidden cannot be refreshed from the distribution: it is
        // not run, and the log and the exit code say so. (A read-only one is replaced; the tests of the file
        // routines show that as an ordinary user, since Wine run by the superuser writes over read-only files.)
        const fs::path script = target / L"backup" / L"v010121" / L"Install.cmd";
        const fs::path trace = target / L"backup" / L"v010121" / L"Install.trace";
        const std::string trace_before = read_all(trace);
        write_bytes(script, "@echo stale>>\"%~dp0Install.trace\"\r\n");
        SetFileAttributesW(script.c_str(), FILE_ATTRIBUTE_HIDDEN);
        const fs::path log = work / L"скрытый сценарий.log";
        Run stale(install, L"/VERYSILENT /NODRIVER " + quoted(L"DIR", target) + L" " + quoted(L"LOG", log));
        check_exit(stale.finish_without_window("a hidden earlier release script"), 1603,
                   "a release script that could not be refreshed ends the run with 1603");
        const std::string text = read_all(log);
        check_log_has(text, "Не удалось скопировать файл \"" + narrow(script.wstring()) + "\": ", "a hidden earlier script");
        check_log_has(text, "Сценарий выпуска не обновлён из дистрибутива и не запущен: " + narrow(script.wstring()),
                      "a hidden earlier script");
        check_equal(read_all(trace), trace_before, "the earlier script did not run");
        SetFileAttributesW(script.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    {
        // A relative /DIR and /LOG lie under the distribution folder, and the run's log is one file although
        // the release step makes the release folder current.
        Run relative(install, L"/VERYSILENT /NODRIVER \"/DIR=Относительная папка\" \"/LOG=относительный журнал.log\"");
        check_exit(relative.finish_without_window("relative /DIR and /LOG"), 0, "a relative /DIR and /LOG install with 0");
        const fs::path where = distribution / L"Относительная папка";
        const std::string text = read_all(distribution / L"относительный журнал.log");
        check_log_form(text, "relative /DIR and /LOG");
        check_log_has(text, "Папка установки: " + narrow(where.wstring()) + "\\", "relative /DIR");
        check_log_has(text, "Итог: установка завершена, код завершения 0\r\n", "relative /LOG: the whole run in one file");
        check(fs::exists(where / L"DTAfb" / L"NV3.FDB"), "relative /DIR: the suite lies under the distribution folder");
        bool stray = false;
        for (const auto& entry : fs::recursive_directory_iterator(where))
            stray = stray || entry.path().filename() == L"относительный журнал.log";
        check(!stray, "relative /LOG: no part of the log in another folder");
    }
    {
        // A missing engine file is found before anything is changed: 1603, the log names the file, and the
        // folder made for the run is gone again.
        const fs::path broken = copy_distribution(sample, work / L"Неполный дистрибутив");
        fs::remove(broken / L"Firebird" / L"fbclient.Dll");
        const fs::path log = work / L"неполный.log", target = work / L"Неполная установка";
        Run failed(broken / L"Install.exe", L"/VERYSILENT " + quoted(L"DIR", target) + L" " + quoted(L"LOG", log));
        check_exit(failed.finish_without_window("missing engine file"), 1603,
                    "a missing engine file ends with 1603");
        const std::string text = read_all(log);
        check_log_has(text, "Сообщение об ошибке: В дистрибутиве нет файлов:", "missing engine file");
        check_log_has(text, "Firebird\\fbclient.Dll", "missing engine file: the report names it");
        check_log_has(text, "Итог: установка прервана ошибкой, код завершения 1603", "missing engine file");
        check(!contains(text, "Копирование файла"), "missing engine file: not one file was copied");
        check(!fs::exists(target), "missing engine file: the folder made for the run is removed again");
    }
    {
        // A repeated installation while a program holds an engine file open: nobody can be asked to close
        // it, so the run ends with 1603 before it changes anything, and the log names the file.
        const fs::path target = work / L"Занятая установка", log = work / L"занятая.log";
        Run first(install, L"/VERYSILENT /NODRIVER " + quoted(L"DIR", target));
        check_exit(first.finish_without_window("the first installation"), 0, "the first installation ends with 0");
        const fs::path engine = target / L"fbclient.Dll", settings = target / L"Settings" / L"holter.ini";
        const std::string engine_before = read_all(engine), settings_before = read_all(settings);
        const fs::path gate = work / L"ворота держателя";
        std::wstring command = L"\"" + (fixtures / L"hold_file.exe").wstring() + L"\" \"" + engine.wstring() + L"\" \"" +
                               gate.wstring() + L"\"";
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION started{};
        const bool holding =
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started) != FALSE;
        check(holding, "the program that holds fbclient.Dll starts");
        if (holding) {
            holter::win32::KernelHandle holder(started.hProcess), holder_thread(started.hThread);
            check(wait_until([&] { return fs::exists(gate.wstring() + L".held"); }), "fbclient.Dll is held open");
            Run second(install, L"/VERYSILENT /NODRIVER " + quoted(L"DIR", target) + L" " + quoted(L"LOG", log));
            check_exit(second.finish_without_window("a file held open"), 1603, "a file held open ends with 1603");
            open_gate(gate);
            WaitForSingleObject(holder.get(), 20000);
            const std::string text = read_all(log);
            check_log_has(text, "Файлы комплекса заняты другими программами:", "a file held open");
            check_log_has(text, narrow(engine.wstring()), "a file held open: the log names it");
            check_log_has(text, "Итог: установка прервана ошибкой, код завершения 1603", "a file held open");
            check(!contains(text, "Копирование файла"), "a file held open: not one file was copied");
            check(read_all(engine) == engine_before && read_all(settings) == settings_before,
                  "a file held open: the installation is as it was");
        }
    }
    {
        // One installer at a time: the first run waits in its driver installer until the gate opens.
        const fs::path gate = work / L"ворота";
        const fs::path held = held_distribution(sample, fixtures, work / L"Задержанный дистрибутив", gate);
        const fs::path first_target = work / L"Первая установка", first_log = work / L"первая.log";
        Run first(held / L"Install.exe", L"/VERYSILENT " + quoted(L"DIR", first_target) + L" " + quoted(L"LOG", first_log));
        // The heading is written after the one-installer mutex is taken.
        check(wait_until([&] { return contains(read_all(first_log), "Параметры: "); }, kRunLimitMs),
              "the first run has started its log");
        const fs::path second_log = work / L"вторая.log";
        Run second(install, L"/VERYSILENT " + quoted(L"DIR", work / L"Вторая установка") + L" " + quoted(L"LOG", second_log));
        check_exit(second.finish_without_window("a second silent start"), 1618,
                    "a second silent start during a run ends with 1618");
        check(!fs::exists(second_log) && !fs::exists(work / L"Вторая установка"),
              "a second silent start writes no log and makes no folder");
        Run third(install, L"");
        std::wstring text;
        check_exit(third.answer_box(text), 0, "a second start without switches ends with 0 after its box");
        check_text(text, L"Программа установки уже запущена.", "a second start without switches says so");
        check(!first.ended(), "the first run goes on undisturbed");
        open_gate(gate);
        check_exit(first.finish_without_window("the first run"), 0, "the first run ends with 0");
        const std::string first_text = read_all(first_log);
        check_log_has(first_text, ") завершилась с кодом 3", "the first run logs its driver installer's exit code");
        check(!contains(first_text, "Вторая установка"), "the first run's log has nothing of the second start");
        SetEnvironmentVariableW(L"HOLTER_FIXTURE_GATE", nullptr);
    }
    {
        // An installation that the wizard's user starts is written to install.log in its folder as well.
        const fs::path wizard_target = work / L"Установка мастером";
        Installer installer(install, work);
        HWND window = nullptr;
        check(wait_until([&] { return (window = installer.main_window()) != nullptr; }), "wizard run: the window appears");
        check(window && walk_to_components(installer, window, wizard_target.wstring()),
              "wizard run: the components page is reached");
        if (window) click(find_child(window, holter::main::ids::BtnInsatall));
        // At 96 dpi the run ends on the font-size page.
        check(window && wait_for_page(window, 5, kRunLimitMs), "wizard run: the run ends on the font-size page");
        if (window) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        check(wait_until([&] { return installer.ended(); }), "wizard run: the close box ends the program");
        const std::string text = read_all(wizard_target / L"install.log");
        check_log_form(text, "wizard run");
        check_log_has(text, "Параметры: режим с окном мастера; драйвер: устанавливать", "wizard run");
        check_log_has(text, " Копирование файла NV3.FDB....Завершено\r\n", "wizard run");
        check_log_has(text, "Экран с мелким шрифтом", "wizard run");
        check_log_has(text, "Итог: установка завершена, код завершения 0\r\n", "wizard run");
    }
    {
        // /SILENT: the wizard window opens on the progress page, asks nothing and closes itself.
        const fs::path gate = work / L"ворота окна";
        const fs::path held = held_distribution(sample, fixtures, work / L"Дистрибутив с окном", gate);
        const fs::path log = work / L"с окном.log", shown_target = work / L"Установка с окном";
        Run silent(held / L"Install.exe", L"/SILENT " + quoted(L"DIR", shown_target) + L" " + quoted(L"LOG", log));
        HWND window = nullptr;
        check(wait_until([&] { return (window = silent.wizard_window()) != nullptr; }, kRunLimitMs),
              "/SILENT: the wizard window appears");
        bool box_seen = false;
        check(window && wait_until([&] {
                  if (silent.message_box()) box_seen = true;
                  return contains(read_all(log), "Началась установка драйверов устройства") ||
                         fs::exists(shown_target / L"FTDIDriverInstall" / L"FTDIDriverInstall.exe");
              }, kRunLimitMs),
              "/SILENT: the run reaches the driver installer");
        check_exit(static_cast<DWORD>(shown_page(window)), 3, "/SILENT: the window shows the progress page");
        if (window) screenshot(window, shots / L"silent-progress.png");
        open_gate(gate);
        check(wait_until([&] {
                  if (silent.message_box()) box_seen = true;
                  return silent.ended();
              }, kRunLimitMs),
              "/SILENT: the window closes itself at the end");
        check(!box_seen, "/SILENT: no message box appears");
        check_exit(silent.exit_code(), 0, "/SILENT installs with exit code 0");
        const std::string text = read_all(log);
        check_log_has(text, "режим /SILENT", "/SILENT");
        // At 96 dpi the wizard would end on the font-size page; the silent run ends without it.
        check_log_has(text, "Экран с мелким шрифтом", "/SILENT at 96 dpi");
        check_log_has(text, "Крупный шрифт не включён", "/SILENT at 96 dpi");
        check_log_has(text, "Итог: установка завершена, код завершения 0", "/SILENT");
        SetEnvironmentVariableW(L"HOLTER_FIXTURE_GATE", nullptr);
    }
    {
        // /LARGEFONTS at 96 dpi: the font-size setup is called with "120" and the run ends with 3010,
        // without a restart (which under Wine would end this driver too).
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        const fs::path installed = fs::path(system) / L"syssetup.dll", trace = work / L"syssetup.trace";
        fs::copy_file(fixtures / L"font_size_probe.dll", installed, fs::copy_options::overwrite_existing);
        SetEnvironmentVariableW(L"HOLTER_FIXTURE_TRACE", trace.wstring().c_str());
        const fs::path log = work / L"крупный шрифт.log";
        Run large(install, L"/VERYSILENT /LARGEFONTS " + quoted(L"DIR", work / L"Крупный шрифт") + L" " + quoted(L"LOG", log));
        check_exit(large.finish_without_window("/LARGEFONTS"), 3010, "/LARGEFONTS at 96 dpi ends with 3010");
        // The probe records the text it was given, in UTF-16.
        check_equal(read_all(trace), std::string("1\0" "2\0" "0\0", 6),
                    "/LARGEFONTS asked the system for 120 dots per inch once");
        const std::string text = read_all(log);
        check_log_has(text, "Вопрос: Изменения в настройки внесены", "/LARGEFONTS: the restart question is logged");
        check_log_has(text, "Ответ: Нет (без участия пользователя)", "/LARGEFONTS: and answered No");
        check_log_has(text, "Итог: установка завершена, для крупного шрифта нужна перезагрузка, код завершения 3010",
                      "/LARGEFONTS");
        std::error_code ignored;
        fs::remove(installed, ignored);
        SetEnvironmentVariableW(L"HOLTER_FIXTURE_TRACE", nullptr);
    }
    {
        // Without the system's font-size function (as under Wine) nothing changed: 0, and the log says why.
        const fs::path log = work / L"без syssetup.log";
        Run large(install, L"/VERYSILENT /LARGEFONTS " + quoted(L"DIR", work / L"Без syssetup") + L" " + quoted(L"LOG", log));
        check_exit(large.finish_without_window("/LARGEFONTS without syssetup.dll"), 0,
                    "/LARGEFONTS without the font-size function ends with 0");
        check_log_has(read_all(log), "Не удалось включить крупный шрифт", "/LARGEFONTS without syssetup.dll");
    }

    std::error_code ignored;
    fs::remove_all(work, ignored);
    std::printf("%d failure(s)\n", failure_count());
    return failure_count() == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: deployment_e2e <sample distribution> <fixtures folder> <screenshots folder>\n");
        return 2;
    }
    return drive_and_record([&] { return run(argv[1], argv[2], argv[3]); });
}
