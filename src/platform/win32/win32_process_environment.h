#pragma once
// The installer's own process on Win32: its program folder, its current folder, the local clock.
#include "platform/process_environment.h"

namespace holter::win32 {

class Win32ProcessEnvironment final : public platform::ProcessEnvironment {
public:
    std::string ProgramFolder() const override;
    void SetCurrentFolder(const std::string& folder) override;
    platform::LocalDateTime LocalNow() const override;
};

}  // namespace holter::win32
