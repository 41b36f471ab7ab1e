/*
 * Turns the package's CustomActionData into the installer's command line, and exit codes into the
 * package's outcome. ReadActionData fills PackageProperties from "NAME=value" lines.
 * InstallerStartFor checks those properties in a fixed order and either fills a refusal or builds
 * the program path and switches; InstallerLogBeside derives the log name. After the program ends,
 * ResultOfInstaller or ResultOfRemoval maps its exit code.
 */
#include "main/package/package_actions.h"

#include "main/program_run/exit_codes.h"
#include "platform/folder_paths.h"

namespace holter::package {
namespace {

constexpr char kInstallerFileName[] = "Install.exe";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A switch property: "1" on, "0" or empty off, anything else not understood (nullptr).
const bool* SwitchValue(const std::string& value) {
    // A pointer gives three answers (on, off, not understood) in one value; it points at statics,
    // so it stays valid after the return.
    static constexpr bool kOn = true, kOff = false;
    if (value == "1") return &kOn;
    if (value.empty() || value == "0") return &kOff;
    return nullptr;
}

}  // namespace

PackageProperties ReadActionData(std::string_view data) {
    PackageProperties properties;
    while (!data.empty()) {
        // Each CR or LF alone ends a line, so "\r\n" leaves an empty line that has no '=' and is
        // skipped. The name ends at the first '=', so a value may hold '='; a repeated name keeps
        // its last value.
        const std::size_t end = data.find_first_of("\r\n");
        const std::string_view line = data.substr(0, end);
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, equals);
        std::string value(line.substr(equals + 1));
        if (name == "SOURCEDIR") properties.source_folder = std::move(value);
        else if (name == "INSTALLDIR") properties.install_folder = std::move(value);
        else if (name == "NODRIVER") properties.no_driver = std::move(value);
        else if (name == "LARGEFONTS") properties.large_fonts = std::move(value);
        else if (name == "MSILOG") properties.msi_log = std::move(value);
        else if (name == "PRODUCTNAME") properties.product_name = std::move(value);
    }
    return properties;
}

bool IsWholeFolder(std::string_view folder) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // "D:\x" and "d:/x" pass; "D:x" fails, and so does a path that starts with three separators.
    if (folder.size() >= 3 && letter(folder[0]) && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/'))
        return true;
    // "\\server\share": two separators, then a server name.
    return folder.size() > 2 && (folder[0] == '\\' || folder[0] == '/') && (folder[1] == '\\' || folder[1] == '/') &&
           folder[2] != '\\' && folder[2] != '/';
}

std::string InstallerLogBeside(const std::string& msi_log) {
    if (msi_log.empty()) return {};
    // The extension is looked for only in the last part of the path: "C:\logs.d\ordalin" has no
    // dot there and becomes "C:\logs.d\ordalin.Install.log"; a name that is only ".log" is kept
    // whole.
    const std::size_t separator = msi_log.find_last_of("\\/:");
    const std::size_t name_start = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = msi_log.rfind('.');
    const std::string stem = dot != std::string::npos && dot > name_start ? msi_log.substr(0, dot) : msi_log;
    return stem + ".Install.log";
}

InstallerStart InstallerStartFor(const PackageProperties& properties) {
    InstallerStart start;
    // The checks run in this order, so only the first problem found is reported.
    if (properties.source_folder.empty()) {
        start.refusal = "Пакет не знает папки, из которой он запущен (SOURCEDIR): программа установки не запущена.";
        return start;
    }
    const std::string& folder = properties.install_folder;
    if (folder.empty() || !IsWholeFolder(folder)) {
        start.refusal = "INSTALLDIR=\"" + folder +
                        "\": нужна полная папка установки (например, D:\\Ордалин или \\\\сервер\\ресурс\\Ордалин).";
        return start;
    }
    const bool* no_driver = SwitchValue(properties.no_driver);
    const bool* large_fonts = SwitchValue(properties.large_fonts);
    // When both switches are not understood, only NODRIVER is named.
    if (!no_driver || !large_fonts) {
        start.refusal = !no_driver ? "NODRIVER=\"" + properties.no_driver + "\": допустимы только 1 или 0."
                                   : "LARGEFONTS=\"" + properties.large_fonts + "\": допустимы только 1 или 0.";
        return start;
    }

    start.program = platform::with_trailing_separator(properties.source_folder) + kInstallerFileName;
    // For D:\Ордалин with NODRIVER=1 this gives "...\Install.exe" /VERYSILENT /ALLUSERS
    // "/DIR=D:\Ордалин" /NODRIVER; "/DIR=" sits inside the quotes, so a folder with blanks stays
    // one argument.
    start.command_line = quoted(start.program) + " /VERYSILENT /ALLUSERS " + quoted("/DIR=" + folder);
    if (*no_driver) start.command_line += " /NODRIVER";
    if (*large_fonts) start.command_line += " /LARGEFONTS";
    if (const std::string log = InstallerLogBeside(properties.msi_log); !log.empty())
        start.command_line += " " + quoted("/LOG=" + log);
    return start;
}

ActionResult ResultOfInstaller(std::uint32_t exit_code) {
    if (exit_code == program_run::exit_code::kSuccess) return ActionResult::Success;
    if (exit_code == program_run::exit_code::kRestartNeeded) return ActionResult::RestartNeeded;
    return ActionResult::Failure;
}

ActionResult ResultOfRemoval(std::uint32_t exit_code) {
    // Unlike the installer, a restart-needed code here counts as a failure.
    return exit_code == program_run::exit_code::kSuccess ? ActionResult::Success : ActionResult::Failure;
}

}  // namespace holter::package
