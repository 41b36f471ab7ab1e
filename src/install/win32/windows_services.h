#pragma once
// Every Windows adapter that a run of the program uses, made once by the composition root and lent to the
// flows: the installation's services, the install recorder's, the removal's and the wizard window's.
// The adapters keep no state between calls except the XML document, which each use loads afresh.
// Needs COM initialised as a single-threaded apartment on this thread before the first installation or
// recording, and outlives nothing of COM: make it after the apartment.
#include "main/installation/installation.h"
#include "main/program_run/win32/win32_log_file_writer.h"
#include "main/uninstall/install_recorder.h"
#include "platform/win32/msxml_document.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/wic_image_decoder.h"
#include "platform/win32/win32_display.h"
#include "platform/win32/win32_file_checks.h"
#include "platform/win32/win32_file_operations.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_file_tree.h"
#include "platform/win32/win32_font_system.h"
#include "platform/win32/win32_process_environment.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell_link.h"
#include "platform/win32/win32_system_setup.h"

namespace holter::win32 {

struct WindowsServices {
    // What an installation run uses; borrowed: this object outlives every run.
    installation::InstallationServices installation() { return installation(xml); }
    // The same with another XML document: a run on a thread of its own brings that thread's, so that its
    // COM objects are made and released on the thread that uses them.
    installation::InstallationServices installation(platform::XmlDocument& document) {
        return {files, operations, checks, fonts, registry, links, document, resources, display, process, setup};
    }
    // What the install recorder uses, with the run's XML document.
    uninstall::RecorderServices recorder(platform::XmlDocument& document) {
        return {tree, files, operations, registry, resources, document, program_files_folder()};
    }

    Win32FileSystem files;
    Win32FileTree tree;
    Win32FileOperations operations;
    Win32FileChecks checks;
    Win32FontSystem fonts;
    Win32Registry registry;
    Win32ShellLinks links;
    MsxmlDocument xml;
    Win32ProgramResources resources;
    WicImageDecoder images;
    Win32Display display;
    Win32ProcessEnvironment process;
    Win32SystemSetup setup;
    Win32LogFileWriter log_writer;
};

}  // namespace holter::win32
