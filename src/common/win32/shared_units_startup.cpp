/*
 * Starts the shared suite units with the running program's folder, narrowed to a std::string, and
 * a Windows file system adapter made for this call.
 */
#include "common/win32/shared_units_startup.h"

#include "common/shared_units.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"

namespace holter::win32 {

void StartSharedUnitsOfProgram() {
    const Win32FileSystem files;
    common::StartSharedUnits(common::SharedUnits(), narrow(program_folder()), files);
}

}  // namespace holter::win32
