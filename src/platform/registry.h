#pragma once
// Port: the registry values the installer reads and writes. Keys are paths below the hive, with "\".
// The Windows adapter lives in win32/; native tests use a fake.
#include <string>

namespace holter::platform {

class Registry {
public:
    virtual ~Registry() = default;

    // A text value under HKEY_CURRENT_USER; empty when the key or the value is missing or not text.
    virtual std::string read_user_text(const std::string& key, const std::string& name) const = 0;

    // Writes a text value (REG_SZ) under HKEY_LOCAL_MACHINE into an existing key, in the machine's own
    // view (the 64-bit one on 64-bit Windows, also from a 32-bit program), flushed before the key is
    // closed. Throws std::runtime_error with the system's reason when the key cannot be opened for
    // writing (it is never created) or the value cannot be written.
    virtual void write_machine_text(const std::string& key, const std::string& name, const std::string& data) = 0;
};

}  // namespace holter::platform
