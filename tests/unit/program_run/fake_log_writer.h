#pragma once
// A stand-in for the log file port: files as byte strings, and places that cannot be written.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "main/program_run/log_file_writer.h"

namespace holter::test {

class FakeLogWriter : public program_run::LogFileWriter {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> unwritable;
    int calls = 0;

    bool Append(const std::string& path, std::string_view start_of_file, std::string_view bytes) override {
        ++calls;
        if (unwritable.count(path)) return false;
        std::string& file = files[path];
        if (file.empty()) file += start_of_file;
        file += bytes;
        return true;
    }
};

}  // namespace holter::test
