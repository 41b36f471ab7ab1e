/*
 * Formats the log's times and texts and writes each piece of a run through a LogFileWriter to the
 * first place in an ordered list that accepts it. Heading and Line build CR LF text stamped by the
 * clock and hand it to Write. Write keeps the whole run in memory and, when the current place
 * fails, moves to the next place and writes the whole run there. The place index only grows, so a
 * place that failed is not tried again in this run. Once it passes the list's end, text is still
 * collected but written nowhere.
 */
#include "main/program_run/install_log.h"

#include <cstdio>

namespace holter::program_run {

namespace {

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";  // so that Notepad reads the Cyrillic as UTF-8

// Pads to at least two digits: 5 gives "05" and 12 stays "12"; sixteen bytes hold any int.
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

const char* ModeName(RunMode mode) {
    switch (mode) {
        case RunMode::Wizard: return "с окном мастера";
        case RunMode::Silent: return "/SILENT";
        case RunMode::VerySilent: return "/VERYSILENT";
    }
    return "?";
}

}  // namespace

std::string FormatTime(const platform::LocalDateTime& when) {
    return TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second);
}

// Only month and day are padded; the year is written as the number it is.
std::string FormatDateTime(const platform::LocalDateTime& when) {
    return std::to_string(when.year) + "-" + TwoDigits(when.month) + "-" + TwoDigits(when.day) + " " +
           FormatTime(when);
}

// At most two places: a /LOG file replaces the target folder's file, and the temporary folder's
// file is added last whenever that folder is known, so a /LOG path that cannot be written still
// falls back there. The folders are joined straight to the file name, so they must end in "\".
std::vector<std::string> LogPlaces(const InstallOptions& options, const std::string& target, bool target_exists,
                                   const std::string& temporary_folder) {
    std::vector<std::string> places;
    if (options.log_file)
        places.push_back(*options.log_file);
    else if (!target.empty() && target_exists)
        places.push_back(target + kLogFileName);
    if (!temporary_folder.empty()) places.push_back(temporary_folder + kLogFileName);
    return places;
}

std::string DescribeOptions(const InstallOptions& options) {
    return std::string("режим ") + ModeName(options.mode) +
           "; драйвер: " + (options.install_driver ? "устанавливать" : "не устанавливать (/NODRIVER)") +
           "; крупный шрифт: " + (options.large_fonts ? "включить (/LARGEFONTS)" : "не менять") +
           (options.all_users ? "; ярлык: на общем рабочем столе (/ALLUSERS или запуск от имени системы)" : "");
}

std::string DescribeOutcome(Outcome outcome) {
    switch (outcome) {
        case Outcome::Installed: return "установка завершена";
        case Outcome::InstalledRestartNeeded: return "установка завершена, для крупного шрифта нужна перезагрузка";
        case Outcome::Failed: return "установка прервана ошибкой";
        case Outcome::AlreadyRunning: return "программа установки уже запущена";
        case Outcome::BadCommandLine: return "командная строка не понята";
        case Outcome::HelpShown: return "показана справка";
    }
    return "?";
}

InstallLog::InstallLog(LogFileWriter& writer, Clock clock, std::vector<std::string> places)
    : writer_(writer), clock_(std::move(clock)), places_(std::move(places)) {}

void InstallLog::Heading(const LogHeading& heading) {
    std::string text = "==== " + FormatDateTime(clock_()) + " Установка комплекса \"Ордалин\" ====\r\n";
    text += "Версия программы установки: " + heading.installer_version + "\r\n";
    text += "Windows: " + heading.windows_version + "\r\n";
    text += "Командная строка: " + heading.command_line + "\r\n";
    text += "Папка дистрибутива: " + heading.distribution_folder + "\r\n";
    text += "Папка установки: " + heading.target_folder + "\r\n";
    text += "Параметры: " + DescribeOptions(heading.options) + "\r\n";
    Write(text);
}

void InstallLog::Line(const std::string& text) { Line(text, clock_()); }

// Example: "a\r\nb" at 05:30:12 becomes "05:30:12 a", CR LF, nine blanks, "b", CR LF; the indent
// is as wide as the stamp, so the later lines stand under the text.
void InstallLog::Line(const std::string& text, const platform::LocalDateTime& when) {
    const std::string stamp = FormatTime(when) + " ";
    std::string line = stamp;
    // Every line break of the text (CR LF, lone CR or lone LF) becomes CR LF plus an indent.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break, not two: its LF is skipped.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += "\r\n" + std::string(stamp.size(), ' ');
        } else {
            line += c;
        }
    }
    Write(line + "\r\n");
}

void InstallLog::Outcome(program_run::Outcome outcome, int exit_code) {
    Line("Итог: " + DescribeOutcome(outcome) + ", код завершения " + std::to_string(exit_code));
}

// An index past the list's end means every place failed.
std::string InstallLog::place() const { return place_ < places_.size() ? places_[place_] : std::string(); }

void InstallLog::Write(const std::string& text) {
    // Kept before any write, so that when this place fails the next one receives this piece along
    // with the rest of the run.
    text_ += text;
    if (place_ >= places_.size()) return;
    if (writer_.Append(places_[place_], kUtf8ByteOrderMark, text)) return;
    // This place failed: the next one gets the whole run, so that no line of it is lost.
    while (++place_ < places_.size())
        if (writer_.Append(places_[place_], kUtf8ByteOrderMark, text_)) return;
}

}  // namespace holter::program_run
