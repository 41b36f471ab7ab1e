#pragma once
// The installation log: what a run did, for the IT staff who deploy the suite and answer the clinics'
// telephone calls. UTF-8 with CR LF, appended to the file of earlier runs, every line after the heading
// stamped with its time. The log is kept in memory as well: when its file cannot be written, the whole
// run's text goes to the next place (the user's temporary folder); when no place can be written, the
// installation goes on without it.
#include <functional>
#include <string>
#include <vector>

#include "main/program_run/command_line.h"
#include "main/program_run/exit_codes.h"
#include "main/program_run/log_file_writer.h"
#include "platform/process_environment.h"

namespace holter::program_run {

using Clock = std::function<platform::LocalDateTime()>;

// "2026-12-16 05:30:12"
std::string FormatDateTime(const platform::LocalDateTime& when);
// "05:30:12"
std::string FormatTime(const platform::LocalDateTime& when);

inline constexpr char kLogFileName[] = "install.log";

// Where the log goes, best first: the /LOG file, else the target folder's install.log when that folder
// exists; the temporary folder's install.log last. `target` is empty when no folder was accepted.
std::vector<std::string> LogPlaces(const InstallOptions& options, const std::string& target, bool target_exists,
                                   const std::string& temporary_folder);

struct LogHeading {
    std::string installer_version;
    std::string windows_version;
    std::string command_line;
    std::string distribution_folder;
    std::string target_folder;
    InstallOptions options;
};

// The options as the heading lists them.
std::string DescribeOptions(const InstallOptions& options);

class InstallLog {
public:
    InstallLog(LogFileWriter& writer, Clock clock, std::vector<std::string> places);

    // The run's heading, with the date and time.
    void Heading(const LogHeading& heading);
    // One line stamped with the current time; a line with line breaks is kept whole, its later lines
    // indented, so that a multi-line error report stays readable and belongs to its time.
    void Line(const std::string& text);
    // The same, stamped with the time the line got its text.
    void Line(const std::string& text, const platform::LocalDateTime& when);
    platform::LocalDateTime Now() const { return clock_(); }
    // The run's last line.
    void Outcome(Outcome outcome, int exit_code);

    // The file that holds the log so far, or empty when no place could be written.
    std::string place() const;

private:
    void Write(const std::string& text);

    LogFileWriter& writer_;
    Clock clock_;
    std::vector<std::string> places_;
    std::size_t place_ = 0;
    std::string text_;  // everything this run wrote
};

// The outcome as the log's last line names it.
std::string DescribeOutcome(Outcome outcome);

}  // namespace holter::program_run
