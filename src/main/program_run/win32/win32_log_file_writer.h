#pragma once
// The installation log file on Win32: each append opens the file for appending (creating it when
// missing), writes and closes it, so that every line is on disk even if the installer is ended by force.
#include "main/program_run/log_file_writer.h"

namespace holter::win32 {

class Win32LogFileWriter final : public program_run::LogFileWriter {
public:
    bool Append(const std::string& path, std::string_view start_of_file, std::string_view bytes) override;
};

}  // namespace holter::win32
