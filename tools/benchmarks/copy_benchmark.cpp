// Benchmark: copies one large file with CopyOneFile (reading and writing in pieces of several sizes) and
// with the system's CopyFileW in the same run, and prints for each the min / median / max of its times over the rounds, the
// throughput of its median, and the ratio of its median time to CopyFileW's (below 1: faster).
//   copy_benchmark.exe [folder] [size in MiB, default 1024] [rounds, default 5]
// The folder defaults to the temporary folder; the files go into a subfolder with a Cyrillic name and
// are removed at the end. The kinds of copy take turns in every round, each round starting with the next
// kind, so that the page cache and the disk's write-back treat them alike. A first round that reads the
// source into the page cache is not counted.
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
    std::size_t piece;              // what CopyOneFile reads and writes at a time; 0: CopyFileW
    std::vector<double> seconds{};  // one a counted round
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
    const unsigned long long size = mebibytes << 20;

    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring source = folder + L"\\исходный файл.bin", dest = folder + L"\\копия файла.bin";
    std::printf("Writing a %llu MiB source file...\n", mebibytes);
    if (!write_large_file(source, size, false)) {
        std::printf("Cannot write the source file (error %lu)\n", GetLastError());
        return 1;
    }

    const std::size_t default_piece = holter::win32::Win32FileOperations::kDefaultCopyTransferSize;
    std::vector<Kind> kinds{{"CopyFileW", 0}};
    for (const std::size_t kib : {64, 128, 256, 512, 1024, 4096, 16384}) {
        const std::size_t piece = kib << 10;
        kinds.push_back({"CopyOneFile " + (kib < 1024 ? std::to_string(kib) + " KiB" : std::to_string(kib >> 10) + " MiB") +
                             (piece == default_piece ? " (default)" : ""),
                         piece});
    }
    if (std::none_of(kinds.begin(), kinds.end(), [&](const Kind& kind) { return kind.piece == default_piece; }))
        kinds.push_back({"CopyOneFile " + std::to_string(default_piece >> 10) + " KiB (default)", default_piece});
    const std::string source_utf8 = holter::win32::narrow(source), dest_utf8 = holter::win32::narrow(dest);
    for (int round = 0; round <= rounds; ++round) {
        for (std::size_t turn = 0; turn < kinds.size(); ++turn) {
            Kind& kind = kinds[(turn + static_cast<std::size_t>(round)) % kinds.size()];
            DeleteFileW(dest.c_str());
            const double start = seconds_now();
            bool ok = false;
            if (kind.piece == 0) {
                ok = CopyFileW(source.c_str(), dest.c_str(), FALSE) != FALSE;
            } else {
                // Blocks as large as the pieces at least, so that the piece size is what is compared.
                const std::size_t block = std::max(kind.piece, holter::win32::Win32FileOperations::kDefaultCopyBlockSize);
                ok = holter::win32::Win32FileOperations(block, kind.piece).CopyOneFile(source_utf8, dest_utf8);
            }
            const double elapsed = seconds_now() - start;
            if (!ok) {
                std::printf("%s failed\n", kind.name.c_str());
                continue;
            }
            if (round > 0) kind.seconds.push_back(elapsed);  // round 0 reads the source into the page cache
        }
    }
    DeleteFileW(dest.c_str());
    DeleteFileW(source.c_str());
    RemoveDirectoryW(folder.c_str());

    const double reference = median(kinds[0].seconds);
    std::printf("%d rounds of %llu MiB; times in seconds\n", rounds, mebibytes);
    std::printf("%-30s %22s %10s %8s\n", "copy", "min / median / max", "MiB/s", "ratio");
    for (const Kind& kind : kinds) {
        if (kind.seconds.empty()) continue;
        const double middle = median(kind.seconds);
        char spread[64];
        std::snprintf(spread, sizeof spread, "%.2f / %.2f / %.2f", *std::min_element(kind.seconds.begin(), kind.seconds.end()),
                      middle, *std::max_element(kind.seconds.begin(), kind.seconds.end()));
        std::printf("%-30s %22s %10.0f %8.2f\n", kind.name.c_str(), spread, static_cast<double>(mebibytes) / middle,
                    reference > 0 ? middle / reference : 0.0);
    }
    return 0;
}
