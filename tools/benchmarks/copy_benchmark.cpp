// Benchmark: copies one large file with CopyOneFile (at several block sizes) and with the system's
// CopyFileW in the same run, and prints each throughput and its ratio to CopyFileW's.
//   copy_benchmark.exe [folder] [size in MiB, default 1024] [rounds, default 2]
// The folder defaults to the temporary folder; the files go into a subfolder with a Cyrillic name and
// are removed at the end. Each figure is the best of the rounds; the kinds of copy take turns in every
// round, each round starting with the next kind, so that the page cache and the disk's write-back
// treat them alike.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/win32_file_operations.h"
#include "benchmark_files.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace {

using holter::benchmarks::seconds_now;
using holter::benchmarks::write_large_file;

struct Kind {
    std::string name;
    std::size_t block;  // 0: CopyFileW
    double best = 0;    // MiB/s
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = temp;
    }
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    folder += L"копирование проба";
    const unsigned long long mebibytes = argc > 2 ? std::wcstoull(argv[2], nullptr, 10) : 1024;
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 2;
    const unsigned long long size = mebibytes << 20;

    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring source = folder + L"\\исходный файл.bin", dest = folder + L"\\копия файла.bin";
    std::printf("Writing a %llu MiB source file...\n", mebibytes);
    if (!write_large_file(source, size, false)) {
        std::printf("Cannot write the source file (error %lu)\n", GetLastError());
        return 1;
    }

    std::vector<Kind> kinds{{"CopyFileW", 0},
                            {"CopyOneFile 256 KiB", std::size_t{256} << 10},
                            {"CopyOneFile 1 MiB", std::size_t{1} << 20},
                            {"CopyOneFile 4 MiB (default)", holter::win32::Win32FileOperations::kDefaultCopyBlockSize},
                            {"CopyOneFile 16 MiB", std::size_t{16} << 20}};
    const std::string source_utf8 = holter::win32::narrow(source), dest_utf8 = holter::win32::narrow(dest);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < kinds.size(); ++turn) {
            Kind& kind = kinds[(turn + static_cast<std::size_t>(round)) % kinds.size()];
            DeleteFileW(dest.c_str());
            const double start = seconds_now();
            bool ok = false;
            if (kind.block == 0) {
                ok = CopyFileW(source.c_str(), dest.c_str(), FALSE) != FALSE;
            } else {
                ok = holter::win32::Win32FileOperations(kind.block).CopyOneFile(source_utf8, dest_utf8);
            }
            const double elapsed = seconds_now() - start;
            if (!ok) {
                std::printf("%s failed\n", kind.name.c_str());
                continue;
            }
            kind.best = std::max(kind.best, static_cast<double>(mebibytes) / elapsed);
        }
    }
    DeleteFileW(dest.c_str());
    DeleteFileW(source.c_str());
    RemoveDirectoryW(folder.c_str());

    const double reference = kinds[0].best;
    std::printf("%-30s %10s %8s\n", "copy", "MiB/s", "ratio");
    for (const Kind& kind : kinds)
        std::printf("%-30s %10.0f %8.2f\n", kind.name.c_str(), kind.best, reference > 0 ? kind.best / reference : 0.0);
    return 0;
}
