// Benchmark: Install.exe against a standard installer doing the same work, side by side in one Wine session.
//   peer_benchmark.exe <sample distribution> <NSIS installer> [work folder] [rounds, default 6] [MiB, default 1024]
// The peer is the NSIS installer of tools/benchmarks/peer/ordalin-nsis.nsi (tools/benchmarks/peer-benchmark.sh
// builds it and runs this program). Both installers run from two copies of the sample distribution laid out in
// a subfolder of the work folder (default: the temporary folder): one whose database NV3.FDB has the given size,
// one with the sample's tiny database. Every round measures both installers in turn, the one that starts
// alternating from round to round; a first round warms the page cache and the prefix (fonts, shortcut, the
// programs-list entry) and is not counted. Each round:
//   - start to a visible titled window: from CreateProcess until a top-level window of the process is
//     visible and has a title (polled every 2 ms); the program is then ended;
//   - a silent installation from the tiny distribution (Install.exe /VERYSILENT, NSIS /S), from start to exit;
//   - a silent installation from the large distribution, from start to exit, between two CopyFileW copies of the
//     same database; the database copy is timed from outside, from the moment its file (or the new file that
//     Install.exe writes beside it) appears in the installation's DTAfb folder until NV3.FDB is there whole
//     (polled every 5 ms), and given as a ratio to the mean of those two CopyFileW times (the time of one copy
//     depends on what the page cache's write-back is doing, so the copies on either side share that);
//   - a windowed installation from the large distribution, driven through its pages as a user clicks: the
//     longest time the window took to answer a WM_NULL sent every 50 ms from the moment it showed until its
//     last page, the process's peak working set read on that last page, and its database copy watched as in
//     the silent run (as a ratio to the same CopyFileW times).
// Printed: every measurement as it is taken, then min / median / max of each row for both and the ratio of
// the medians (Install.exe ÷ NSIS). Run it in a Wine session of its own: the installations add fonts,
// shortcuts and a programs-list entry to the prefix.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "benchmark_files.h"
#include "main/wizard/wizard_control_ids.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "responsiveness_probe.h"
#include "support/folder_tree.h"
#include "support/window_driver.h"

namespace fs = std::filesystem;
namespace ids = holter::main::ids;
using holter::benchmarks::ResponsivenessProbe;
using holter::benchmarks::seconds_now;
using holter::benchmarks::write_large_file;
using holter::win32::narrow;
using namespace holter::e2e;

namespace {

enum Who { kOurs = 0, kPeer = 1 };
constexpr std::array<const char*, 2> kInstallerNames{"Install.exe", "NSIS"};
constexpr const wchar_t* kPeerProgram = L"Setup-NSIS.exe";
// NSIS's dialog controls: the outer dialog's "next" button, and the folder page's edit field.
constexpr int kNsisNext = 1;
constexpr int kNsisFolderEdit = 1019;
constexpr int kRunLimitMs = 3600 * 1000;

// A program started with a command line; ended by force if it still runs when this goes away.
class Child {
public:
    Child(const fs::path& program, const std::wstring& arguments, const fs::path& folder) {
        std::wstring command = L"\"" + program.wstring() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION info{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.wstring().c_str(),
                           &startup, &info)) {
            process_.reset(info.hProcess);
            CloseHandle(info.hThread);
            id_ = info.dwProcessId;
        }
    }
    ~Child() { end(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return static_cast<bool>(process_); }
    DWORD id() const { return id_; }
    bool wait(DWORD ms) const { return process_ && WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0; }
    DWORD exit_code() const {
        DWORD code = 0xFFFFFFFF;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }
    // The peak working set so far, in MiB (0 when the system cannot tell, as after the process ended).
    double peak_working_set_mib() const {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (!GetProcessMemoryInfo(process_.get(), &counters, sizeof counters)) return 0;
        return static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20);
    }
    void end() {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 99);
            WaitForSingleObject(process_.get(), 10000);
        }
    }

private:
    holter::win32::KernelHandle process_;
    DWORD id_ = 0;
};

struct TitledSearch {
    DWORD process;
    HWND found;
};

// EnumWindows callback: the first visible top-level window of the process that has a title. The title is
// read without a message (InternalGetWindowText), so a program still starting up never holds the search.
BOOL CALLBACK find_titled_window(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TitledSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[8] = {};
    if (owner != search->process || !IsWindowVisible(window) || InternalGetWindowText(window, title, 8) <= 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND visible_titled_window(DWORD process) {
    TitledSearch search{process, nullptr};
    EnumWindows(find_titled_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls every `step_ms` until the condition holds or the limit passes (wait_until's 50 ms step is too coarse
// for the start-up time).
bool poll_until(const std::function<bool()>& condition, int step_ms, int limit_ms) {
    const double end = seconds_now() + limit_ms / 1000.0;
    while (seconds_now() < end) {
        if (condition()) return true;
        Sleep(step_ms);
    }
    return condition();
}

// Times a copy from outside: from the first file named NV3.FDB* in the folder (Install.exe writes a new
// file beside the target first) until NV3.FDB itself is there with the expected size and closed by its
// writer (it opens without sharing). The close counts: a copy is not done before its file is closed, and a
// file system may do work there (ext4 starts writing a file back at its close when the file was cut to
// nothing since it was opened, as a create-always open may do).
class CopyWatch {
public:
    CopyWatch(const fs::path& folder, unsigned long long size)
        : thread_([this, folder, size] {
              const std::wstring pattern = (folder / L"NV3.FDB*").wstring(), whole = (folder / L"NV3.FDB").wstring();
              while (!stop_) {
                  const double now = seconds_now();
                  if (start_ == 0) {
                      WIN32_FIND_DATAW found{};
                      const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
                      if (search != INVALID_HANDLE_VALUE) {
                          FindClose(search);
                          start_ = now;
                      }
                  }
                  WIN32_FILE_ATTRIBUTE_DATA data{};
                  if (start_ != 0 && GetFileAttributesExW(whole.c_str(), GetFileExInfoStandard, &data) &&
                      ((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) == size) {
                      const HANDLE alone = CreateFileW(whole.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                      if (alone != INVALID_HANDLE_VALUE) {
                          end_ = seconds_now();
                          CloseHandle(alone);
                          return;
                      }
                  }
                  Sleep(5);
              }
          }) {}
    ~CopyWatch() { seconds(); }
    // Stops watching; the copy's time in seconds, or 0 when it was not seen whole.
    double seconds() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return end_ > start_ ? end_ - start_ : 0;
    }
    // When the copy was first seen (seconds_now()), or 0.
    double start() const { return start_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<double> start_{0}, end_{0};
    std::thread thread_;
};

struct Layout {
    fs::path work, large, tiny, target, plain;
    unsigned long long database_size = 0;
};

fs::path program_in(const fs::path& distribution, Who who) {
    return distribution / (who == kOurs ? L"Install.exe" : kPeerProgram);
}

// Seconds from the start of the program until it shows a visible titled window; the program is then ended.
double start_to_window(const Layout& layout, Who who) {
    const double start = seconds_now();
    Child child(program_in(layout.tiny, who), L"", layout.work);
    if (!child.started()) return -1;
    HWND window = nullptr;
    if (!poll_until([&] { return (window = visible_titled_window(child.id())) != nullptr; }, 2, 60000)) return -1;
    const double seconds = seconds_now() - start;
    child.end();
    return seconds;
}

// A silent installation from the distribution into the layout's target; its whole time in seconds (-1 when it
// failed), and with `copy_seconds` the time of its database copy watched from outside.
double silent_installation(const Layout& layout, const fs::path& distribution, Who who,
                           double* copy_seconds = nullptr, double* copy_from = nullptr) {
    remove_tree(layout.target);
    const std::wstring arguments = who == kOurs ? L"/VERYSILENT \"/DIR=" + layout.target.wstring() + L"\""
                                                : L"/S /D=" + layout.target.wstring();
    std::unique_ptr<CopyWatch> watch;
    if (copy_seconds) watch = std::make_unique<CopyWatch>(layout.target / L"DTAfb", layout.database_size);
    const double start = seconds_now();
    Child child(program_in(distribution, who), arguments, layout.work);
    const bool ended = child.wait(kRunLimitMs);
    const double seconds = seconds_now() - start;
    if (copy_seconds) *copy_seconds = watch->seconds();
    if (copy_from) *copy_from = watch->start() - start;
    const DWORD code = ended ? child.exit_code() : 0xFFFFFFFF;
    remove_tree(layout.target);
    if (!ended || (code != 0 && code != 3010)) {
        std::printf("    %s: the silent installation %s (exit code %lu)\n", kInstallerNames[who],
                    ended ? "failed" : "did not end", code);
        return -1;
    }
    return seconds;
}

// Seconds of a CopyFileW of the large database into a folder of its own (the copy is removed at once).
double plain_copy(const Layout& layout) {
    const fs::path copy = layout.plain / L"NV3.FDB";
    const double start = seconds_now();
    const bool ok = CopyFileW((layout.large / L"DTAfb\\NV3.FDB").c_str(), copy.c_str(), FALSE) != FALSE;
    const double seconds = seconds_now() - start;
    DeleteFileW(copy.c_str());
    return ok ? seconds : -1;
}

struct WindowedRun {
    double longest_wait = -1;  // s
    double peak_mib = -1;
    double copy_seconds = -1;  // the database copy, watched from outside
};

// Install.exe through its wizard, as the end-to-end drivers walk it: welcome, folder, the driver warning,
// components, then the progress page until the last page (or a closing question) comes.
WindowedRun windowed_ours(const Layout& layout) {
    WindowedRun run;
    remove_tree(layout.target);
    holter::e2e::Installer installer(program_in(layout.large, kOurs), layout.work);
    HWND main = nullptr;
    if (!wait_until([&] { return (main = installer.main_window()) != nullptr; }, 60000)) return run;
    ResponsivenessProbe probe(main);
    if (!walk_to_components(installer, main, layout.target.wstring())) {
        std::printf("    Install.exe did not reach its components page\n");
        return run;
    }
    CopyWatch watch(layout.target / L"DTAfb", layout.database_size);
    click(find_child(main, ids::BtnInsatall));
    const bool finished =
        wait_until([&] { return installer.message_box() != nullptr || shown_page(main) >= 4; }, kRunLimitMs);
    const double longest = probe.finish();
    run.copy_seconds = watch.seconds();
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const holter::win32::KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, installer.id()));
    if (finished && process.get() && GetProcessMemoryInfo(process.get(), &counters, sizeof counters)) {
        run.peak_mib = static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20);
        run.longest_wait = longest;
    }
    if (HWND box = installer.message_box()) {
        click(GetDlgItem(box, IDNO));
        Sleep(500);
    }
    if (shown_page(main) >= 4) click(find_child(main, shown_page(main) == 5 ? ids::BtnExitOnChangefont : ids::BtnExit));
    wait_until([&] { return installer.ended(); }, 30000);
    remove_tree(layout.target);
    return run;
}

// The NSIS installer through its pages: welcome, folder (the target typed in), progress, finish.
WindowedRun windowed_peer(const Layout& layout) {
    WindowedRun run;
    remove_tree(layout.target);
    Child child(program_in(layout.large, kPeer), L"", layout.work);
    HWND main = nullptr;
    if (!wait_until([&] { return (main = visible_titled_window(child.id())) != nullptr; }, 60000)) return run;
    ResponsivenessProbe probe(main);
    const auto next_button = [&] { return find_child(main, kNsisNext); };
    const auto button_text = [&] { return text_of(next_button()); };
    HWND edit = nullptr;
    const bool ready = wait_until([&] { return next_button() && IsWindowEnabled(next_button()); }, 60000);
    if (ready) click(next_button());
    if (!ready || !wait_until([&] { return (edit = find_child(main, kNsisFolderEdit)) && IsWindowVisible(edit); })) {
        std::printf("    NSIS did not reach its folder page\n");
        return run;
    }
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(layout.target.wstring().c_str()));
    CopyWatch watch(layout.target / L"DTAfb", layout.database_size);
    click(next_button());
    const bool finished = wait_until([&] { return button_text() == L"&Готово"; }, kRunLimitMs);
    const double longest = probe.finish();
    run.copy_seconds = watch.seconds();
    if (finished) {
        run.peak_mib = child.peak_working_set_mib();
        run.longest_wait = longest;
    }
    click(next_button());
    child.wait(30000);
    remove_tree(layout.target);
    return run;
}

struct Row {
    std::string name, unit;
    int decimals;
    std::array<std::vector<double>, 2> values;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string spread(const std::vector<double>& v, int decimals) {
    if (v.empty()) return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%.*f / %.*f / %.*f", decimals, *std::min_element(v.begin(), v.end()), decimals,
                  median(v), decimals, *std::max_element(v.begin(), v.end()));
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: peer_benchmark <sample distribution> <NSIS installer> [work folder] [rounds] [MiB]\n");
        return 2;
    }
    holter::win32::ComApartment com;
    std::wstring folder;
    if (argc > 3) {
        folder = argv[3];
    } else {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = temp;
    }
    const int rounds = argc > 4 ? std::max(1, _wtoi(argv[4])) : 6;
    const unsigned long long mib = argc > 5 ? std::wcstoull(argv[5], nullptr, 10) : 1024;

    Layout layout;
    layout.work = fs::path(folder) / (L"сравнение установщиков " + std::to_wstring(GetCurrentProcessId()));
    layout.large = layout.work / L"Дистрибутив большой";
    layout.tiny = layout.work / L"Дистрибутив малый";
    layout.target = layout.work / L"Установка";
    layout.plain = layout.work / L"CopyFileW";
    layout.database_size = mib << 20;
    remove_tree(layout.work);
    fs::create_directories(layout.plain);
    std::printf("Laying out the distributions (a %llu MiB database)...\n", mib);
    std::fflush(stdout);
    if (!copy_tree(argv[1], layout.large) || !copy_tree(argv[1], layout.tiny) ||
        !CopyFileW(argv[2], (layout.large / kPeerProgram).c_str(), FALSE) ||
        !CopyFileW(argv[2], (layout.tiny / kPeerProgram).c_str(), FALSE) ||
        !write_large_file(layout.large / L"DTAfb\\NV3.FDB", layout.database_size, true)) {
        std::fprintf(stderr, "Cannot lay out the distributions in %s\n", narrow(layout.work.wstring()).c_str());
        remove_tree(layout.work);
        return 1;
    }

    // The rows, in the order of the README's table.
    enum RowId { kStart, kCopySilent, kCopyWindowed, kSilentLarge, kSilentTiny, kLongestWait, kPeakMemory };
    const auto named = [&](const char* format) {
        char name[96];
        std::snprintf(name, sizeof name, format, mib);
        return std::string(name);
    };
    std::vector<Row> rows{{"Start to a visible titled window", "ms", 0, {}},
                          {named("Database copy (%llu MiB) / CopyFileW, silent run"), "ratio", 2, {}},
                          {named("Database copy (%llu MiB) / CopyFileW, windowed run"), "ratio", 2, {}},
                          {named("Silent installation, %llu MiB database"), "s", 2, {}},
                          {"Silent installation, tiny database", "s", 2, {}},
                          {"Longest WM_NULL wait, windowed run", "s", 3, {}},
                          {"Peak working set, windowed run", "MiB", 1, {}}};
    bool failed = false;
    const auto keep = [&](std::size_t row, Who who, double value, bool counted) {
        if (value < 0) failed = true;
        if (counted && value >= 0) rows[row].values[who].push_back(value);
    };

    for (int round = 0; round <= rounds; ++round) {
        const bool counted = round > 0;
        const std::array<Who, 2> order =
            round % 2 ? std::array<Who, 2>{kOurs, kPeer} : std::array<Who, 2>{kPeer, kOurs};
        std::printf("Round %d%s\n", round, counted ? "" : " (warming up, not counted)");
        std::fflush(stdout);
        for (Who who : order) {
            const double seconds = start_to_window(layout, who);
            std::printf("  %-12s start to window %.0f ms\n", kInstallerNames[who], seconds * 1000);
            keep(kStart, who, seconds < 0 ? -1 : seconds * 1000, counted);
        }
        for (Who who : order) {
            const double seconds = silent_installation(layout, layout.tiny, who);
            std::printf("  %-12s silent, tiny database %.2f s\n", kInstallerNames[who], seconds);
            keep(kSilentTiny, who, seconds, counted);
        }
        std::array<double, 2> references{-1, -1};  // each installer's CopyFileW time of this round
        for (Who who : order) {
            const double before = plain_copy(layout);
            double copy = 0, copy_from = 0;
            const double seconds = silent_installation(layout, layout.large, who, &copy, &copy_from);
            const double after = plain_copy(layout);
            const double reference = before > 0 && after > 0 ? (before + after) / 2 : -1;
            references[who] = reference;
            std::printf("  %-12s silent, large database %.2f s; its database copy %.2f s from %.2f s, CopyFileW %.2f "
                        "and %.2f s (ratio %.2f)\n",
                        kInstallerNames[who], seconds, copy, copy_from, before, after,
                        reference > 0 ? copy / reference : 0.0);
            keep(kSilentLarge, who, seconds, counted);
            keep(kCopySilent, who, reference > 0 && copy > 0 ? copy / reference : -1, counted);
        }
        for (Who who : order) {
            const WindowedRun run = who == kOurs ? windowed_ours(layout) : windowed_peer(layout);
            const double ratio = references[who] > 0 && run.copy_seconds > 0 ? run.copy_seconds / references[who] : -1;
            std::printf("  %-12s windowed: longest WM_NULL wait %.3f s, peak working set %.1f MiB, database copy %.2f s "
                        "(ratio %.2f)\n",
                        kInstallerNames[who], run.longest_wait, run.peak_mib, run.copy_seconds, ratio);
            keep(kLongestWait, who, run.longest_wait, counted);
            keep(kPeakMemory, who, run.peak_mib, counted);
            keep(kCopyWindowed, who, ratio, counted);
        }
        std::fflush(stdout);
    }
    remove_tree(layout.work);

    std::printf("\n%d rounds, min / median / max; ratio of the medians Install.exe / NSIS\n", rounds);
    std::printf("%-50s %-6s %-26s %-26s %s\n", "measure", "unit", "Install.exe", "NSIS", "ratio");
    for (const Row& row : rows) {
        const auto& ours = row.values[kOurs];
        const auto& peer = row.values[kPeer];
        const double ratio = !ours.empty() && !peer.empty() && median(peer) > 0 ? median(ours) / median(peer) : 0;
        std::printf("%-50s %-6s %-26s %-26s %.2f\n", row.name.c_str(), row.unit.c_str(),
                    spread(ours, row.decimals).c_str(), spread(peer, row.decimals).c_str(), ratio);
    }
    if (failed) std::printf("Some runs failed (see above); they are left out of the table.\n");
    return failed ? 1 : 0;
}
