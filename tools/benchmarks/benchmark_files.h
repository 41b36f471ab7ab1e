#pragma once
// What both benchmarks need: a clock in seconds and a large file of their own to copy.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/win32/handles.h"

namespace holter::benchmarks {

inline double seconds_now() {
    LARGE_INTEGER counter{}, frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Writes `size` bytes in 1 MiB blocks, no two alike; with `flush`, the file is on disk before the call
// returns, so that no copy timed afterwards competes with writing back the source.
inline bool write_large_file(const std::filesystem::path& path, unsigned long long size, bool flush) {
    win32::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::vector<char> block(std::size_t{1} << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131);
    for (unsigned long long done = 0; done < size;) {
        const DWORD chunk = static_cast<DWORD>(std::min<unsigned long long>(block.size(), size - done));
        DWORD written = 0;
        block[0] = static_cast<char>(done >> 20);
        if (!WriteFile(file.get(), block.data(), chunk, &written, nullptr) || written != chunk) return false;
        done += chunk;
    }
    return !flush || FlushFileBuffers(file.get()) != FALSE;
}

}  // namespace holter::benchmarks
