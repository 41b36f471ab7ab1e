/*
 * Copies each of the suite's fonts into the Windows fonts folder, registers it in the machine's
 * font key under its title, notifies running programs and logs one line per font.
 * InstallFonts(ProgramFolder) derives both folders and then calls InstallFont for each listed font
 * in turn. GetFontTitle asks the font system first and falls back to the file's own name table.
 * Any exception thrown for a font ends the loop at that font.
 */
#include "main/installation/fonts/font_installation.h"

#include <stdexcept>

#include "main/installation/fonts/font_name_table.h"

namespace holter::installation {

namespace {

// The file name without its extension: the title of last resort, so that a font is never registered
// under " (TrueType)" alone or logged with an empty title.
std::string file_stem(const std::string& file_name) {
    const size_t dot = file_name.rfind('.');
    // A dot at index 0 keeps the whole name, so the stem is never empty. Example: "ARIAL.TTF"
    // gives "ARIAL", and ".TTF" stays ".TTF".
    return dot == std::string::npos || dot == 0 ? file_name : file_name.substr(0, dot);
}

// The copied font is added and announced, then removed and announced again, so programs see a
// change without the session keeping the file loaded.
void announce_font_change(platform::FontSystem& fonts, const std::string& font_file) {
    fonts.AddFont(font_file);
    fonts.BroadcastFontChange();
    fonts.RemoveFont(font_file);
    fonts.BroadcastFontChange();
}

}  // namespace

std::string FontCopyFailureMessage(const std::string& source, const std::string& target) {
    return "Не удалось скопировать шрифт \"" + source + "\" в \"" + target + "\"";
}

std::string FontInstalledLine(const std::string& title) { return "Шрифт <" + title + "> уcтановлен"; }

std::string GetFontTitle(const std::string& FontFile, platform::FontSystem& fonts, const platform::FileSystem& files) {
    std::string title = fonts.FontTitle(FontFile);
    if (!title.empty()) return title;
    // The file's bytes are read only when the system reports no title. An unreadable file leaves
    // the title empty.
    if (const auto bytes = files.ReadWholeFile(FontFile)) title = TrueTypeFullName(*bytes);
    return title;
}

FontFolders SuiteFontFolders(const std::string& ProgramFolder, platform::FileOperations& operations) {
    std::string source = ProgramFolder;
    // Ensures exactly one separator: "C:\Dist" and "C:\Dist\" both give "C:\Dist\fonts\".
    if (source.empty() || source.back() != '\\') source += '\\';
    const std::string windows = operations.GetWindowsFolder();
    if (windows.empty()) throw std::runtime_error("Папка Windows неизвестна: шрифты не установлены");
    return {source + "fonts\\", windows + "fonts\\"};
}

void InstallFont(const std::string& FileName, const FontFolders& folders, FontPorts& ports) {
    const std::string source = folders.source + FileName;
    const std::string target = folders.target + FileName;
    // An existing target counts as installed: no title lookup, copy, registry entry or log line
    // follows.
    if (ports.files.FileExists(target)) return;
    std::string title = GetFontTitle(source, ports.fonts, ports.files);
    if (title.empty()) title = file_stem(FileName);
    if (!ports.operations.CopyOneFile(source, target)) {
        // A font file that is not whole must not stay: the next run would take it as installed and skip it.
        ports.files.RemoveFile(target);
        throw std::runtime_error(FontCopyFailureMessage(source, target));
    }
    // The value name is the title plus " (TrueType)"; its data is the bare file name, relative to
    // the fonts folder.
    ports.registry.WriteMachineText(FontsRegistryKey, title + " (TrueType)", FileName);
    announce_font_change(ports.fonts, target);
    ports.log.Append(FontInstalledLine(title));
}

void InstallFonts(const FontFolders& folders, FontPorts& ports) {
    for (const char* file_name : SuiteFonts) InstallFont(file_name, folders, ports);
}

void InstallFonts(const std::string& ProgramFolder, FontPorts& ports) {
    InstallFonts(SuiteFontFolders(ProgramFolder, ports.operations), ports);
}

}  // namespace holter::installation
