/*
 * Reads and writes text and number values, and creates and deletes keys, under the current-user or
 * local-machine hive. Every member except ReadUserText uses the 64-bit registry view.
 */
#pragma once
// The registry port on Win32.
#include "platform/registry.h"

namespace holter::win32 {

class Win32Registry final : public platform::Registry {
public:
    // Reads the current user's hive in the default view and returns empty text when the value is
    // missing or is not text.
    std::string ReadUserText(const std::string& key, const std::string& name) const override;
    void WriteMachineText(const std::string& key, const std::string& name, const std::string& data) override;
    bool CreateKey(platform::RegistryHive hive, const std::string& key) override;
    void WriteText(platform::RegistryHive hive, const std::string& key, const std::string& name,
                    const std::string& data) override;
    void WriteNumber(platform::RegistryHive hive, const std::string& key, const std::string& name,
                      std::uint32_t data) override;
    std::optional<std::string> ReadText(platform::RegistryHive hive, const std::string& key,
                                        const std::string& name) const override;
    bool DeleteKey(platform::RegistryHive hive, const std::string& key) override;
};

}  // namespace holter::win32
