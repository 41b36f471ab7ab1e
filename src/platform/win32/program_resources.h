#pragma once
// Resources of a program file: the string table and raw-data (RCDATA) resources.
#include <windows.h>

#include "platform/program_resources.h"

namespace holter::win32 {

// String `id` of `module`'s string table, at most 254 characters, empty when there is none.
std::wstring LoadResText(HMODULE module, int id);

class Win32ProgramResources final : public platform::ProgramResources {
public:
    // module null: the program's own file.
    explicit Win32ProgramResources(HMODULE module = nullptr) : module_(module) {}
    std::string Text(int id) const override;
    std::optional<std::string> RawData(const std::string& name) const override;

private:
    HMODULE module_;
};

}  // namespace holter::win32
