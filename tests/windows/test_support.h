#pragma once
// Helpers shared by the Windows-side tests.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main/installation/progress_log.h"
#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"

namespace holter::test {

// A fixture program built by tools/fixtures (next to the test binary's build tree).
inline std::filesystem::path fixture_path(const std::wstring& name) {
    return std::filesystem::weakly_canonical(std::filesystem::path(win32::program_folder()) / L"..\\..\\fixtures" /
                                             name);
}

// Starts `program` with `working_folder` as its current folder, waits up to 30 s and returns its exit
// code (0xFFFFFFFF when it could not be started).
inline DWORD run_program_in(const std::filesystem::path& program, const std::wstring& working_folder) {
    std::wstring command = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, working_folder.c_str(),
                        &startup, &process))
        return 0xFFFFFFFF;
    win32::KernelHandle process_handle(process.hProcess), thread_handle(process.hThread);
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

// The system folder: a current folder that is surely not the program's own.
inline std::wstring system_folder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

// A progress log that keeps its lines, for routines that report to the installation's log.
class RecordingLog : public installation::ProgressLog {
public:
    std::vector<std::string> lines;
    int Append(const std::string& line) override {
        lines.push_back(line);
        return static_cast<int>(lines.size()) - 1;
    }
    void Replace(int index, const std::string& line) override { lines.at(static_cast<size_t>(index)) = line; }
    std::string Line(int index) const override { return lines.at(static_cast<size_t>(index)); }
};

}  // namespace holter::test
