// Benchmark: one whole installation with the real Install.exe from a distribution whose database file is
// large (1 GiB by default), driven through its windows, and in the same run one CopyFileW of the same
// bytes. Prints the installation's time, the time its database line took, the CopyFileW time and their
// ratios, and the longest time the wizard window went without taking a message during the run (measured
// from outside: a WM_NULL sent every 50 ms, each send timed).
//   install_benchmark.exe <sample distribution> [work folder] [database size in MiB, default 1024]
// The sample distribution comes from tools/make-sample-distribution.sh; it is copied into a subfolder of
// the work folder (default: the temporary folder) with the large database, and everything is removed at
// the end. Run it in a Wine session of its own: the installation installs fonts and a desktop shortcut.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "main/wizard/wizard_control_ids.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "support/window_driver.h"

namespace fs = std::filesystem;
namespace ids = holter::main::ids;
using namespace holter::e2e;

namespace {

double seconds_now() {
    LARGE_INTEGER counter{}, frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool write_database(const fs::path& path, unsigned long long size) {
    holter::win32::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::vector<char> block(std::size_t{1} << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131);
    for (unsigned long long done = 0; done < size;) {
        const DWORD chunk = static_cast<DWORD>(std::min<unsigned long long>(block.size(), size - done));
        DWORD written = 0;
        block[0] = static_cast<char>(done >> 20);  // no two blocks alike
        if (!WriteFile(file.get(), block.data(), chunk, &written, nullptr) || written != chunk) return false;
        done += chunk;
    }
    return true;
}

bool copy_tree(const fs::path& from, const fs::path& to) {
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path copy = to / entry.path().filename();
        if (entry.is_directory() ? !copy_tree(entry.path(), copy)
                                 : !CopyFileW(entry.path().c_str(), copy.c_str(), FALSE))
            return false;
    }
    return true;
}

// Sends WM_NULL to the window every 50 ms from a thread of its own and keeps the longest time one send
// waited for the window to take it.
class ResponsivenessProbe {
public:
    explicit ResponsivenessProbe(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const double start = seconds_now();
                  DWORD_PTR ignored = 0;
                  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
                  const double waited = seconds_now() - start;
                  if (waited > longest_) longest_ = waited;
                  Sleep(50);
              }
          }) {}
    ~ResponsivenessProbe() { finish(); }
    double finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return longest_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0};
    std::thread thread_;
};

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
    fs::create_directories(plain);
    const fs::path database = distribution / L"DTAfb\\NV3.FDB";
    if (!copy_tree(argv[1], distribution) || !write_database(database, mib << 20)) {
        std::fprintf(stderr, "Cannot lay out the distribution in %s\n", holter::win32::narrow(work.wstring()).c_str());
        return 1;
    }

    // The plain copy first: both copies then read a source the page cache holds alike.
    const double copy_start = seconds_now();
    const bool copied = CopyFileW(database.c_str(), (plain / L"NV3.FDB").c_str(), FALSE);
    const double copy_seconds = seconds_now() - copy_start;
    DeleteFileW((plain / L"NV3.FDB").c_str());

    double install_seconds = 0, database_seconds = 0, longest_unresponsive = 0;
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
        installed = wait_until(
            [&] {
                for (const auto& line : list_box_lines(list)) {
                    if (!starts_with(line, L"Копирование файла NV3.FDB....")) continue;
                    if (database_start == 0) database_start = seconds_now();
                    if (database_end == 0 && ends_with(line, L"Завершено")) database_end = seconds_now();
                }
                return installer.message_box() != nullptr || shown_page(main) == 5;
            },
            3600 * 1000);
        install_seconds = seconds_now() - start;
        database_seconds = database_end - database_start;
        longest_unresponsive = probe.finish();
        if (HWND box = installer.message_box()) {
            std::printf("Message at the end: %s\n", holter::win32::narrow(text_of(GetDlgItem(box, 0xFFFF))).c_str());
            click(GetDlgItem(box, IDNO));
            Sleep(500);
        }
        click(find_child(main, shown_page(main) == 5 ? ids::BtnExitOnChangefont : ids::BtnExit));
        wait_until([&] { return installer.ended(); });
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);

    if (!copied || !installed) {
        std::printf("The %s did not finish\n", copied ? "installation" : "CopyFileW copy");
        return 1;
    }
    std::printf("Database file:                    %llu MiB\n", mib);
    std::printf("CopyFileW of the database file:   %.2f s\n", copy_seconds);
    std::printf("Database line of the installation: %.2f s (ratio to CopyFileW %.2f; observed every 50 ms)\n",
                database_seconds, database_seconds / copy_seconds);
    std::printf("Whole installation:               %.2f s (ratio to CopyFileW %.2f)\n", install_seconds,
                install_seconds / copy_seconds);
    std::printf("Longest time without taking a message: %.3f s\n", longest_unresponsive);
    return 0;
}
