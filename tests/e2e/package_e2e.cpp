// The Windows Installer package as a hospital's IT staff deploy it, run by Wine's own msiexec (a client
// nobody here wrote): installed from a copy of the sample distribution into the INSTALLDIR given, upgraded
// by a newer package, refused by an older one, removed (the database and settings kept), and failing on a
// distribution that lacks a file. Every exit code is read the way the README tells IT staff to read it: a
// .cmd file with `start "" /wait msiexec ...` and `%ERRORLEVEL%`, run with cmd /c (a Linux exit status keeps
// only 8 bits). The package's own registration is read with the system's msi.dll (MsiEnumRelatedProducts).
//   package_e2e <sample distribution> <newer package> <fixtures folder>
// Runs in its own copy of the Wine prefix (tests/e2e/in-prefix-copy.sh); with HOLTER_E2E_RESULT set, the
// verdict goes into that file.
//
// What Wine's msiexec cannot show, and Windows does:
//  - the custom actions run as the system account on Windows (deferred, not impersonated); under Wine
//    they run as the user who started msiexec, so /ALLUSERS (which the package always passes) is what
//    puts the shortcut on the public desktop here, not the account;
//  - Wine removes the older package of an upgrade with a separate "msiexec /qn /i {code} REMOVE=ALL",
//    without UPGRADINGPRODUCTCODE, so the older package's removal action runs the suite's quiet uninstall
//    before the newer package installs the suite again (the database and settings are kept all the same);
//    Windows sets UPGRADINGPRODUCTCODE and the suite is only installed over;
//  - Wine's msiexec sets no MsiLogFileLocation, so the installer's log is not put beside msiexec's own
//    (/LOG); it goes to install.log in the installation folder, as without /LOG (the mapping itself is
//    tested natively, tests/unit/package).
#include <windows.h>

#include <msi.h>
#include <msiquery.h>
#include <shlobj.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "main/uninstall/uninstaller_home.h"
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

constexpr int kRunLimitMs = 600000;
const wchar_t kUpgradeCode[] = L"{FB5D21EF-06CF-431E-A38B-2E8104CD1CF1}";
const std::wstring kEntry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ордалин";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string from_code_page(UINT code_page, const std::string& bytes) {
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                    static_cast<int>(text.size())));
    return narrow(text);
}

std::string to_code_page(UINT code_page, const std::wstring& text) {
    std::string bytes(text.size() * 4, '\0');
    bytes.resize(WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

std::wstring system_program(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

// Runs a command line to its end; what it wrote to its standard output (in the OEM code page, as cmd writes).
std::string run_for_output(std::wstring command) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    CreatePipe(&read_end, &write_end, &inherit, 1 << 20);
    holter::win32::KernelHandle reader(read_end), writer(write_end);
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = write_end;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, L"C:\\", &startup, &info))
        return {};
    holter::win32::KernelHandle process(info.hProcess), thread(info.hThread);
    writer.reset();
    std::string output;
    char block[4096];
    DWORD got = 0;
    while (ReadFile(read_end, block, sizeof block, &got, nullptr) && got > 0) output.append(block, got);
    if (WaitForSingleObject(info.hProcess, kRunLimitMs) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 99);
    return from_code_page(CP_OEMCP, output);
}

struct Msiexec {
    DWORD code = 0xFFFFFFFF;  // as %ERRORLEVEL% told it
    std::string log;          // msiexec's own log (/l*v), in the ANSI code page Wine writes it in, as UTF-8
};

// msiexec with `arguments` and a log, through a .cmd file as the README shows: `start "" /wait` makes cmd
// wait for msiexec and set ERRORLEVEL to its whole exit code.
Msiexec msiexec(const std::wstring& arguments, const fs::path& log) {
    const fs::path script = L"C:\\package_e2e.cmd";
    const std::wstring text = L"@start \"\" /wait msiexec " + arguments + L" /l*v \"" + log.wstring() +
                              L"\"\r\n@echo RC=%ERRORLEVEL%\r\n";
    write_bytes(script, to_code_page(CP_OEMCP, text));  // cmd reads a batch file in the OEM code page
    std::error_code ignored;
    fs::remove(log, ignored);
    const std::string output = run_for_output(L"\"" + system_program(L"cmd.exe") + L"\" /c " + script.wstring());
    Msiexec ended;
    const std::size_t at = output.find("RC=");
    if (at != std::string::npos) ended.code = static_cast<DWORD>(std::stoul(output.substr(at + 3)));
    ended.log = from_code_page(CP_ACP, read_all(log));
    std::printf("msiexec %s -> %lu\n", narrow(arguments).c_str(), static_cast<unsigned long>(ended.code));
    // What the package's actions said there, for whoever reads the test's output.
    for (std::size_t at = ended.log.find("Ордалин: "); at != std::string::npos; at = ended.log.find("Ордалин: ", at + 1))
        std::printf("  %s\n", ended.log.substr(at, ended.log.find_first_of("\r\n", at) - at).c_str());
    return ended;
}

std::wstring quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// The packages of the suite that Windows Installer holds installed, with their versions.
std::vector<std::wstring> installed_packages() {
    std::vector<std::wstring> found;
    wchar_t code[39] = {};
    for (DWORD index = 0; MsiEnumRelatedProductsW(kUpgradeCode, 0, index, code) == ERROR_SUCCESS; ++index) {
        wchar_t version[64] = {};
        DWORD size = 64;
        MsiGetProductInfoW(code, INSTALLPROPERTY_VERSIONSTRING, version, &size);
        found.push_back(version);
    }
    return found;
}

std::optional<std::wstring> machine_text(const std::wstring& key, const wchar_t* name) {
    holter::win32::RegistryKey opened;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, opened.put()) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t value[2048] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(opened.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

std::wstring folder_of(int csidl) {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, folder);
    return folder;
}

// The version resource of a program, "1.0.0.0".
std::wstring file_version(const fs::path& program) {
    DWORD handle = 0;
    std::vector<char> data(GetFileVersionInfoSizeW(program.c_str(), &handle));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (data.empty() || !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &size))
        return L"?";
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) +
           L"." + std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionLS));
}

// A string of a program's string table.
std::wstring resource_string(const fs::path& program, int id) {
    const HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return L"?";
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    std::wstring value = length > 0 ? std::wstring(text, length) : std::wstring();
    FreeLibrary(module);
    return value;
}

// One value of the package's database, through the system's msi.dll.
std::wstring package_value(const fs::path& package, const std::wstring& query) {
    MSIHANDLE database = 0, view = 0, record = 0;
    std::wstring value = L"<none>";
    if (MsiOpenDatabaseW(package.c_str(), MSIDBOPEN_READONLY, &database) == ERROR_SUCCESS &&
        MsiDatabaseOpenViewW(database, query.c_str(), &view) == ERROR_SUCCESS && MsiViewExecute(view, 0) == ERROR_SUCCESS &&
        MsiViewFetch(view, &record) == ERROR_SUCCESS) {
        wchar_t text[1024] = {};
        DWORD size = 1024;
        if (MsiRecordGetStringW(record, 1, text, &size) == ERROR_SUCCESS) value = text;
    }
    for (MSIHANDLE handle : {record, view, database})
        if (handle) MsiCloseHandle(handle);
    return value;
}

fs::path copy_distribution(const fs::path& sample, const fs::path& where) {
    std::error_code ignored;
    fs::remove_all(where, ignored);
    fs::create_directories(where);
    fs::copy(sample, where, fs::copy_options::recursive);
    return where;
}

// The package names the suite, its supplier and its default folder as Install.exe's string table does, and
// its version is Install.exe's version resource.
void package_matches_the_installer(const fs::path& distribution) {
    const fs::path package = distribution / L"Ordalin.msi", installer = distribution / L"Install.exe";
    check(fs::exists(package), "the sample distribution holds Ordalin.msi beside Install.exe");
    const auto property = [&](const wchar_t* name) {
        return package_value(package, std::wstring(L"SELECT `Value` FROM `Property` WHERE `Property` = '") + name + L"'");
    };
    check_text(property(L"ProductName"), resource_string(installer, 1), "the package's ProductName is string 1");
    check_text(property(L"Manufacturer"), resource_string(installer, 22), "the package's Manufacturer is string 22");
    check_text(property(L"ProductVersion"), file_version(installer), "the package's version is Install.exe's");
    check_text(package_value(package, L"SELECT `Target` FROM `CustomAction` WHERE `Action` = 'DefaultInstallDir'"),
               L"C:\\" + resource_string(installer, 0), "the package's default folder is the folder page's");
}

void drive(const fs::path& sample, const fs::path& newer, const fs::path& fixtures) {
    const fs::path distribution = copy_distribution(sample, L"C:\\Дистрибутив пакета");
    package_matches_the_installer(distribution);

    const fs::path target = L"C:\\Ордалин пакет";
    const fs::path msi_log = L"C:\\msiexec журнал.log";
    const fs::path public_link = fs::path(folder_of(CSIDL_COMMON_DESKTOPDIRECTORY)) / L"Ордалин.lnk";
    const fs::path user_link = fs::path(folder_of(CSIDL_DESKTOPDIRECTORY)) / L"Ордалин.lnk";
    const fs::path home = widen(holter::uninstall::ProtectedUninstallFolder(narrow(folder_of(CSIDL_PROGRAM_FILES)),
                                                                            narrow(target.wstring() + L"\\")));

    // ---- Installation: INSTALLDIR and NODRIVER=1 become /DIR and /NODRIVER.
    {
        const Msiexec installed = msiexec(L"/i " + quoted(distribution / L"Ordalin.msi") + L" /qn INSTALLDIR=" +
                                              quoted(target) + L" NODRIVER=1",
                                          msi_log);
        check(installed.code == 0, "msiexec /i ends with 0 (got " + std::to_string(installed.code) + ")");
        const std::string command = "\"" + narrow((distribution / L"Install.exe").wstring()) +
                                    "\" /VERYSILENT /ALLUSERS \"/DIR=" + narrow(target.wstring()) + "\" /NODRIVER";
        check(contains(installed.log, "Ордалин: запуск программы установки: " + command),
              "msiexec's log names the installer's command line: " + command);
        check(contains(installed.log, "Ордалин: программа установки завершилась с кодом 0 (установлено)"),
              "msiexec's log has the installer's exit code");
        check(fs::exists(target / L"udf\\fbudf.dll") && fs::exists(target / L"Kabinet.exe") &&
                  fs::exists(target / L"DTAfb\\NV3.FDB"),
              "the suite is installed into INSTALLDIR");
        check(!fs::exists(target / L"FTDIDriverInstall"), "NODRIVER=1: the driver is not installed");
        const std::string log = read_all(target / L"install.log");
        check(contains(log, "Командная строка: " + command), "install.log has the package's command line");
        check(contains(log, "ярлык: на общем рабочем столе"), "install.log says the shortcut is for every user");
        check(contains(log, "Итог: установка завершена, код завершения 0"), "install.log has the outcome");
        check(fs::exists(public_link), "the shortcut is on the public desktop");
        check(!fs::exists(user_link), "and not on the desktop of the user who ran msiexec");
        check(contains(read_all(home / L"Uninstall.rec"), narrow(public_link.wstring())),
              "the install record names the shortcut on the public desktop");
        check_text(machine_text(kEntry, L"InstallLocation").value_or(L"<none>"), target.wstring(),
                   "the suite's own programs-list entry is there");
        const std::string listed = run_for_output(L"\"" + system_program(L"uninstaller.exe") + L"\" --list");
        std::size_t count = 0;
        for (std::size_t at = listed.find("|||Ордалин"); at != std::string::npos; at = listed.find("|||Ордалин", at + 1))
            ++count;
        check(count == 1 && contains(listed, "Ордалин|||Ордалин"),
              "the programs list shows the suite once, by its own entry (ARPSYSTEMCOMPONENT hides the package's): " +
                  listed);
        check(installed_packages() == std::vector<std::wstring>{file_version(distribution / L"Install.exe")},
              "Windows Installer holds one package of the suite, of Install.exe's version");
        check_text(machine_text(L"Software\\Ordalin\\Package", L"InstallDir").value_or(L"<none>"), target.wstring(),
                   "the package remembers its installation folder");
    }

    fs::path newer_distribution;
    // The clinic works: its database and settings must outlive an upgrade and a removal.
    write_bytes(target / L"DTAfb\\NV3.FDB", "the clinic's database");
    append_bytes(target / L"Settings\\holter.ini", "[clinic]\r\nName=Больница\r\n");
    const std::string settings = read_all(target / L"Settings\\holter.ini");

    // ---- Upgrade: a newer package replaces the older one and installs over the same folder (no INSTALLDIR
    // given); LARGEFONTS=1 at 96 dots per inch with the system's font-size function makes it 3010.
    {
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        fs::copy_file(fixtures / L"font_size_probe.dll", fs::path(system) / L"syssetup.dll",
                      fs::copy_options::overwrite_existing);
        // A newer distribution, as IT staff put it on the share: the same files with the newer package.
        newer_distribution = copy_distribution(sample, L"C:\\Дистрибутив новее");
        fs::copy_file(newer, newer_distribution / L"Ordalin.msi", fs::copy_options::overwrite_existing);
        const Msiexec upgraded = msiexec(L"/i " + quoted(newer_distribution / L"Ordalin.msi") + L" /qn LARGEFONTS=1", msi_log);
        check(upgraded.code == 3010, "the upgrade with LARGEFONTS=1 ends with 3010, a restart needed (got " +
                                         std::to_string(upgraded.code) + ")");
        check(contains(upgraded.log, "/VERYSILENT /ALLUSERS \"/DIR=" + narrow(target.wstring()) + "\" /LARGEFONTS"),
              "the upgrade installs into the older package's folder, with /LARGEFONTS");
        check(contains(upgraded.log, "завершилась с кодом 3010 (установлено, нужна перезагрузка)"),
              "msiexec's log has the installer's 3010");
        const std::vector<std::wstring> packages = installed_packages();
        check(packages.size() == 1 && packages[0] != file_version(distribution / L"Install.exe"),
              "the newer package replaced the older one: one package of the suite is installed");
        check(fs::exists(target / L"udf\\fbudf.dll") && fs::exists(public_link), "the suite is installed after the upgrade");
        check(read_all(target / L"DTAfb\\NV3.FDB") == "the clinic's database", "the upgrade keeps the database");
        check(read_all(target / L"Settings\\holter.ini") == settings, "the upgrade keeps the settings");
        const std::string log = read_all(target / L"install.log");
        if (contains(log, "/UNINSTALL"))
            std::printf("Wine: the older package's removal ran the suite's quiet uninstall during the upgrade "
                        "(Wine's msiexec sets no UPGRADINGPRODUCTCODE; Windows does, and skips it)\n");
        check(contains(log, "Итог: установка завершена, нужна перезагрузка, код завершения 3010") ||
                  contains(log, "код завершения 3010"),
              "install.log has the upgrade's outcome");
    }

    // ---- An older package is refused while a newer one is installed.
    {
        const std::string log_before = read_all(target / L"install.log");
        const Msiexec refused = msiexec(L"/i " + quoted(distribution / L"Ordalin.msi") + L" /qn", msi_log);
        check(refused.code == 1603, "an older package ends with 1603 (got " + std::to_string(refused.code) + ")");
        // Wine's msiexec stops at LaunchConditions but writes no message into a /qn run's log (Windows writes
        // the condition's text): the text is checked in the package.
        check(!contains(refused.log, "Ордалин: запуск программы установки"), "the older package stopped before its action");
        check(package_value(distribution / L"Ordalin.msi", L"SELECT `Description` FROM `LaunchCondition`")
                      .rfind(L"Установлен более новый пакет комплекса", 0) == 0,
              "the package's launch condition says why it refuses");
        check(read_all(target / L"install.log") == log_before, "the older package did not run the installer");
        check(installed_packages().size() == 1, "the newer package stays installed");
    }

    // ---- Repair, as group policy's "Redeploy" asks for it: the installer runs again from the distribution.
    // (Wine's msiexec answers /fa with the package's path with 1605, unknown product; the properties that /f
    // stands for are what is tested.)
    {
        const std::string log_before = read_all(target / L"install.log");
        const Msiexec repaired = msiexec(
            L"/i " + quoted(newer_distribution / L"Ordalin.msi") + L" /qn REINSTALL=ALL REINSTALLMODE=omus", msi_log);
        check(repaired.code == 0, "a repair (REINSTALL=ALL) ends with 0 (got " + std::to_string(repaired.code) + ")");
        check(contains(repaired.log, "Ордалин: программа установки завершилась с кодом 0"), "the repair ran the installer");
        const std::string log = read_all(target / L"install.log");
        check(log.size() > log_before.size() && contains(log.substr(log_before.size()), "/DIR=" + narrow(target.wstring())),
              "install.log has the repair's run into the same folder");
        check(installed_packages().size() == 1, "the package stays installed once");
        check(read_all(target / L"DTAfb\\NV3.FDB") == "the clinic's database", "the repair keeps the database");
    }

    // ---- Removal: the suite's quiet uninstall, the database and settings kept.
    {
        const Msiexec removed = msiexec(L"/x " + quoted(newer_distribution / L"Ordalin.msi") + L" /qn", msi_log);
        check(removed.code == 0, "msiexec /x ends with 0 (got " + std::to_string(removed.code) + ")");
        const std::wstring quiet = L"\"" + (home / L"Uninstall.exe").wstring() + L"\" /UNINSTALL \"/DIR=" +
                                   target.wstring() + L"\" /VERYSILENT";
        check(contains(removed.log, "Ордалин: удаление комплекса: " + narrow(quiet)),
              "the removal runs the entry's quiet uninstall command: " + narrow(quiet));
        check(contains(removed.log, "удаление завершилось с кодом 0"), "msiexec's log has the uninstaller's exit code");
        check(!fs::exists(target / L"udf\\fbudf.dll") && !fs::exists(target / L"Kabinet.exe"), "the suite is removed");
        check(read_all(target / L"DTAfb\\NV3.FDB") == "the clinic's database", "the removal keeps the database");
        check(read_all(target / L"Settings\\holter.ini") == settings, "the removal keeps the settings");
        check(contains(read_all(target / L"install.log"), "Код завершения: 0"), "install.log has the removal");
        check(!fs::exists(public_link), "the shortcut on the public desktop is removed");
        check(!machine_text(kEntry, L"InstallLocation"), "the suite's entry is removed");
        check(wait_until([&] { return !fs::exists(home); }, 60000),
              "Uninstall.exe removes itself and its protected folder");
        check(installed_packages().empty(), "no package of the suite is installed");
        check(!machine_text(L"Software\\Ordalin\\Package", L"InstallDir"), "the package's own value is removed");
    }

    // ---- A distribution missing a file: the installer fails, msiexec reports it and rolls its own back.
    {
        const fs::path broken = copy_distribution(sample, L"C:\\Дистрибутив без файла");
        fs::remove(broken / L"Firebird" / L"fbclient.Dll");
        const fs::path failed_target = L"C:\\Ордалин сбой";
        const Msiexec failed = msiexec(L"/i " + quoted(broken / L"Ordalin.msi") + L" /qn INSTALLDIR=" + quoted(failed_target),
                                       msi_log);
        check(failed.code == 1603, "a distribution missing a file: msiexec ends with 1603 (got " +
                                       std::to_string(failed.code) + ")");
        check(contains(failed.log, "программа установки завершилась с кодом 1603"),
              "msiexec's log has the installer's 1603");
        check(contains(read_all(failed_target / L"install.log"), "fbclient.Dll"), "install.log names the missing file");
        check(installed_packages().empty(), "the failed package is not installed");
        check(!machine_text(L"Software\\Ordalin\\Package", L"InstallDir"), "its own value is rolled back");
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: package_e2e <sample distribution> <newer package> <fixtures folder>\n");
        return 2;
    }
    return drive_and_record([&] {
        drive(argv[1], argv[2], argv[3]);
        const int status = failure_count() == 0 ? 0 : 1;
        std::printf("%s\n", status == 0 ? "passed" : "failed");
        return status;
    });
}
