#pragma once
// Every system service an installation run uses, as their Windows adapters, owned together: the wizard
// window holds one, and so can any other way of running the installation (without a window, for example).
// Needs COM initialised as a single-threaded apartment on the thread that runs the installation.
#include "main/installation/installation.h"
#include "platform/win32/win32_file_operations.h"
#include "platform/win32/msxml_document.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/win32_display.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_font_system.h"
#include "platform/win32/win32_process_environment.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell_link.h"
#include "platform/win32/win32_system_setup.h"

namespace holter::win32 {

class Win32InstallationServices {
public:
    // The services, borrowed from this object: it must outlive every run that uses them.
    installation::InstallationServices services() {
        return {files_, operations_, fonts_, registry_, links_, release_info_, resources_, display_, process_, setup_};
    }
    Win32FileSystem& files() { return files_; }

private:
    Win32FileSystem files_;
    Win32FileOperations operations_;
    Win32FontSystem fonts_;
    Win32Registry registry_;
    Win32ShellLinks links_;
    MsxmlDocument release_info_;
    Win32ProgramResources resources_;
    Win32Display display_;
    Win32ProcessEnvironment process_;
    Win32SystemSetup setup_;
};

}  // namespace holter::win32
