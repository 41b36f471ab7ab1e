// Our INI reader against the Windows profile functions: every file of tests/data/ini (awkward files made by
// make-corpus.py there) is read with IniReader and with GetPrivateProfileStringW, as a Delphi TIniFile calls
// it (a buffer of 2048 characters, the result taken as the returned count of characters), for every section
// and key name found in the file, their other-case forms, missing names and several defaults.
//
// Under Wine this compares against Wine's profile code, which follows Windows in the rules that the suite's
// files meet (case, blanks, quotes, first key wins, the 2048 buffer). Two places where Wine differs from
// Windows are left out of the comparison:
// - letter case of non-ASCII names: Wine compares names ignoring the case of ASCII letters only, so
//   "ЯЗЫК" does not find "Язык"; Windows compares them as Unicode text and finds it, and so do we. Names
//   whose upper-case form differs from the stored one outside ASCII are therefore not compared;
// - a UTF-16 file of odd length: Wine reads past the end of its buffer for the last unit (a stray high
//   byte appears in the value); we drop the odd byte. That file is not compared.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ini/ini_document.h"
#include "common/ini/ini_reader.h"
#include "common/ini/ini_text.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"

namespace {

namespace ini = holter::common::ini;
using holter::win32::narrow;
using holter::win32::widen;

// The test data folder as this process sees it: a Unix path under Wine (through drive Z:), as it is on Windows.
std::filesystem::path corpus_folder() {
    std::string folder = HOLTER_TEST_DATA "/ini";
    if (!folder.empty() && folder.front() == '/') {
        folder = "Z:" + folder;
        std::replace(folder.begin(), folder.end(), '/', '\\');
    }
    return std::filesystem::path(widen(folder));
}

std::string profile_string(const std::string& section, const std::string& key, const std::string& fallback,
                           const std::wstring& file) {
    std::vector<wchar_t> buffer(2048, L'\0');
    const DWORD count = GetPrivateProfileStringW(widen(section).c_str(), widen(key).c_str(), widen(fallback).c_str(),
                                                 buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    return narrow(std::wstring_view(buffer.data(), count));
}

bool is_ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string upper(const std::string& text) {
    std::u16string units = ini::utf8_to_utf16(text);
    for (char16_t& unit : units) unit = ini::upper_case(unit);
    return ini::utf16_to_utf8(units);
}

std::string printable(const std::string& text) {
    if (text.size() > 60) return printable(text.substr(0, 20)) + "...(" + std::to_string(text.size()) + " bytes)";
    std::string out;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The names to look up in one file: those it holds, in other case, with blanks around, and missing ones.
std::vector<std::string> names_in(const std::string& bytes, bool sections) {
    std::set<std::string> names = {"s", "k", "missing", "options", "t"};
    for (const ini::IniLine& line : ini::parse_document(bytes).lines) {
        const bool wanted = sections ? line.kind == ini::IniLine::Kind::Section : line.kind == ini::IniLine::Kind::Key;
        if (!wanted || line.name.empty()) continue;
        const std::string name = ini::utf16_to_utf8(line.name);
        names.insert(name);
        if (is_ascii(name) || upper(name) == name) names.insert(upper(name));  // see the note on letter case
        names.insert(" " + name + "\t");
    }
    return {names.begin(), names.end()};
}

}  // namespace

TEST(IniDifferential, AnsiCodePageOfTheSessionIs1251) {
    // The clinics run Russian Windows; tools/with-wine.sh gives Wine the Russian locale for the same code page.
    EXPECT_EQ(GetACP(), 1251u);
}

TEST(IniDifferential, Windows1251TableMatchesTheSystemConversion) {
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t out = 0;
        ASSERT_EQ(MultiByteToWideChar(1251, 0, &in, 1, &out, 1), 1);
        EXPECT_EQ(static_cast<char16_t>(out), ini::decode(std::string_view(&in, 1), ini::FileEncoding::Ansi)[0])
            << "byte " << byte;
    }
}

TEST(IniDifferential, ReaderAgreesWithGetPrivateProfileString) {
    const std::filesystem::path folder = corpus_folder();
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder.string();
    holter::win32::Win32FileSystem files;
    const std::vector<std::string> defaults = {"dflt", "", "trail  ", "\"quoted\"", "'q'", std::string(3000, 'd')};

    int files_compared = 0, lookups = 0;
    std::vector<std::string> differences;
    std::map<std::string, int> per_file;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != L".ini") continue;
        if (entry.path().filename() == L"utf16le_odd_length.ini") continue;  // see the note at the top
        const std::string path = narrow(entry.path().wstring());
        const std::string bytes = files.ReadWholeFile(path).value();
        const ini::IniReader reader(bytes);
        ++files_compared;
        for (const std::string& section : names_in(bytes, true)) {
            for (const std::string& key : names_in(bytes, false)) {
                for (const std::string& fallback : defaults) {
                    const std::string ours = reader.ReadString(section, key, fallback);
                    const std::string theirs = profile_string(section, key, fallback, entry.path().wstring());
                    ++lookups;
                    if (ours != theirs && ++per_file[narrow(entry.path().filename().wstring())] <= 4)
                        differences.push_back(narrow(entry.path().filename().wstring()) + " [" + printable(section) +
                                              "] " + printable(key) + " default \"" + printable(fallback) +
                                              "\": ours \"" + printable(ours) + "\", system \"" +
                                              printable(theirs) + "\"");
                }
            }
        }
    }
    EXPECT_GE(files_compared, 25);
    for (const std::string& difference : differences) ADD_FAILURE() << difference;
    for (const auto& [file, count] : per_file) ADD_FAILURE() << file << ": " << count << " lookups differ";
    std::printf("compared %d lookups in %d files\n", lookups, files_compared);
}
