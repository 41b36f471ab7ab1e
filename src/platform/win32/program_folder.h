#pragma once
// The folders the program works from: its own (and making it the current folder), the system folder,
// the program-files folder and the public desktop.
#include <string>

namespace holter::win32 {

// Full path of the running program's file.
std::wstring program_path();

// Folder part of program_path(), up to and including the last separator (for example "D:\" at a drive root).
std::wstring program_folder();

// The system folder (System32) without a trailing "\", or empty.
std::wstring system_folder();

// The system's program-files folder (the 32-bit one for a 32-bit program on 64-bit Windows), without a
// trailing "\"; only administrators may change what lies in it. Empty when the system names none.
std::string program_files_folder();

// The public desktop folder that every user sees (CSIDL_COMMON_DESKTOPDIRECTORY), without a trailing "\";
// empty when the system names none.
std::string PublicDesktopFolder();

// Makes program_folder() the process's current folder; throws with the system's reason on failure.
void make_program_folder_current();

}  // namespace holter::win32
