#include "install/win32/install_recording.h"

#include "main/uninstall/install_recorder.h"
#include "platform/win32/win32_file_operations.h"
#include "platform/win32/msxml_document.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_file_tree.h"
#include "platform/win32/win32_registry.h"

namespace holter::win32 {
namespace {

// The recorder's adapters of its own: it copies one file, lists folders, reads ReleaseInfo and writes one
// registry key, none of which shares state with the run's own adapters. A base, so that they are made
// before the recorder that borrows them.
struct RecorderAdapters {
    Win32FileTree tree;
    Win32FileSystem files;
    Win32FileOperations operations;
    Win32Registry registry;
    Win32ProgramResources resources;
    MsxmlDocument xml;
};

class WindowsInstallRecorder final : private RecorderAdapters, public uninstall::InstallRecorder {
public:
    WindowsInstallRecorder(installation::InstallationObserver& next, std::function<std::string()> target)
        : InstallRecorder(next, {tree, files, operations, registry, resources, xml}, std::move(target),
                          narrow(program_path())) {}
};

}  // namespace

std::unique_ptr<installation::InstallationObserver> WatchForUninstall(installation::InstallationObserver& next,
                                                                      std::function<std::string()> target) {
    return std::make_unique<WindowsInstallRecorder>(next, std::move(target));
}

}  // namespace holter::win32
