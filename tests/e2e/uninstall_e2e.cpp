// Removing the suite as IT staff do, through the system's own list of installed programs: the real
// Install.exe installs silently from the sample distribution (twice, as a repeated installation), the
// clinic changes a recorded file and adds one of its own, and Wine's "uninstaller" program lists the entry
// and runs its uninstall command; the question and the closing message are answered from outside. Then
// what is left is compared with what must be: the database, the settings, the log, the changed and the
// added file, and nothing else; no shortcut, no entry. Also: a damaged record removes nothing (1603),
// and the entry's quiet command removes without a window (0).
//   uninstall_e2e <sample distribution>
// Runs in its own copy of the Wine prefix (tests/e2e/in-prefix-copy.sh); with HOLTER_E2E_RESULT set, the
// verdict goes into that file.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "main/uninstall/uninstaller_home.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "support/file_bytes.h"
#include "support/verdict_file.h"
#include "support/window_driver.h"

namespace fs = std::filesystem;
using holter::win32::narrow;
using namespace holter::e2e;

namespace {

// Whole installations under Wine take seconds; the bound only keeps a hung run from blocking the session.
constexpr int kRunLimitMs = 240000;
const std::wstring kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ордалин";
const std::wstring kQuestion = L"Удалить комплекс \"Ордалин\"? База данных и настройки будут сохранены.";

struct Ended {
    DWORD code = 0xFFFFFFFF;
    std::string output;  // what it wrote to its standard output, in the OEM code page
    bool window_seen = false;
};

// Starts a command line, waits for its end and tells whether it ever showed a window of its own.
Ended run(std::wstring command, const std::wstring& folder = L"C:\\") {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    CreatePipe(&read_end, &write_end, &inherit, 1 << 20);
    holter::win32::KernelHandle reader(read_end), writer(write_end);
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = write_end;
    PROCESS_INFORMATION info{};
    Ended ended;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup, &info))
        return ended;
    holter::win32::KernelHandle process(info.hProcess), thread(info.hThread);
    writer.reset();
    wait_until(
        [&] {
            if (!top_windows(info.dwProcessId, L"#32770").empty()) ended.window_seen = true;
            return WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0;
        },
        kRunLimitMs);
    GetExitCodeProcess(info.hProcess, &ended.code);
    if (ended.code == STILL_ACTIVE) TerminateProcess(info.hProcess, 99);
    char block[4096];
    DWORD got = 0;
    while (ReadFile(read_end, block, sizeof block, &got, nullptr) && got > 0) ended.output.append(block, got);
    return ended;
}

std::wstring oem_text(const std::string& bytes) {
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                    static_cast<int>(text.size())));
    return text;
}

std::wstring system_program(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return L"\"" + std::wstring(folder) + L"\\" + name + L"\"";
}

bool listed() {
    return oem_text(run(system_program(L"uninstaller.exe") + L" --list").output).find(L"Ордалин|||Ордалин") !=
           std::wstring::npos;
}

std::wstring entry_text(const std::wstring& name, const std::wstring& entry = kKey) {
    holter::win32::RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, entry.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.put()) != ERROR_SUCCESS)
        return L"<no entry>";
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(key.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<no value>";
    return value;
}

bool entry_exists(const std::wstring& entry = kKey) {
    holter::win32::RegistryKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, entry.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.put()) ==
           ERROR_SUCCESS;
}

fs::path desktop_link() {
    wchar_t desktop[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
    return fs::path(desktop) / L"Ордалин.lnk";
}

Ended install(const fs::path& distribution, const std::wstring& target) {
    return run(L"\"" + (distribution / L"Install.exe").wstring() + L"\" /VERYSILENT \"/DIR=" + target + L"\"",
               distribution.wstring());
}

struct BoxSearch {
    const std::wstring& text;
    HWND found = nullptr;
};

BOOL CALLBACK find_box(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<BoxSearch*>(data);
    if (IsWindowVisible(window) && class_of(window) == L"#32770" &&
        text_of(GetDlgItem(window, 0xFFFF)).rfind(search->text, 0) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible message box of any process (the uninstaller is started by the system's program, not by this
// driver) whose text starts with `text`, or null.
HWND message_box_saying(const std::wstring& text) {
    BoxSearch search{text};
    EnumWindows(find_box, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every file and folder below `folder`, relative.
std::set<std::wstring> everything_in(const fs::path& folder) {
    std::set<std::wstring> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        found.insert(fs::relative(it->path(), folder).wstring());
    return found;
}

// Where a machine-wide entry's uninstaller and record lie: the suite's own folder under Program Files.
fs::path protected_home(const std::wstring& target) {
    wchar_t program_files[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, program_files);
    return holter::win32::widen(holter::uninstall::ProtectedUninstallFolder(narrow(program_files), narrow(target)));
}

// The entry's command for an installation into `target`: its protected uninstaller, told the folder.
std::wstring uninstall_command(const std::wstring& target) {
    std::wstring folder = target;
    if (folder.back() == L'\\') folder.pop_back();
    return L"\"" + (protected_home(target) / L"Uninstall.exe").wstring() + L"\" /UNINSTALL \"/DIR=" + folder + L"\"";
}

void removal_through_the_programs_list(const fs::path& distribution) {
    const std::wstring target = L"C:\\Ордалин удаление\\";
    const fs::path folder = target;
    check(install(distribution, target).code == 0, "a silent installation ends with 0");
    // An administrator's removal must run nothing that an ordinary user could have replaced in the folder.
    const fs::path home = protected_home(target);
    check(fs::exists(home / L"Uninstall.exe") && fs::exists(home / L"Uninstall.rec"),
          "Uninstall.exe and the install record lie in the suite's protected folder under Program Files");
    check(!fs::exists(folder / L"Uninstall.exe") && !fs::exists(folder / L"Uninstall.rec"),
          "the installation folder holds neither");
    check(fs::exists(desktop_link()), "the desktop holds the shortcut");
    check(listed(), "uninstaller --list shows the entry");
    check_text(entry_text(L"UninstallString"), uninstall_command(target), "UninstallString");
    check_text(entry_text(L"QuietUninstallString"), uninstall_command(target) + L" /VERYSILENT",
               "QuietUninstallString");
    check_text(entry_text(L"DisplayVersion"), L"010121", "DisplayVersion is the release level");
    check_text(entry_text(L"DisplayIcon"), target + L"Kabinet.exe", "DisplayIcon is the suite's main program");

    // A damaged record: nothing is removed, and the exit code says so.
    const std::string record = read_all(home / L"Uninstall.rec");
    write_bytes(home / L"Uninstall.rec", record.substr(0, record.size() / 2));
    const Ended refused = run(uninstall_command(target) + L" /VERYSILENT");
    check(refused.code == 1603, "a damaged record ends the silent removal with 1603 (got " + std::to_string(refused.code) + ")");
    check(!refused.window_seen, "the silent removal shows no window");
    check(fs::exists(folder / L"udf\\fbudf.dll") && fs::exists(home / L"Uninstall.exe") && entry_exists(),
          "a damaged record removes nothing");
    check(read_all(folder / L"install.log").find("Запись об установке повреждена") != std::string::npos,
          "the log says the record is damaged");
    write_bytes(home / L"Uninstall.rec", record);

    // A forged record: two lines added, a link outside the suite's and another program's entry, with the
    // closing count raised by two. The removal takes neither; it removes the suite as the rest of the record says.
    {
        const fs::path other_link = L"C:\\users\\Public\\Desktop\\Другое.lnk";
        fs::create_directories(other_link.parent_path());
        write_bytes(other_link, "another program's shortcut");
        const std::wstring other_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Другая программа";
        holter::win32::RegistryKey created;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, other_key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                        created.put(), nullptr);
        created.reset();
        // The forged line carries the link's real size and time, as a forger would write it.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(other_link.c_str(), GetFileExInfoStandard, &data);
        const unsigned long long written =
            (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
        const std::size_t end = record.rfind("end\t");
        const int items = std::stoi(record.substr(end + 4));
        const std::string forged = record.substr(0, end) + "shortcut\t" + std::to_string(data.nFileSizeLow) + "\t" +
                                   std::to_string(written) + "\t" + narrow(other_link.wstring()) +
                                   "\r\nentry\tmachine\t" + narrow(other_key) + "\r\nend\t" + std::to_string(items + 2) +
                                   "\r\n";
        write_bytes(home / L"Uninstall.rec", forged);
        const Ended forged_run = run(uninstall_command(target) + L" /VERYSILENT");
        check(forged_run.code == 0, "a forged record: the suite is removed (got " + std::to_string(forged_run.code) + ")");
        check(fs::exists(other_link), "a forged record: the other shortcut is left");
        check(entry_exists(other_key), "a forged record: the other program's entry is left");
        check(!entry_exists() && !fs::exists(folder / L"udf\\fbudf.dll"), "a forged record: the suite's own is removed");
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, other_key.c_str(), KEY_WOW64_64KEY, 0);
        fs::remove(other_link);
        check(wait_until([&] { return !fs::exists(home); }, 60000),
              "a forged record: Uninstall.exe removes itself and its protected folder");
    }

    check(install(distribution, target).code == 0, "a repeated installation into the same folder ends with 0");
    check(listed(), "after the repeated installation the entry is listed");

    // The clinic tunes a recorded file and adds a library of its own.
    append_bytes(folder / L"firebird.conf", "\r\n# tuned by the clinic\r\n");
    write_bytes(folder / L"udf\\Своя библиотека.dll", "the clinic's own");

    // The system's uninstaller runs the entry's UninstallString; its question and message are answered.
    holter::win32::KernelHandle remover;
    {
        std::wstring command = system_program(L"uninstaller.exe") + L" --remove Ордалин";
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION info{};
        check(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, L"C:\\", &startup, &info) != 0,
              "uninstaller --remove starts");
        remover.reset(info.hProcess);
        CloseHandle(info.hThread);
    }
    HWND box = nullptr;
    check(wait_until([&] { return (box = message_box_saying(kQuestion)) != nullptr; }, kRunLimitMs),
          "the uninstaller asks whether to remove the suite");
    if (box) click(GetDlgItem(box, IDYES));
    const std::wstring done = L"Комплекс \"Ордалин\" удалён.";
    check(wait_until([&] { return (box = message_box_saying(done)) != nullptr; }, kRunLimitMs),
          "one closing message says the suite is removed");
    if (box) {
        const std::wstring said = text_of(GetDlgItem(box, 0xFFFF));
        std::printf("closing message:\n%s\n", narrow(said).c_str());
        for (const wchar_t* kept : {L"firebird.conf — изменён после установки",
                                    L"udf\\Своя библиотека.dll — не создавался программой установки",
                                    L"DTAfb\\ — база данных", L"Settings\\ — настройки", L"install.log — журнал установки",
                                    L"udf\\ — в папке остались сохранённые файлы"})
            check(said.find(kept) != std::wstring::npos, "the message names what it kept: " + narrow(kept));
        click(GetDlgItem(box, IDOK));
    }
    check(WaitForSingleObject(remover.get(), kRunLimitMs) == WAIT_OBJECT_0, "uninstaller --remove ends");
    check(wait_until([&] { return !fs::exists(home); }, 60000),
          "Uninstall.exe removes itself and its protected folder once it has ended");

    const std::set<std::wstring> left = everything_in(folder);
    for (const auto& path : left) {
        const bool allowed = path.rfind(L"DTAfb", 0) == 0 || path.rfind(L"Settings", 0) == 0 || path == L"install.log" ||
                             path == L"firebird.conf" || path == L"udf" || path == L"udf\\Своя библиотека.dll";
        check(allowed, "left behind only what is kept: " + narrow(path));
    }
    for (const wchar_t* kept : {L"DTAfb\\NV3.FDB", L"Settings\\holter.ini", L"Settings\\lastnum.dta", L"Settings\\uca.nsi",
                                L"Settings\\wra.nsi", L"install.log", L"firebird.conf", L"udf\\Своя библиотека.dll"})
        check(left.count(kept) == 1, "kept: " + narrow(kept));
    check(!fs::exists(desktop_link()), "the shortcut is gone");
    check(!entry_exists(), "the entry is gone");
    check(!listed(), "uninstaller --list no longer shows the suite");
}

void quiet_removal(const fs::path& distribution) {
    const std::wstring target = L"C:\\Ордалин тихо\\";
    check(install(distribution, target).code == 0, "a second silent installation ends with 0");
    const std::wstring quiet = entry_text(L"QuietUninstallString");
    const Ended removed = run(quiet);
    check(removed.code == 0, "the entry's quiet command removes with exit code 0 (got " + std::to_string(removed.code) + ")");
    check(!removed.window_seen, "the quiet removal shows no window");
    check(!fs::exists(fs::path(target) / L"udf\\fbudf.dll") && !entry_exists(), "the quiet removal removed the suite");
    check(wait_until([&] { return !fs::exists(protected_home(target)); }, 60000),
          "Uninstall.exe of the quiet removal removes itself and its protected folder");
    const std::string log = read_all(fs::path(target) / L"install.log");
    check(log.find("Код завершения: 0") != std::string::npos, "install.log tells the removal's exit code");
}

// Two installation folders, the second with "%i" in its name: each has an entry of its own, and removing the
// second through its own quiet command removes exactly its own entry and its own Uninstall.exe ("%i" read by
// a command processor would name "C:\Ордалин 1\").
void two_folders(const fs::path& distribution) {
    const std::wstring first = L"C:\\Ордалин первая\\", second = L"C:\\Ордалин %i\\";
    const fs::path decoy = L"C:\\Ордалин 1\\Uninstall.exe";
    fs::create_directories(decoy.parent_path());
    write_bytes(decoy, "another installation's uninstaller");
    check(install(distribution, first).code == 0 && install(distribution, second).code == 0,
          "two folders: both silent installations end with 0");
    const std::wstring second_key = kKey + L" (C:/Ордалин %i)";
    check_text(entry_text(L"InstallLocation"), L"C:\\Ордалин первая", "two folders: the first keeps the product's entry");
    check_text(entry_text(L"DisplayName", second_key), L"Ордалин (C:\\Ордалин %i)",
               "two folders: the second has an entry of its own");
    const Ended removed = run(entry_text(L"QuietUninstallString", second_key));
    check(removed.code == 0, "two folders: the second's quiet removal ends with 0 (got " + std::to_string(removed.code) + ")");
    check(!entry_exists(second_key), "two folders: the second's entry is gone");
    check(entry_exists() && fs::exists(protected_home(first) / L"Uninstall.exe"),
          "two folders: the first's entry and uninstaller stay");
    check(wait_until([&] { return !fs::exists(protected_home(second)); }, 60000),
          "two folders: the second's Uninstall.exe removes itself");
    check(fs::exists(decoy), "two folders: the Uninstall.exe that \"%i\" would name is untouched");
    const Ended first_removed = run(entry_text(L"QuietUninstallString"));
    check(first_removed.code == 0 && !entry_exists(), "two folders: the first is removed through its own entry");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: uninstall_e2e <sample distribution>\n");
        return 2;
    }
    return drive_and_record([&] {
        removal_through_the_programs_list(argv[1]);
        quiet_removal(argv[1]);
        two_folders(argv[1]);
        const int status = failure_count() == 0 ? 0 : 1;
        std::printf("%s\n", status == 0 ? "passed" : "failed");
        return status;
    });
}
