// Benchmark: how long Install.exe takes from its start to a visible, titled window of its own, over several
// rounds; prints each round and the minimum, median and maximum.
//   startup_benchmark.exe [/rounds=N] <Install.exe> [<another program>...]
// Each round starts the program in its own folder, polls the process's top-level windows every millisecond
// until one is visible, has a caption and a size (the application window that carries the task bar button
// has none), then ends the program and waits for it to go. Start it from the sample distribution
// (tools/make-sample-distribution.sh), whose settings the program reads at start-up. Several programs (two
// builds of the installer, say) take turns in every round, so that a busy machine treats them alike; 10
// rounds by default.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmark_files.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace {

using holter::benchmarks::seconds_now;

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK find_shown_window(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window) || GetWindowTextLengthW(window) == 0) return TRUE;
    RECT place{};
    if (!GetWindowRect(window, &place) || place.right - place.left <= 0 || place.bottom - place.top <= 0) return TRUE;
    search->found = window;
    return FALSE;
}

// Seconds from the start to the window, or a negative value when none came within 30 s.
double one_round(const std::filesystem::path& program) {
    std::wstring command = L"\"" + program.wstring() + L"\"";
    const std::wstring folder = program.parent_path().wstring();
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    const double start = seconds_now();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &started))
        return -1;
    const holter::win32::KernelHandle process(started.hProcess), thread(started.hThread);
    double shown = -1;
    while (seconds_now() - start < 30) {
        Search search{started.dwProcessId, nullptr};
        EnumWindows(find_shown_window, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            shown = seconds_now() - start;
            break;
        }
        if (WaitForSingleObject(process.get(), 1) == WAIT_OBJECT_0) break;
    }
    TerminateProcess(process.get(), 0);
    WaitForSingleObject(process.get(), 10000);
    return shown;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int rounds = 10;
    std::vector<std::filesystem::path> programs;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument.rfind(L"/rounds=", 0) == 0)
            rounds = std::max(1, _wtoi(argument.c_str() + 8));
        else
            programs.push_back(std::filesystem::absolute(argument));
    }
    if (programs.empty()) {
        std::fprintf(stderr, "usage: startup_benchmark [/rounds=N] <Install.exe> [<another program>...]\n");
        return 2;
    }
    // One start of each before the rounds: the first start of a program after it was written pays for
    // reading it.
    for (const auto& program : programs) one_round(program);
    std::vector<std::vector<double>> times(programs.size());
    for (int round = 1; round <= rounds; ++round) {
        std::printf("Round %d:", round);
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const double seconds = one_round(programs[p]);
            if (seconds < 0) {
                std::printf("\n%s: no visible titled window within 30 s\n",
                            holter::win32::narrow(programs[p].wstring()).c_str());
                return 1;
            }
            std::printf(" %.0f ms", seconds * 1000);
            times[p].push_back(seconds);
            Sleep(200);
        }
        std::printf("\n");
    }
    std::printf("Start to a visible titled window over %d rounds (min / median / max):\n", rounds);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double>& t = times[p];
        std::sort(t.begin(), t.end());
        const std::size_t n = t.size();
        const double median = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
        std::printf("  %.0f / %.0f / %.0f ms  %s\n", t.front() * 1000, median * 1000, t.back() * 1000,
                    holter::win32::narrow(programs[p].wstring()).c_str());
    }
    return 0;
}
