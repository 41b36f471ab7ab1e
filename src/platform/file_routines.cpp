/*
 * Implements the header's entry filters, command-line builders and error wording as pure string
 * work with no system calls. The listing and the tree copy share one subfolder test, and the
 * listing only adds the exclusion of kNoReleaseFolderName.
 */
#include "platform/file_routines.h"

namespace holter::platform {

namespace {

// Only these two exact names match; a name such as "..." passes.
bool is_dot_entry(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

bool is_listed_subfolder(const FolderEntry& entry) {
    return is_tree_subfolder(entry) && entry.name != kNoReleaseFolderName;
}

// A file counts whatever its hidden or system flags say; only subfolders are filtered by them.
bool is_tree_file(const FolderEntry& entry) { return !entry.folder && !is_dot_entry(entry.name); }

bool is_tree_subfolder(const FolderEntry& entry) {
    return entry.folder && !entry.hidden && !entry.system && !is_dot_entry(entry.name);
}

// Built on start_program_command_line, so both routines quote the same way: C:\A B\x.exe with /S
// gives "C:\A B\x.exe" /S.
std::string run_and_wait_command_line(std::string_view program_path, std::string_view parameters) {
    std::string command = start_program_command_line(program_path);
    command += ' ';
    command += parameters;
    return command;
}

std::string start_program_command_line(std::string_view program_path) {
    std::string command = "\"";
    command += program_path;
    command += '"';
    return command;
}

std::string process_start_failure_message(std::string_view program_path) {
    return "не смог создать процесс: " + std::string(program_path);
}

std::string file_open_failure_message(std::string_view path) {
    return "Не удалось открыть файл \"" + std::string(path) + "\"";
}

std::string tree_file_failure_message(std::string_view target) {
    return "Не удалось скопировать файл \"" + std::string(target) + "\"";
}

std::string file_create_failure_message(std::string_view path) {
    return "Не удалось создать файл \"" + std::string(path) + "\"";
}

}  // namespace holter::platform
