// Shortcuts against the shell's link object: every place, read back in-process through IShellLinkW and
// independently with lnkinfo (a Linux program that Wine starts like any other; skipped on Windows).
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <map>
#include <optional>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "scratch_folder.h"
#include "shell/win32/desktop_shortcut.h"

namespace {

using holter::shell::ShortcutPlace;
using holter::test::exists;
using holter::test::ScratchFolder;
using holter::win32::narrow;
using holter::win32::widen;

constexpr const wchar_t* ShellFolders = L"Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const wchar_t* MapGroups = L"Software\\MicroSoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups";
const std::string Description = "Комплекс суточного мониторирования электрокардиограмм \"Ордалин\"";

// Points one of the current user's shell folder values elsewhere for one test and puts the old value
// (or its absence) back afterwards.
class UserFolderValue {
public:
    UserFolderValue(const wchar_t* key, const wchar_t* name, const std::optional<std::string>& value)
        : key_(key), name_(name) {
        holter::win32::RegistryKey opened;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, opened.put()) == ERROR_SUCCESS) {
            wchar_t buffer[1024] = {};
            DWORD size = sizeof buffer - sizeof(wchar_t), type = 0;
            if (RegQueryValueExW(opened.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
                ERROR_SUCCESS)
                old_ = buffer;
        }
        set(value ? std::optional<std::wstring>(widen(*value)) : std::nullopt);
    }
    ~UserFolderValue() { set(old_); }

private:
    void set(const std::optional<std::wstring>& value) {
        if (!value) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key_, name_);
            return;
        }
        RegSetKeyValueW(HKEY_CURRENT_USER, key_, name_, REG_SZ, value->c_str(),
                        static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
    }
    const wchar_t* key_;
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

struct LinkFields {
    std::string target, arguments, description, working_folder;
};

// The link read back through the shell's own object.
std::optional<LinkFields> read_in_process(const std::string& link_path) {
    holter::win32::ComPtr<IShellLinkW> link;
    holter::win32::ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.put_void())) ||
        FAILED(file->Load(widen(link_path).c_str(), STGM_READ)))
        return std::nullopt;
    wchar_t text[INFOTIPSIZE] = {};
    LinkFields fields;
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    fields.target = narrow(text);
    text[0] = 0, link->GetArguments(text, INFOTIPSIZE), fields.arguments = narrow(text);
    text[0] = 0, link->GetDescription(text, INFOTIPSIZE), fields.description = narrow(text);
    text[0] = 0, link->GetWorkingDirectory(text, MAX_PATH), fields.working_folder = narrow(text);
    return fields;
}

// lnkinfo's report of a link file, as "field: value" pairs; nothing outside Wine.
std::optional<std::map<std::string, std::string>> read_with_lnkinfo(const std::string& link_path) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unix_name = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unix_name) return std::nullopt;
    char* link_unix = unix_name(widen(link_path).c_str());
    if (!link_unix) return std::nullopt;
    const std::string link_name = link_unix;
    HeapFree(GetProcessHeap(), 0, link_unix);

    ScratchFolder output_folder;
    const std::string output = output_folder / "lnkinfo.txt";
    char* output_unix = unix_name(widen(output).c_str());
    if (!output_unix) return std::nullopt;
    const std::string output_name = output_unix;
    HeapFree(GetProcessHeap(), 0, output_unix);

    // Wine starts a Linux program but does not wait for it: its process handle is signalled at once.
    // The report is therefore written under another name and moved into place when complete. The link
    // keeps its local path in the system's ANSI code page as well; lnkinfo is told which one.
    std::wstring command = L"/bin/sh -c \"lnkinfo -c windows-" + std::to_wstring(GetACP()) +
                           L" \\\"$1\\\" > \\\"$2.part\\\" 2>&1; mv \\\"$2.part\\\" \\\"$2\\\"\" sh \"" +
                           widen(link_name) + L"\" \"" + widen(output_name) + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return std::nullopt;
    holter::win32::KernelHandle process_handle(process.hProcess), thread_handle(process.hThread);
    for (int wait = 0; wait < 1200 && !exists(output); ++wait) Sleep(50);  // a minute at most

    std::map<std::string, std::string> fields;
    const std::string report = holter::test::read_bytes(output).value_or("");
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        start = end + 1;
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        fields[name] = line.substr(colon + 2);
    }
    return fields;
}

class ShortcutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(apartment.result()));
        holter::test::make_folder(program / "Ордалин");
        holter::test::write_bytes(target, "MZ");
    }
    // Checks one written link through both readers.
    void expect_link(const std::string& link_path, const std::string& working_folder,
                     const std::string& arguments = "", const std::string& description = Description) {
        ASSERT_TRUE(exists(link_path)) << link_path;
        const auto fields = read_in_process(link_path);
        ASSERT_TRUE(fields) << link_path;
        EXPECT_EQ(fields->target, target);
        EXPECT_EQ(fields->arguments, arguments);
        EXPECT_EQ(fields->description, description);
        EXPECT_EQ(fields->working_folder, working_folder);

        const auto report = read_with_lnkinfo(link_path);
        if (!report) return;  // on Windows: no lnkinfo
        ASSERT_FALSE(report->empty()) << "lnkinfo gave no report for " << link_path;
        EXPECT_EQ(report->at("Local path"), target);
        EXPECT_EQ(report->at("Description"), description);
        EXPECT_EQ(report->at("Working directory"), working_folder);
        if (!arguments.empty()) {
            EXPECT_EQ(report->at("Command line arguments"), arguments);
        }
    }

    const holter::win32::ComApartment apartment;
    ScratchFolder program;
    ScratchFolder places;
    const std::string target = program / "Ордалин\\Kabinet.exe";
    const std::string target_folder = program / "Ордалин\\";
};

// The desktop's own value cannot be pointed elsewhere for a test: the shell writes the real folder back
// into "Shell Folders" whenever it resolves it (Wine does so while the link object sets its path); the
// next test covers the desktop as it is.
TEST_F(ShortcutTest, EveryOtherPlaceWritesIntoItsOwnFolder) {
    struct Case {
        ShortcutPlace place;
        const wchar_t* key;
        const wchar_t* value;
    };
    for (const Case c : {Case{holter::shell::spQuickLaunch, MapGroups, L"Quick Launch"},
                         Case{holter::shell::spSendTo, ShellFolders, L"SendTo"},
                         Case{holter::shell::spStartMenu, ShellFolders, L"Start Menu"}}) {
        const std::string folder = places / narrow(c.value);
        holter::test::make_folder(folder);
        const UserFolderValue value(c.key, c.value, folder);
        const std::string link = holter::win32::CreateShortcut(target, c.place, "", "", "", Description, "Ордалин");
        EXPECT_EQ(link, folder + "\\Ордалин.lnk");
        expect_link(link, target_folder);
    }
    const std::string own = places / "Свои ссылки";
    holter::test::make_folder(own);
    const std::string link =
        holter::win32::CreateShortcut(target, holter::shell::spFolder, own, "D:\\Данные", "-режим 2", "Описание", "");
    EXPECT_EQ(link, own + "\\Kabinet.lnk");
    expect_link(link, "D:\\Данные", "-режим 2", "Описание");
}

TEST_F(ShortcutTest, TheRealDesktopReceivesTheSuitesLink) {
    wchar_t desktop[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, desktop), S_OK);
    const std::string link = holter::win32::CreateShortcut(target, holter::shell::spDesktop, "", "", "", Description,
                                                           "Ордалин");
    EXPECT_EQ(link, narrow(desktop) + "\\Ордалин.lnk");
    expect_link(link, target_folder);
    DeleteFileW(widen(link).c_str());
}

TEST_F(ShortcutTest, ASubFolderIsUsedOnlyWhenItExists) {
    const std::string menu = places / "Главное меню";
    const UserFolderValue value(ShellFolders, L"Start Menu", menu);
    holter::test::make_folder(menu);
    holter::test::make_folder(menu + "\\Холтер");
    const std::string inside =
        holter::win32::CreateShortcut(target, holter::shell::spStartMenu, "Холтер", "", "", Description, "Ордалин");
    EXPECT_EQ(inside, menu + "\\Холтер\\Ордалин.lnk");
    expect_link(inside, target_folder);

    // Missing subfolder, or a full path joined below the menu folder: the path comes back, no file is made.
    for (const std::string& sub : {std::string("Нет такой"), menu}) {
        const std::string missing =
            holter::win32::CreateShortcut(target, holter::shell::spStartMenu, sub, "", "", Description, "Ордалин");
        EXPECT_EQ(missing, menu + "\\" + sub + "\\Ордалин.lnk");
        EXPECT_FALSE(exists(missing)) << missing;
    }
}

TEST_F(ShortcutTest, NoFolderWritesNothing) {
    const UserFolderValue no_quick_launch(MapGroups, L"Quick Launch", std::nullopt);
    EXPECT_EQ(holter::win32::CreateShortcut(target, holter::shell::spQuickLaunch, "", "", "", Description, "Ордалин"),
              "");
    EXPECT_EQ(holter::win32::CreateShortcut(target, ShortcutPlace(7), places.path(), "", "", Description, "Ордалин"),
              "");
    EXPECT_EQ(holter::win32::CreateShortcut(target, holter::shell::spFolder, "", "", "", Description, "Ордалин"), "");
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(widen(places.path()))));
}

TEST_F(ShortcutTest, ASecondCallReplacesTheLink) {
    const std::string folder = places.path();
    holter::win32::CreateShortcut(target, holter::shell::spFolder, folder, "", "", "Первое описание", "Ордалин.exe");
    const std::string link =
        holter::win32::CreateShortcut(target, holter::shell::spFolder, folder, "", "/b", "Второе описание", "Ордалин.exe");
    EXPECT_EQ(link, folder + "\\Ордалин.lnk");
    expect_link(link, target_folder, "/b", "Второе описание");
}

}  // namespace
