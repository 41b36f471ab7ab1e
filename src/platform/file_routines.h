#pragma once
// What the file and process routines decide, apart from the system calls that carry it out:
// which folder entries they take, how they build command lines, and the wording of their errors.
#include <string>
#include <string_view>

namespace holter::platform {

// The release folder that the updater keeps for answers it never got; it is not a release.
inline constexpr std::string_view kNoReleaseFolderName = "WithOutAnswer";

// One entry of a folder search, as the routines look at it.
struct FolderEntry {
    std::string name;
    bool folder = false;
    bool hidden = false;
    bool system = false;
};

// ListSubfolders takes visible subfolders other than ".", ".." and "WithOutAnswer" (names compared
// exactly, letter case included).
bool is_listed_subfolder(const FolderEntry& entry);

// CopyFolderTree copies every file, hidden and system ones included ...
bool is_tree_file(const FolderEntry& entry);
// ... and descends into every visible subfolder other than "." and "..".
bool is_tree_subfolder(const FolderEntry& entry);

// RunAndWait's command line: the quoted program path, one blank, then the parameters (the blank stays
// when there are none).
std::string run_and_wait_command_line(std::string_view program_path, std::string_view parameters);
// StartProgram's command line: the quoted program path alone.
std::string start_program_command_line(std::string_view program_path);

// What failed when RunAndWait or StartProgram cannot start the program, and when CopyOneFile cannot open
// its source or create its target: the start of the SystemError's message, which adds the system's text
// and code.
std::string process_start_failure_message(std::string_view program_path);
std::string file_open_failure_message(std::string_view path);
std::string file_create_failure_message(std::string_view path);
// What failed when a tree copy cannot copy one of its files.
std::string tree_file_failure_message(std::string_view target);

}  // namespace holter::platform
