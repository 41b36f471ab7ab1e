#pragma once
// Whole files as bytes, for drivers that check what the installer wrote and lay out what it finds.
#include <filesystem>
#include <optional>
#include <string>

namespace holter::e2e {

// The file's bytes (read while others may write it), or nothing when it cannot be opened.
std::optional<std::string> read_bytes(const std::filesystem::path& path);
// The same, empty when the file cannot be opened.
inline std::string read_all(const std::filesystem::path& path) { return read_bytes(path).value_or(std::string()); }

// Creates or truncates the file and writes the bytes; false when any of it fails.
bool write_bytes(const std::filesystem::path& path, const std::string& bytes);
// Appends the bytes, creating the file when missing; false when any of it fails.
bool append_bytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace holter::e2e
