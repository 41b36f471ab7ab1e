// Starting programs: RunAndWait and StartProgram on the fixture programs, copied into folders with
// blanks and Cyrillic letters; exit codes, working folders, command lines, waiting or not, start failures.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/system_error.h"
#include "platform/win32/win32_file_operations.h"
#include "scratch_folder.h"
#include "test_support.h"

namespace {

using holter::test::exists;
using holter::test::read_bytes;
using holter::test::ScratchFolder;
using holter::test::write_bytes;
using holter::win32::narrow;
using holter::win32::widen;

// Sets an environment variable of this process (and so of the programs it starts) for one scope.
class EnvironmentValue {
public:
    EnvironmentValue(const wchar_t* name, const std::string& value) : name_(name) {
        SetEnvironmentVariableW(name, widen(value).c_str());
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;
    ~EnvironmentValue() { SetEnvironmentVariableW(name_, nullptr); }

private:
    const wchar_t* name_;
};

// Makes a folder current for one scope.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) {
        wchar_t previous[MAX_PATH * 2] = {};
        GetCurrentDirectoryW(MAX_PATH * 2, previous);
        previous_ = previous;
        SetCurrentDirectoryW(widen(folder).c_str());
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    ~CurrentFolder() { SetCurrentDirectoryW(previous_.c_str()); }

private:
    std::wstring previous_;
};

// Copies a fixture program into `folder` (created) under `name`; returns its path.
std::string place_fixture(const std::wstring& fixture, const std::string& folder, const std::string& name) {
    holter::test::make_folder(folder);
    const std::string path = folder + "\\" + name;
    const std::wstring from = holter::test::fixture_path(fixture).wstring();
    EXPECT_TRUE(CopyFileW(from.c_str(), widen(path).c_str(), FALSE)) << narrow(from);
    return path;
}

struct Trace {
    std::string working_folder;
    std::string command_line;
};

// The two lines exit_with_code.exe writes: its working folder and its command line.
Trace read_trace(const std::string& path) {
    const std::optional<std::string> text = read_bytes(path);
    if (!text) return {"<no trace>", "<no trace>"};
    const size_t first = text->find('\n');
    const size_t second = text->find('\n', first + 1);
    return {text->substr(0, first), text->substr(first + 1, second - first - 1)};
}

// ---- RunAndWait ----

TEST(RunAndWait, ReturnsTheProgramsOwnExitCode) {
    ScratchFolder scratch;
    const std::string program = place_fixture(L"exit_with_code.exe", scratch / "папка с пробелами", "код выхода.exe");
    for (const std::uint32_t code : {0u, 1u, 7u, 255u, 3000000000u}) {
        EXPECT_EQ(holter::win32::Win32FileOperations().RunAndWait(program, std::to_string(code), SW_HIDE), code);
    }
}

TEST(RunAndWait, StartsInTheProgramsFolderWithQuotedPathBlankAndParameters) {
    ScratchFolder scratch;
    const std::string folder = scratch / "Release v150620 выпуск";
    const std::string program = place_fixture(L"exit_with_code.exe", folder, "Установка пакета.exe");
    const std::string trace = scratch / "след запуска.txt";

    EXPECT_EQ(holter::win32::Win32FileOperations().RunAndWait(program, "5 \"" + trace + "\"", SW_HIDE), 5u);

    const Trace seen = read_trace(trace);
    EXPECT_EQ(seen.working_folder, folder);
    EXPECT_EQ(seen.command_line, "\"" + program + "\" 5 \"" + trace + "\"");
}

TEST(RunAndWait, EmptyParametersLeaveOneBlankAndItWaitsForTheEnd) {
    ScratchFolder scratch;
    const std::string program = place_fixture(L"exit_with_code.exe", scratch / "медленная программа", "ждёт.exe");
    const std::string trace = scratch / "след.txt";
    // The program waits before writing its trace and ending; the trace is there when RunAndWait returns.
    const EnvironmentValue trace_file(L"HOLTER_FIXTURE_TRACE", trace);
    const EnvironmentValue delay(L"HOLTER_FIXTURE_DELAY_MS", "700");
    const EnvironmentValue code(L"HOLTER_FIXTURE_EXIT_CODE", "9");

    EXPECT_EQ(holter::win32::Win32FileOperations().RunAndWait(program, "", SW_HIDE), 9u);

    EXPECT_EQ(read_trace(trace).command_line, "\"" + program + "\" ");
}

TEST(RunAndWait, RunsCommandScriptInItsFolderWithItsExitCode) {
    ScratchFolder scratch;
    const std::string folder = scratch / "backup\\v311220 выпуск";
    std::filesystem::create_directories(widen(folder));
    // The script finds the marker by a relative name only when its own folder is the working folder.
    write_bytes(folder + "\\marker.txt", "here");
    write_bytes(folder + "\\Install.cmd",
                "@echo off\r\necho ran> \"%~dp0ran.txt\"\r\nif exist marker.txt exit /b 7\r\nexit /b 8\r\n");

    EXPECT_EQ(holter::win32::Win32FileOperations().RunAndWait(folder + "\\Install.cmd", "", SW_HIDE), 7u);
    EXPECT_TRUE(exists(folder + "\\ran.txt"));
}

TEST(RunAndWait, MissingProgramRaisesTheStartFailureNamingItAndTheSystemsCode) {
    ScratchFolder scratch;
    const std::string program = scratch / "нет программы\\Install.cmd";
    try {
        (void)holter::win32::Win32FileOperations().RunAndWait(program, "", SW_HIDE);
        ADD_FAILURE() << "no error raised";
    } catch (const holter::platform::SystemError& error) {
        // A missing folder: the system's "path not found" (3) or "file not found" (2), by its own text.
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("не смог создать процесс: " + program + ": ", 0), 0u) << message;
        EXPECT_TRUE(error.code() == ERROR_PATH_NOT_FOUND || error.code() == ERROR_FILE_NOT_FOUND) << error.code();
        const std::string code = " (код " + std::to_string(error.code()) + ")";
        EXPECT_EQ(message.substr(message.size() - code.size()), code);
    }
}

TEST(RunAndWait, CommandLineLongerThanFiveHundredCharactersIsPassedWhole) {
    ScratchFolder scratch;
    const std::string program = place_fixture(L"exit_with_code.exe", scratch / "длинная строка", "программа.exe");
    const std::string trace = scratch / "след.txt";
    const std::string parameters = "4 \"" + trace + "\" " + std::string(700, 'x');

    EXPECT_EQ(holter::win32::Win32FileOperations().RunAndWait(program, parameters, SW_HIDE), 4u);
    EXPECT_EQ(read_trace(trace).command_line, "\"" + program + "\" " + parameters);
}

// ---- StartProgram ----

TEST(StartProgram, WaitsAndReturnsTheWholeExitCode) {
    ScratchFolder scratch;
    const std::string program =
        place_fixture(L"exit_with_code.exe", scratch / "FTDIDriverInstall папка", "FTDIDriverInstall.exe");
    // Every bit set is an exit code like any other, never "could not start".
    for (const auto& [code, expected] :
         {std::pair{"0", 0u}, std::pair{"6", 6u}, std::pair{"4294967294", 0xFFFFFFFEu}, std::pair{"4294967295", 0xFFFFFFFFu}}) {
        const EnvironmentValue exit_code(L"HOLTER_FIXTURE_EXIT_CODE", code);
        const holter::platform::ProgramRun run = holter::win32::Win32FileOperations().StartProgram(program, SW_HIDE, true);
        EXPECT_TRUE(run.started) << code;
        EXPECT_EQ(run.exit_code, expected) << code;
    }
}

TEST(StartProgram, StartsInTheCurrentFolderWithTheQuotedPathAlone) {
    ScratchFolder scratch;
    const std::string program = place_fixture(L"exit_with_code.exe", scratch / "драйвер установка", "установщик.exe");
    const std::string current = scratch / "текущая папка";
    holter::test::make_folder(current);
    const std::string trace = scratch / "след.txt";
    const EnvironmentValue trace_file(L"HOLTER_FIXTURE_TRACE", trace);
    {
        const CurrentFolder in(current);
        EXPECT_EQ(holter::win32::Win32FileOperations().StartProgram(program, SW_HIDE, true).exit_code, 0u);
    }
    const Trace seen = read_trace(trace);
    EXPECT_EQ(seen.working_folder, current);
    EXPECT_EQ(seen.command_line, "\"" + program + "\"");
}

TEST(StartProgram, WithoutWaitingReturnsZeroWhileTheProgramRunsOn) {
    ScratchFolder scratch;
    const std::string program = place_fixture(L"wait_for_gate.exe", scratch / "ждущая программа", "ждёт ворот.exe");
    const std::string gate = scratch / "ворота";
    const EnvironmentValue gate_name(L"HOLTER_FIXTURE_GATE", gate);

    // The program cannot end before the gate exists, so a waiting start would never come back here.
    const holter::platform::ProgramRun run = holter::win32::Win32FileOperations().StartProgram(program, SW_HIDE, false);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_FALSE(exists(gate + ".done"));

    write_bytes(gate, "open");
    for (int slice = 0; slice < 600 && !exists(gate + ".done"); ++slice) Sleep(100);
    EXPECT_TRUE(exists(gate + ".done")) << "the program did not run on after StartProgram returned";
    for (int slice = 0; slice < 100 && !DeleteFileW(widen(program).c_str()); ++slice) Sleep(100);
}

TEST(StartProgram, MissingProgramIsNotStartedWithTheSystemsReason) {
    ScratchFolder scratch;
    const std::string program = scratch / "нет\\программы.exe";
    for (const bool wait : {true, false}) {
        const holter::platform::ProgramRun run = holter::win32::Win32FileOperations().StartProgram(program, SW_HIDE, wait);
        EXPECT_FALSE(run.started);
        EXPECT_EQ(run.failure.rfind("не смог создать процесс: " + program + ": ", 0), 0u) << run.failure;
        EXPECT_NE(run.failure.find(" (код "), std::string::npos) << run.failure;
    }
}

// The waits call the keep-alive between their slices while the program runs: here the keep-alive itself
// opens the gate that lets the program end, so a wait that never called it would see the program give up
// after two minutes with exit code 4.
TEST(KeepAlive, IsCalledWhileTheProgramRunsByBothWaits) {
    ScratchFolder scratch;
    const std::string program = place_fixture(L"wait_for_gate.exe", scratch / "ждущая программа", "ждёт ворот.exe");
    struct Case {
        const char* routine;
        std::int64_t exit_code;
    } cases[] = {{"RunAndWait", 3}, {"StartProgram", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        const std::string gate = scratch / (std::string("ворота ") + c.routine);
        const EnvironmentValue gate_name(L"HOLTER_FIXTURE_GATE", gate);
        int calls = 0;
        bool ran_on_open = false;
        const auto keep_alive = [&] {
            ++calls;
            if (calls == 2) {
                ran_on_open = !exists(gate + ".done");  // still running when the window was kept alive
                write_bytes(gate, "open");
            }
        };
        holter::win32::Win32FileOperations operations;
        const std::int64_t code = std::string(c.routine) == "RunAndWait"
                                      ? std::int64_t{operations.RunAndWait(program, "\"" + gate + "\"", SW_HIDE, keep_alive)}
                                      : std::int64_t{operations.StartProgram(program, SW_HIDE, true, keep_alive).exit_code};
        EXPECT_EQ(code, c.exit_code);
        EXPECT_GE(calls, 2);
        EXPECT_TRUE(ran_on_open);
        EXPECT_TRUE(exists(gate + ".done"));
    }
}

}  // namespace
