#pragma once
// The install recorder over the Windows adapters: what a window or an unattended run puts in front of
// its own observer so that a completed installation leaves its record, its Uninstall.exe and its entry in
// the list of installed programs.
//   auto recorder = win32::WatchForUninstall(logger, services, target);
//   installation::Installation installation(services, window, *recorder);
#include <memory>
#include <string>

#include "main/installation/installation.h"

namespace holter::win32 {

// `next`: the run's own observer, which gets every event; `target`: the installation folder, ending in "\".
std::unique_ptr<installation::InstallationObserver> WatchForUninstall(
    installation::InstallationObserver& next, const installation::InstallationServices& services,
    const std::string& target);

}  // namespace holter::win32
