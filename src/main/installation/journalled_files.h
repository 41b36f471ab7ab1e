#pragma once
// The file system and the file routines as a run sees them while its changes can still be undone: each
// hands the call on, and writes the change into the journal first. Once the journal is closed they only
// hand calls on. Reading calls and the routines that run programs are handed on untouched.
#include "main/installation/change_journal.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"

namespace holter::installation {

class JournalledFileSystem final : public platform::FileSystem {
public:
    JournalledFileSystem(platform::FileSystem& files, ChangeJournal& journal) : files_(files), journal_(journal) {}

    bool FileExists(const std::string& path) const override { return files_.FileExists(path); }
    bool FolderExists(const std::string& path) const override { return files_.FolderExists(path); }
    std::optional<std::string> ReadWholeFile(const std::string& path) const override {
        return files_.ReadWholeFile(path);
    }
    bool CreateFolder(const std::string& path) override;
    // Over an existing file that the run has not changed yet, a replacement that keeps the old copy.
    void WriteWholeFile(const std::string& path, const std::string& bytes) override;
    void ReplaceWholeFile(const std::string& path, const std::string& bytes,
                          const std::string& keep_old_as = {}) override;
    // The run removes only files it made itself; any other file is refused while the journal is open,
    // since its removal could not be undone.
    bool RemoveFile(const std::string& path) override;

private:
    platform::FileSystem& files_;
    ChangeJournal& journal_;
};

class JournalledFileOperations final : public platform::FileOperations {
public:
    JournalledFileOperations(platform::FileOperations& operations, const platform::FileSystem& files,
                             ChangeJournal& journal)
        : operations_(operations), files_(files), journal_(journal) {}

    bool CopyOneFile(const std::string& Source, const std::string& Dest, const platform::CopyProgress& progress = {},
                     const std::string& KeepOldAs = {}) override;
    // Tree copies and attribute changes cannot be journalled file by file: they are refused while the
    // journal is open (the run makes them only after the point of no return).
    std::vector<platform::NotCopied> CopyFolderTree(const std::string& Source, const std::string& Dest) override;
    bool ShellCopyFolder(const std::string& Source, const std::string& Dest) override;
    void SetReadOnly(const std::string& Path, bool ReadOnly) override;

    void ListSubfolders(const std::string& Folder, std::vector<std::string>& List) override {
        operations_.ListSubfolders(Folder, List);
    }
    bool PutBackOldCopy(const std::string& OldCopy, const std::string& Path) override {
        return operations_.PutBackOldCopy(OldCopy, Path);
    }
    bool RemoveAnyFile(const std::string& Path) override { return operations_.RemoveAnyFile(Path); }
    bool RemoveEmptyFolder(const std::string& Path) override { return operations_.RemoveEmptyFolder(Path); }
    std::uint32_t RunAndWait(const std::string& ProgramPath, const std::string& Parameters, std::uint16_t ShowCommand,
                             const platform::KeepAlive& keep_alive = {}) override {
        return operations_.RunAndWait(ProgramPath, Parameters, ShowCommand, keep_alive);
    }
    platform::ProgramRun StartProgram(const std::string& ProgramPath, std::uint16_t ShowCommand, bool Wait,
                                      const platform::KeepAlive& keep_alive = {}) override {
        return operations_.StartProgram(ProgramPath, ShowCommand, Wait, keep_alive);
    }
    std::string GetWindowsFolder() override { return operations_.GetWindowsFolder(); }

private:
    void RefuseWhileOpen(const char* routine) const;

    platform::FileOperations& operations_;
    const platform::FileSystem& files_;
    ChangeJournal& journal_;
};

}  // namespace holter::installation
