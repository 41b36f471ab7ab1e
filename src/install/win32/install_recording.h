#pragma once
// The install recorder over the Windows adapters: what a window or an unattended run puts in front of
// its own observer so that a completed installation leaves its record, its Uninstall.exe and its entry in
// the list of installed programs.
//   auto recorder = win32::WatchForUninstall(logger, [&] { return target; });
//   installation::Installation installation(services, window, *recorder);
#include <functional>
#include <memory>
#include <string>

#include "main/installation/installation_observer.h"

namespace holter::win32 {

// `next`: the run's own observer, which gets every event; `target`: gives the installation folder (ending
// in "\") when a run begins.
std::unique_ptr<installation::InstallationObserver> WatchForUninstall(installation::InstallationObserver& next,
                                                                      std::function<std::string()> target);

}  // namespace holter::win32
