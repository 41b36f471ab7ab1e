#pragma once
// The file and process routines on Win32 (wide-character API; UTF-8 paths converted at the boundary).
#include <cstddef>

#include "platform/file_operations.h"

namespace holter::win32 {

class Win32FileOperations final : public platform::FileOperations {
public:
    // CopyOneFile tells its progress after each block of this size (the window pumps there).
    static constexpr std::size_t kDefaultCopyBlockSize = std::size_t{4} << 20;
    // CopyOneFile reads and writes in pieces of this size, a block's worth at most: see the .cpp for why
    // (tools/benchmarks/copy_benchmark compares sizes).
    static constexpr std::size_t kDefaultCopyTransferSize = std::size_t{64} << 10;

    explicit Win32FileOperations(std::size_t copy_block_size = kDefaultCopyBlockSize,
                                 std::size_t copy_transfer_size = kDefaultCopyTransferSize);

    void ListSubfolders(const std::string& Folder, std::vector<std::string>& List) override;
    bool CopyOneFile(const std::string& Source, const std::string& Dest, const platform::CopyProgress& progress = {},
                     const std::string& KeepOldAs = {}) override;
    bool PutBackOldCopy(const std::string& OldCopy, const std::string& Path) override;
    bool RemoveAnyFile(const std::string& Path) override;
    bool RemoveEmptyFolder(const std::string& Path) override;
    std::vector<platform::NotCopied> CopyFolderTree(const std::string& Source, const std::string& Dest) override;
    bool ShellCopyFolder(const std::string& Source, const std::string& Dest) override;
    void SetReadOnly(const std::string& Path, bool ReadOnly) override;
    std::uint32_t RunAndWait(const std::string& ProgramPath, const std::string& Parameters,
                             std::uint16_t ShowCommand, const platform::KeepAlive& keep_alive = {}) override;
    platform::ProgramRun StartProgram(const std::string& ProgramPath, std::uint16_t ShowCommand, bool Wait,
                                      const platform::KeepAlive& keep_alive = {}) override;
    std::string GetWindowsFolder() override;

private:
    std::size_t copy_block_size_;
    std::size_t copy_transfer_size_;
};

}  // namespace holter::win32
