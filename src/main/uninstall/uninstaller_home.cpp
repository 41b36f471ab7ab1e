#include "main/uninstall/uninstaller_home.h"

#include "main/uninstall/install_record.h"
#include "platform/folder_paths.h"

namespace holter::uninstall {
namespace {

// The suite's own folder under the program-files folder, without a trailing "\\".
std::string suite_folder(const std::string& program_files) {
    return platform::with_trailing_separator(program_files) + kSuiteProgramFilesFolder;
}

}  // namespace

std::string ProtectedUninstallFolder(const std::string& program_files, const std::string& target) {
    std::string name;
    for (const char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 bytes of letters beyond ASCII (Cyrillic) stay; of ASCII only letters, digits, blanks, "-", ".".
        const bool kept = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.';
        if (kept)
            name += c;
        else if (name.empty() || name.back() != '_')
            name += '_';
    }
    while (!name.empty() && (name.back() == '_' || name.back() == ' ' || name.back() == '.')) name.pop_back();
    return suite_folder(program_files) + "\\" + name + "\\";
}

bool IsProtectedUninstallFolder(const std::string& program_files, const std::string& folder) {
    return !program_files.empty() && IsWithin(folder, suite_folder(program_files));
}

}  // namespace holter::uninstall
