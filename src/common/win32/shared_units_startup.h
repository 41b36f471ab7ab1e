#pragma once
// Start-up of the shared suite units in the running program: settings beside the program's file.
namespace holter::win32 {

// Runs StartSharedUnits on SharedUnits() with the running program's folder and the Windows file system.
void StartSharedUnitsOfProgram();

}  // namespace holter::win32
