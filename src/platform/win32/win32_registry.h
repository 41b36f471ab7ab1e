#pragma once
// The registry port on Win32.
#include "platform/registry.h"

namespace holter::win32 {

class Win32Registry final : public platform::Registry {
public:
    std::string read_user_text(const std::string& key, const std::string& name) const override;
    void write_machine_text(const std::string& key, const std::string& name, const std::string& data) override;
    bool create_key(platform::RegistryHive hive, const std::string& key) override;
    void write_text(platform::RegistryHive hive, const std::string& key, const std::string& name,
                    const std::string& data) override;
    void write_number(platform::RegistryHive hive, const std::string& key, const std::string& name,
                      std::uint32_t data) override;
    bool delete_key(platform::RegistryHive hive, const std::string& key) override;
};

}  // namespace holter::win32
