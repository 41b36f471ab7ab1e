#pragma once
// An in-memory stand-in for the checks' port, over the fake file system and the fake routines: a file is
// there and readable as the fake file system says, a tree holds what the fake routines would copy, files
// can be marked as held open by named programs, and the volume's free space is set by the test.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_file_operations.h"
#include "fakes/fake_file_system.h"
#include "platform/file_checks.h"
#include "platform/system_error.h"

namespace holter::test {

class FakeFileChecks : public platform::FileChecks {
public:
    FakeFileChecks(const FakeFileSystem& files, const FakeFileOperations& operations)
        : files_(files), operations_(operations) {}

    // ---- set-up
    // The file is held open without sharing, by these programs (none: the system cannot tell which).
    void hold(const std::string& path, std::vector<std::string> programs = {}) {
        held_[FakeFileSystem::key(path)] = std::move(programs);
    }
    void release(const std::string& path) { held_.erase(FakeFileSystem::key(path)); }
    std::optional<std::uint64_t> free_bytes = std::uint64_t{1} << 40;
    // Every folder whose free space was asked.
    mutable std::vector<std::string> asked_free;

    // ---- the port
    std::vector<platform::TreeFile> TreeFiles(const std::string& folder) const override {
        std::vector<platform::TreeFile> files;
        for (const auto& [path, size] : operations_.tree_files(folder)) files.push_back({path, size});
        return files;
    }
    std::optional<std::uint64_t> FileSize(const std::string& path) const override {
        const auto bytes = files_.content(path);
        return bytes ? std::optional<std::uint64_t>(bytes->size()) : std::nullopt;
    }
    std::optional<std::string> ReadFailure(const std::string& path) const override {
        if (!files_.FileExists(path)) return platform::SystemReason(kFileNotFound, kFileNotFoundText);
        if (!files_.ReadWholeFile(path)) return platform::SystemReason(kAccessDenied, kAccessDeniedText);
        return std::nullopt;
    }
    std::optional<platform::FileHeld> HeldOpen(const std::string& path) const override {
        const auto found = held_.find(FakeFileSystem::key(path));
        if (found == held_.end() || !files_.FileExists(path)) return std::nullopt;
        return platform::FileHeld{
            platform::SystemError(path, kSharingViolation, kSharingViolationText).what(), found->second};
    }
    std::optional<std::uint64_t> FreeBytes(const std::string& folder) const override {
        asked_free.push_back(folder);
        return free_bytes;
    }

private:
    const FakeFileSystem& files_;
    const FakeFileOperations& operations_;
    std::map<std::u16string, std::vector<std::string>> held_;
};

}  // namespace holter::test
