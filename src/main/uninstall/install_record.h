#pragma once
// The install record: what an installation laid down, kept in the installation folder so that the
// uninstaller removes exactly that and nothing of the clinic's. Our own small text format, UTF-8,
// one item a line, fields separated by a tab, lines ended by CR LF:
//
//   HOLTER-INSTALL-RECORD<TAB>1
//   folder<TAB>backup\v010121
//   file<TAB><size><TAB><last-write ticks><TAB>udf\fbudf.dll
//   shortcut<TAB><size><TAB><last-write ticks><TAB>C:\Users\...\Desktop\Ордалин.lnk
//   entry<TAB>machine|user<TAB>Software\Microsoft\Windows\CurrentVersion\Uninstall\Ордалин
//   end<TAB><number of item lines>
//
// Folders and files are named relative to the installation folder (never absolute, never with ".."),
// so that no record, however damaged or altered, can make the uninstaller remove anything outside it;
// fonts, shared with other programs, live outside it and are never recorded. The closing count tells a
// record cut short from a whole one.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_tree.h"
#include "platform/registry.h"

namespace holter::uninstall {

// The record's and the uninstaller's names in the installation folder.
inline constexpr char kRecordFileName[] = "Uninstall.rec";
inline constexpr char kUninstallerFileName[] = "Uninstall.exe";
// The programs-list entries live below this key, one subkey each.
inline constexpr char kUninstallKeyRoot[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

struct RecordedFile {
    std::string path;  // relative to the installation folder, or absolute for a shortcut
    platform::FileStamp stamp;
    friend bool operator==(const RecordedFile&, const RecordedFile&) = default;
};

struct RecordedEntry {
    platform::RegistryHive hive = platform::RegistryHive::machine;
    std::string key;
    friend bool operator==(const RecordedEntry&, const RecordedEntry&) = default;
};

struct InstallRecord {
    std::vector<std::string> folders;
    std::vector<RecordedFile> files;
    std::vector<RecordedFile> shortcuts;
    std::vector<RecordedEntry> entries;
    friend bool operator==(const InstallRecord&, const InstallRecord&) = default;
};

// A record that cannot be read; its message is for the user (Russian) and names the line.
class DamagedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string FormatRecord(const InstallRecord& record);

// Reads a record back; throws DamagedRecord on anything it does not know, so that nothing is removed on
// the word of a damaged record.
InstallRecord ParseRecord(const std::string& text);

// A repeated installation: what it laid down joins the earlier record. A file or shortcut it laid down
// again takes its new size and time; everything else of the earlier record stays.
void MergeRecord(InstallRecord& earlier, const InstallRecord& fresh);

// Paths as Windows compares them: letter case ignored (Cyrillic included), "/" as "\".
std::u16string PathKey(const std::string& path);
bool SamePath(const std::string& a, const std::string& b);
// Whether `path` is `folder` itself or lies below it (relative paths, case ignored).
bool IsWithin(const std::string& path, const std::string& folder);

}  // namespace holter::uninstall
