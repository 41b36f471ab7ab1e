#pragma once
// Where a removal's own files, Uninstall.exe and the install record, live. For an entry in the list of
// installed programs for the whole machine: a folder that only administrators can change, the suite's own
// folder under the system's program-files folder, one per installation folder, so that an administrator's
// removal (or a deployment tool's, as the system account) never runs a program or reads a record that an
// ordinary user could have replaced in the installation folder, which inherits its parent's rights. For an
// entry of one user alone: the installation folder.
#include <string>

namespace holter::uninstall {

inline constexpr char kSuiteProgramFilesFolder[] = "Ордалин";

// program_files + "\Ордалин\" + the installation folder's path with every run of characters other than
// letters, digits, blanks, "-" and "." made one "_" ("C:\Holter\" gives "C_Holter"), ending in "\": nothing
// in its name means anything to the command processor.
std::string ProtectedUninstallFolder(const std::string& program_files, const std::string& target);

// Whether `folder` lies within the suite's own folder under `program_files`.
bool IsProtectedUninstallFolder(const std::string& program_files, const std::string& folder);

}  // namespace holter::uninstall
