#pragma once
// Editing an INI file key by key, keeping every other byte: comments, blank lines, order, other sections
// and keys, the file's encoding (UTF-16LE or UTF-8 with byte-order mark, or ANSI) and its line ends.
//
// A key is written into the first line that a reader would find for it (the first key line of that name
// in the first section of that name, case ignored); a missing key is added after the last non-blank line
// of that section, a missing section at the end of the file, a missing file is created. Saving writes the
// whole new content beside the file and then puts it in the file's place, so the old file stays whole
// until the new one is complete.
#include <cstdint>
#include <string>
#include <string_view>

namespace holter::platform {
class FileSystem;
}

namespace holter::common::ini {

class IniEditor {
public:
    // Loads the file when it exists; throws std::runtime_error naming the file when it exists but cannot
    // be read.
    IniEditor(platform::FileSystem& files, std::string path);

    // Throws std::runtime_error (naming the file) for a name a reader could not find again (empty, with
    // blanks around it, with "=" in a key, a key starting with "[", line breaks or NUL anywhere) and for a
    // value with a line break or NUL, or with characters that the file's ANSI code page cannot hold.
    // The content is unchanged then.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Writes the whole content back (also when nothing changed); throws std::runtime_error naming the
    // file when that fails, leaving the file as it was.
    void UpdateFile();

    const std::string& bytes() const { return bytes_; }
    const std::string& path() const { return path_; }

private:
    platform::FileSystem& files_;
    std::string path_;
    std::string bytes_;
};

// The edit itself, on bytes: `bytes` with `key` under `section` set to `value` (the rules above).
// Throws std::invalid_argument for the names and values that IniEditor refuses.
std::string set_ini_value(std::string_view bytes, std::string_view section, std::string_view key,
                          std::string_view value);

}  // namespace holter::common::ini
