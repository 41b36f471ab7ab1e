/*
 * Writes the install record as text, reads it back strictly, merges a repeated installation's
 * record into an earlier one, and compares paths the way Windows does. Parser walks the lines in
 * order: the header first, then item lines checked field by field, then exactly one closing end
 * line whose count must match. Every fault is thrown as DamagedRecord naming its line. PathKey
 * underlies SamePath, IsWithin, the shortcut suffix test and the merge, so all of them ignore
 * letter case alike.
 */
#include "main/uninstall/install_record.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/ini/ini_text.h"

namespace holter::uninstall {
namespace {

constexpr std::string_view kSignature = "HOLTER-INSTALL-RECORD";
constexpr int kVersion = 1;

// Always returns at least one part: empty text gives one empty part, and a trailing separator
// gives an empty last part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t cut = text.find(separator, start);
        parts.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + 1;
    }
}

const char* hive_word(platform::RegistryHive hive) {
    return hive == platform::RegistryHive::machine ? "machine" : "user";
}

std::string stamp_fields(const platform::FileStamp& stamp) {
    return std::to_string(stamp.size) + "\t" + std::to_string(stamp.write_time);
}

// Reads the lines one by one and says, for each fault, which line holds it.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    InstallRecord run() {
        // Text that does not come back unchanged from a round trip through UTF-16 is refused as
        // not UTF-8.
        if (common::ini::utf16_to_utf8(common::ini::utf8_to_utf16(text_)) != text_)
            fail("текст не в кодировке UTF-8", 0);
        std::vector<std::string_view> lines = split(text_, '\n');
        // A final CR LF leaves an empty last part from split, and dropping it lets a whole record
        // end with a line break. Stripping CR below also accepts LF-only lines.
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        for (auto& line : lines)
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lines.empty()) fail("файл пуст", 0);

        header(lines[0]);
        InstallRecord record;
        size_t items = 0;
        for (size_t i = 1; i < lines.size(); ++i) {
            line_ = i + 1;
            const auto fields = split(lines[i], '\t');
            // split never returns an empty list, so fields[0] exists even for an empty line, which
            // then fails as an unknown kind.
            const std::string_view kind = fields[0];
            if (kind == "end") {
                expect_fields(fields, 2);
                // The count covers only item lines, so a header followed by "end" and 0 is a valid
                // empty record.
                if (number(fields[1]) != items) fail("число записей не сходится с итоговой строкой", line_);
                if (i + 1 != lines.size()) fail("после итоговой строки есть ещё строки", line_ + 1);
                return record;
            }
            ++items;
            if (kind == "folder") {
                expect_fields(fields, 2);
                record.folders.push_back(relative_path(fields[1]));
            } else if (kind == "file") {
                expect_fields(fields, 4);
                record.files.push_back({relative_path(fields[3]), stamp(fields[1], fields[2])});
            } else if (kind == "shortcut") {
                expect_fields(fields, 4);
                record.shortcuts.push_back({shortcut_path(fields[3]), stamp(fields[1], fields[2])});
            } else if (kind == "entry") {
                expect_fields(fields, 3);
                record.entries.push_back({hive(fields[1]), entry_key(fields[2])});
            } else {
                fail("неизвестный вид записи «" + std::string(kind) + "»", line_);
            }
        }
        // Reached when the lines run out before an end line, as in a record cut short.
        fail("запись обрывается, нет итоговой строки", lines.size());
    }

private:
    [[noreturn]] static void fail(const std::string& what, size_t line) {
        std::string message = "Запись об установке повреждена: " + what;
        // A line of 0 marks a fault of the whole text, and the message then names no line.
        if (line != 0) message += " (строка " + std::to_string(line) + ")";
        throw DamagedRecord(message + ".");
    }

    void header(std::string_view line) {
        line_ = 1;
        const auto fields = split(line, '\t');
        if (fields.size() != 2 || fields[0] != kSignature) fail("это не запись об установке", 1);
        const auto version = number(fields[1]);
        if (version != kVersion) fail("версия " + std::to_string(version) + " не поддерживается", 1);
    }

    void expect_fields(const std::vector<std::string_view>& fields, size_t count) const {
        if (fields.size() != count) fail("неверное число полей", line_);
    }

    std::uint64_t number(std::string_view text) const {
        std::uint64_t value = 0;
        // from_chars for an unsigned type takes no sign, so "-1" and "+1" are refused. A value
        // above the 64-bit range gives an error rather than wrapping.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            fail("«" + std::string(text) + "» не является числом", line_);
        return value;
    }

    platform::FileStamp stamp(std::string_view size, std::string_view time) const {
        return {number(size), number(time)};
    }

    // A path below the installation folder: levels separated by single "\", none of them empty, "." or "..",
    // no drive, no stream, no control characters.
    std::string relative_path(std::string_view text) const {
        bool good = !text.empty();
        // Example: udf\..\x fails on its ".." level, and udf\\x fails on the empty level between
        // its two separators.
        for (const auto level : split(text, '\\'))
            if (level.empty() || level == "." || level == "..") good = false;
        // Refusing ":" keeps out drives such as C: and streams. Refusing "/" matters because
        // PathKey treats it as a separator.
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == ':' || c == '/') good = false;
        if (!good) fail("путь «" + std::string(text) + "» не лежит внутри папки установки", line_);
        return std::string(text);
    }

    // A shortcut: an absolute path to a ".lnk" file, without "." or ".." levels.
    std::string shortcut_path(std::string_view text) const {
        // Example: C:\Users\a.lnk passes as a drive path, and \\server\share\a.lnk passes as a
        // network path.
        const bool drive = text.size() > 3 && text[1] == ':' && text[2] == '\\';
        const bool network = text.size() > 2 && text.substr(0, 2) == "\\\\";
        // The suffix goes through PathKey, so .lnk and .LNK both pass.
        bool good = (drive || network) && text.size() > 4 && PathKey(std::string(text.substr(text.size() - 4))) == u".LNK";
        // Empty levels are allowed here, such as the one split yields before the separator that
        // follows C:.
        if (good)  // the levels after the drive or the server's leading pair
            for (const auto level : split(text.substr(2), '\\'))
                if (level == "." || level == "..") good = false;
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x20) good = false;
        if (!good) fail("«" + std::string(text) + "» не является ярлыком", line_);
        return std::string(text);
    }

    platform::RegistryHive hive(std::string_view text) const {
        if (text == "machine") return platform::RegistryHive::machine;
        if (text == "user") return platform::RegistryHive::user;
        fail("неизвестный раздел реестра «" + std::string(text) + "»", line_);
    }

    // Only a programs-list entry: one subkey of the system's Uninstall key.
    std::string entry_key(std::string_view text) const {
        // The prefix is compared ignoring case and must be followed by a nonempty name with no
        // further separator, so the root key itself and deeper subkeys are refused.
        const std::string_view root = kUninstallKeyRoot;
        const bool good = text.size() > root.size() && SamePath(std::string(text.substr(0, root.size())), std::string(root)) &&
                          text.substr(root.size()).find('\\') == std::string_view::npos;
        if (!good) fail("ключ «" + std::string(text) + "» не является записью списка программ", line_);
        return std::string(text);
    }

    // Held by reference, so the parser must not outlive the text it reads; ParseRecord uses it
    // only within its own call.
    const std::string& text_;
    size_t line_ = 0;
};

// An item matching an earlier one replaces it in place and keeps its position, while unmatched
// items are appended in their own order. Each lookup scans the whole earlier list.
template <typename T, typename Same>
void merge_list(std::vector<T>& earlier, const std::vector<T>& fresh, Same same) {
    for (const auto& item : fresh) {
        const auto found = std::find_if(earlier.begin(), earlier.end(), [&](const T& old) { return same(old, item); });
        if (found == earlier.end())
            earlier.push_back(item);
        else
            *found = item;
    }
}

}  // namespace

std::u16string PathKey(const std::string& path) {
    std::u16string units = common::ini::utf8_to_utf16(path);
    // Each UTF-16 unit is upper-cased on its own.
    for (auto& unit : units) unit = unit == u'/' ? u'\\' : common::ini::upper_case(unit);
    return units;
}

bool SamePath(const std::string& a, const std::string& b) { return PathKey(a) == PathKey(b); }

bool IsWithin(const std::string& path, const std::string& folder) {
    const std::u16string p = PathKey(path), f = PathKey(folder);
    // Example: folder udf holds udf\x.dll but not udfx.dll, whose unit after the prefix is not a
    // separator.
    return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == u'\\');
}

std::string FormatRecord(const InstallRecord& record) {
    // Items are written grouped by kind, and the parser accepts them in any order.
    std::string text = std::string(kSignature) + "\t" + std::to_string(kVersion) + "\r\n";
    for (const auto& folder : record.folders) text += "folder\t" + folder + "\r\n";
    for (const auto& file : record.files) text += "file\t" + stamp_fields(file.stamp) + "\t" + file.path + "\r\n";
    for (const auto& link : record.shortcuts)
        text += "shortcut\t" + stamp_fields(link.stamp) + "\t" + link.path + "\r\n";
    for (const auto& entry : record.entries) text += "entry\t" + std::string(hive_word(entry.hive)) + "\t" + entry.key + "\r\n";
    const size_t items = record.folders.size() + record.files.size() + record.shortcuts.size() + record.entries.size();
    return text + "end\t" + std::to_string(items) + "\r\n";
}

InstallRecord ParseRecord(const std::string& text) { return Parser(text).run(); }

void MergeRecord(InstallRecord& earlier, const InstallRecord& fresh) {
    merge_list(earlier.folders, fresh.folders, [](const std::string& a, const std::string& b) { return SamePath(a, b); });
    const auto same_file = [](const RecordedFile& a, const RecordedFile& b) { return SamePath(a.path, b.path); };
    merge_list(earlier.files, fresh.files, same_file);
    merge_list(earlier.shortcuts, fresh.shortcuts, same_file);
    merge_list(earlier.entries, fresh.entries, [](const RecordedEntry& a, const RecordedEntry& b) {
        return a.hive == b.hive && SamePath(a.key, b.key);
    });
}

}  // namespace holter::uninstall
