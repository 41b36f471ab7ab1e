#pragma once
// Installation of the suite's TrueType fonts from the distribution's "fonts\" folder into the Windows
// fonts folder: copy, registration under HKLM, a notice to the running programs and one log line each.
#include <array>
#include <string>

#include "main/installation/progress_log.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/font_system.h"
#include "platform/registry.h"

namespace holter::installation {

// The fonts in the order of installation, as the distribution names their files.
inline constexpr std::array<const char*, 7> SuiteFonts = {"ARIAL.TTF",  "ARIALN.TTF", "COUR.TTF",   "MICROSS.TTF",
                                                          "TAHOMA.TTF", "TIMES.TTF",  "verdana.TTF"};

inline constexpr const char* FontsRegistryKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// What the font steps work with.
struct FontPorts {
    platform::FileOperations& operations;  // CopyOneFile, GetWindowsFolder
    platform::FileSystem& files;           // presence test, the source font's bytes, removal of a cut copy
    platform::FontSystem& fonts;
    platform::Registry& registry;
    ProgressLog& log;
};

// Both folders end in a separator.
struct FontFolders {
    std::string source;
    std::string target;
};

// Source: ProgramFolder (a separator added when missing) + "fonts\"; target: the Windows folder +
// "fonts\". Throws std::runtime_error when the system names no Windows folder.
FontFolders SuiteFontFolders(const std::string& ProgramFolder, platform::FileOperations& operations);

// Installs every font of SuiteFonts that the target folder lacks, in order. An error raised for one
// font ends the run there: the fonts before it stay installed and logged, the later ones are not tried.
void InstallFonts(const std::string& ProgramFolder, FontPorts& ports);
void InstallFonts(const FontFolders& folders, FontPorts& ports);

// One font: skipped silently when target + FileName exists; else copied, registered as
// "<title> (TrueType)" = FileName, announced, and logged as "Шрифт <title> уcтановлен". A copy that
// reports failure raises FontCopyFailureMessage after removing whatever it left at the target, and the
// font is neither registered, announced nor logged.
void InstallFont(const std::string& FileName, const FontFolders& folders, FontPorts& ports);

// The font's title: what the system reports for the file, else the full name in the file's own name
// table; empty when neither gives one.
std::string GetFontTitle(const std::string& FontFile, platform::FontSystem& fonts, const platform::FileSystem& files);

// The error raised when a font's copy reports failure.
std::string FontCopyFailureMessage(const std::string& source, const std::string& target);

// The log line of an installed font. The fourth letter of "уcтановлен" is the Latin "c", as the suite
// has always written it.
std::string FontInstalledLine(const std::string& title);

}  // namespace holter::installation
