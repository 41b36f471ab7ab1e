#pragma once
// Port: appending to the installation log file. The Windows adapter lives in win32/; tests use a fake.
#include <string>
#include <string_view>

namespace holter::program_run {

class LogFileWriter {
public:
    virtual ~LogFileWriter() = default;
    // Appends `bytes` at the end of the file at `path`, creating the file when it is missing; a file that
    // is created (or found empty) first gets `start_of_file`. False when any of it fails: a log that
    // cannot be written never raises, since it must never stop an installation.
    virtual bool Append(const std::string& path, std::string_view start_of_file, std::string_view bytes) = 0;
};

}  // namespace holter::program_run
