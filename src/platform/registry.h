#pragma once
// Port: the registry values the installer reads and writes. Keys are paths below the hive, with "\".
// The Windows adapter lives in win32/; native tests use a fake.
#include <cstdint>
#include <optional>
#include <string>

namespace holter::platform {

// Where a key of the keys the installer creates lives: for the whole machine or for the current user.
enum class RegistryHive { machine, user };

class Registry {
public:
    virtual ~Registry() = default;

    // A text value under HKEY_CURRENT_USER; empty when the key or the value is missing or not text.
    virtual std::string ReadUserText(const std::string& key, const std::string& name) const = 0;

    // Writes a text value (REG_SZ) under HKEY_LOCAL_MACHINE into an existing key, in the machine's own
    // view (the 64-bit one on 64-bit Windows, also from a 32-bit program), flushed before the key is
    // closed. Throws std::runtime_error with the system's reason when the key cannot be opened for
    // writing (it is never created) or the value cannot be written.
    virtual void WriteMachineText(const std::string& key, const std::string& name, const std::string& data) = 0;

    // The keys below work in the machine's own view of the registry, as WriteMachineText does.

    // Creates the key with every missing level, or opens an existing one, for writing; false when this
    // user may not (an ordinary user under HKEY_LOCAL_MACHINE).
    virtual bool CreateKey(RegistryHive hive, const std::string& key) = 0;

    // Write a text (REG_SZ) or a number (REG_DWORD) value into a key that CreateKey made. Throw
    // std::runtime_error with the system's reason when the key cannot be opened or the value written.
    virtual void WriteText(RegistryHive hive, const std::string& key, const std::string& name,
                            const std::string& data) = 0;
    virtual void WriteNumber(RegistryHive hive, const std::string& key, const std::string& name,
                              std::uint32_t data) = 0;

    // A text value of a key in the machine's own view; nothing when the key or the value is missing or not
    // text (an ordinary answer: the caller decides what its absence means).
    virtual std::optional<std::string> ReadText(RegistryHive hive, const std::string& key,
                                                const std::string& name) const = 0;

    // Removes a key that has no subkeys, with its values. False when it is not there or cannot be removed.
    virtual bool DeleteKey(RegistryHive hive, const std::string& key) = 0;
};

}  // namespace holter::platform
