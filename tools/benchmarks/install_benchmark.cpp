// Benchmark: one whole installation with the real Install.exe from a distribution whose database file is
// large (1 GiB by default), driven through its windows, and in the same run a CopyFileW of the same
// bytes before and after it. Prints the installation's time, the time its database line took, the
// CopyFileW times and the ratios to their mean, and the longest time the wizard window went without taking a message during the run (measured
// from outside: a WM_NULL sent every 50 ms, each send timed).
//   install_benchmark.exe <sample distribution> [work folder] [database size in MiB, default 1024]
// The sample distribution comes from tools/make-sample-distribution.sh; it is copied into a subfolder of
// the work folder (default: the temporary folder) with the large database, and everything is removed at
// the end. Run it in a Wine session of its own: the installation installs fonts and a desktop shortcut.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "main/wizard/wizard_control_ids.h"
#include "benchmark_files.h"
#include "responsiveness_probe.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "support/folder_tree.h"
#include "support/window_driver.h"

namespace fs = std::filesystem;
namespace ids = holter::main::ids;
using namespace holter::e2e;

namespace {

using holter::benchmarks::ResponsivenessProbe;
using holter::benchmarks::seconds_now;
using holter::benchmarks::write_large_file;

bool starts_with(const std::wstring& text, const std::wstring& prefix) { return text.rfind(prefix, 0) == 0; }
bool ends_with(const std::wstring& text, const std::wstring& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: install_benchmark <sample distribution> [work folder] [MiB]\n");
        return 2;
    }
    holter::win32::ComApartment com;
    std::wstring folder;
    if (argc > 2) {
        folder = argv[2];
    } else {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = temp;
    }
    const unsigned long long mib = argc > 3 ? std::wcstoull(argv[3], nullptr, 10) : 1024;
    const fs::path work = fs::path(folder) / (L"замер установки " + std::to_wstring(GetCurrentProcessId()));
    const fs::path distribution = work / L"Дистрибутив", target = work / L"Установка", plain = work / L"CopyFileW";
    const fs::path database = distribution / L"DTAfb\\NV3.FDB";
    remove_tree(work);  // left by an earlier run whose process had the same id
    fs::create_directories(plain);
    if (!copy_tree(argv[1], distribution) || !write_large_file(database, mib << 20, true)) {
        std::fprintf(stderr, "Cannot lay out the distribution in %s\n", holter::win32::narrow(work.wstring()).c_str());
        return 1;
    }

    // The system's copy runs once before and once after the installation: on a shared machine whichever
    // copy comes first after the source was written pays more for the page cache's write-back, so the
    // installation is compared with the mean of the two.
    bool copied = true;
    const auto plain_copy = [&] {
        const double start = seconds_now();
        copied = CopyFileW(database.c_str(), (plain / L"NV3.FDB").c_str(), FALSE) && copied;
        const double seconds = seconds_now() - start;
        DeleteFileW((plain / L"NV3.FDB").c_str());
        return seconds;
    };
    const double copy_before = plain_copy();
    double install_seconds = 0, database_seconds = 0, longest_unresponsive = 0, longest_after = 0;
    std::wstring longest_where;
    bool installed = false;
    {
        Installer installer(distribution / L"Install.exe", work);
        HWND main = nullptr;
        wait_until([&] { return (main = installer.main_window()) != nullptr; });
        if (!main || !walk_to_components(installer, main, target.wstring())) {
            std::fprintf(stderr, "The installer did not reach its components page\n");
            return 1;
        }
        ResponsivenessProbe probe(main);
        double database_start = 0, database_end = 0;
        const double start = seconds_now();
        click(find_child(main, ids::BtnInsatall));
        HWND list = find_child(main, ids::LogList);
        // Only new lines and then the database line are read: each read waits for the installer to pump.
        int read = 0, database_line = -1;
        std::vector<std::pair<double, int>> line_counts;  // when the log was seen to grow, and to how many lines
        installed = wait_until(
            [&] {
                if (database_line < 0) {
                    for (const int count = list_box_count(list); read < count && database_line < 0; ++read)
                        if (starts_with(list_box_line(list, read), L"Копирование файла NV3.FDB....")) {
                            database_line = read;
                            database_start = seconds_now();
                        }
                } else if (database_end == 0 && ends_with(list_box_line(list, database_line), L"Завершено")) {
                    database_end = seconds_now();
                }
                const int count = list_box_count(list);
                if (line_counts.empty() || line_counts.back().second != count)
                    line_counts.emplace_back(seconds_now(), count);
                return installer.message_box() != nullptr || shown_page(main) == 5;
            },
            3600 * 1000);
        install_seconds = seconds_now() - start;
        database_seconds = database_end - database_start;
        longest_unresponsive = probe.finish();
        // Where the run was when the longest wait began: the last log line seen before it.
        int lines_before = 0;
        for (const auto& [when, count] : line_counts)
            if (when <= probe.longest_start()) lines_before = count;
        longest_where = lines_before > 0 ? list_box_line(list, lines_before - 1) : L"(empty log)";
        longest_after = probe.longest_start() - start;
        if (HWND box = installer.message_box()) {
            std::printf("Message at the end: %s\n", holter::win32::narrow(text_of(GetDlgItem(box, 0xFFFF))).c_str());
            click(GetDlgItem(box, IDNO));
            Sleep(500);
        }
        click(find_child(main, shown_page(main) == 5 ? ids::BtnExitOnChangefont : ids::BtnExit));
        wait_until([&] { return installer.ended(); });
    }
    const double copy_after = plain_copy();
    const double copy_seconds = (copy_before + copy_after) / 2;
    remove_tree(work);

    if (!copied || !installed) {
        std::printf("The %s did not finish\n", copied ? "installation" : "CopyFileW copy");
        return 1;
    }
    if (database_seconds <= 0) {
        std::printf("The database line never ended in \"Завершено\" (was the target folder fresh?)\n");
        return 1;
    }
    std::printf("Database file:                    %llu MiB\n", mib);
    std::printf("CopyFileW of the database file:   %.2f s before, %.2f s after the installation (mean %.2f s)\n",
                copy_before, copy_after, copy_seconds);
    std::printf("Database line of the installation: %.2f s (ratio to CopyFileW %.2f; observed every 50 ms)\n",
                database_seconds, database_seconds / copy_seconds);
    std::printf("Whole installation:               %.2f s (ratio to CopyFileW %.2f)\n", install_seconds,
                install_seconds / copy_seconds);
    std::printf("Longest time without taking a message: %.3f s, from %.2f s after the click, after the line \"%s\"\n",
                longest_unresponsive, longest_after, holter::win32::narrow(longest_where).c_str());
    return 0;
}
