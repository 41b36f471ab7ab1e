#pragma once
// The registry port on Win32.
#include "platform/registry.h"

namespace holter::win32 {

class Win32Registry final : public platform::Registry {
public:
    std::string read_user_text(const std::string& key, const std::string& name) const override;
    void write_machine_text(const std::string& key, const std::string& name, const std::string& data) override;
};

}  // namespace holter::win32
