#pragma once
// Port: the resources carried by the program file (string table, raw-data resources).
#include <optional>
#include <string>

namespace holter::platform {

class ProgramResources {
public:
    virtual ~ProgramResources() = default;
    // String-table entry `id`, at most 254 characters, empty when absent.
    virtual std::string Text(int id) const = 0;
    // Raw-data (RCDATA) resource by name, or nothing when absent.
    virtual std::optional<std::string> RawData(const std::string& name) const = 0;
};

}  // namespace holter::platform
