#pragma once
// The shell link port on Win32: CLSID_ShellLink through IShellLinkW and IPersistFile.
// Needs COM initialised on the calling thread.
#include "platform/shell_link.h"

namespace holter::win32 {

class Win32ShellLinks final : public platform::ShellLinks {
public:
    std::unique_ptr<platform::ShellLink> Create() override;
};

}  // namespace holter::win32
