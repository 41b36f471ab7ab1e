#pragma once
// The installer's own process on Win32: its program folder, its current folder, the local clock.
#include "platform/process_environment.h"

namespace holter::win32 {

class Win32ProcessEnvironment final : public platform::ProcessEnvironment {
public:
    std::string program_folder() const override;
    void set_current_folder(const std::string& folder) override;
    platform::LocalDateTime local_now() const override;
};

}  // namespace holter::win32
