/*
 * Builds a shell link in steps: the file name from LinkName or Target, the place's folder from the
 * current user's shell folder values (or SubFolder itself), the full link path, and the working
 * folder. CreateShortcut asks the ShellLinks for a link object and sets its target, arguments and
 * description first, then returns empty before any save when the place yields no folder. The
 * helpers share name_start, which splits a path at its last "\" or ":".
 */
#include "shell/shortcut.h"

namespace holter::shell {

namespace {

// Both keys are read from the current user's hive through ReadUserText; only the Quick Launch
// folder comes from the second key.
constexpr const char* ExplorerKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* GroupConversionKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups";

// Index just past the last "\" or ":" (0 when there is none): where the file-name part begins.
size_t name_start(const std::string& path) {
    const size_t separator = path.find_last_of("\\:");
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

std::string ShortcutFileName(const std::string& Target, const std::string& LinkName) {
    std::string name = LinkName.empty() ? Target : LinkName;
    const size_t start = name_start(name);
    // The dot counts only inside the name part: for "C:\app.d\run", start is 9 and the last "." is
    // at 6, so nothing is erased and the name ends as "run.lnk".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot >= start) name.erase(dot);
    name += ".lnk";
    // The cut comes after ".lnk" is added: start was measured on the whole name, and appending
    // does not move it.
    return name.substr(start);
}

std::string ShortcutPlaceFolder(ShortcutPlace Place, const std::string& SubFolder, const platform::Registry& registry) {
    switch (Place) {
    case spDesktop: return registry.ReadUserText(ExplorerKey, "Desktop");
    case spQuickLaunch: return registry.ReadUserText(GroupConversionKey, "Quick Launch");
    case spSendTo: return registry.ReadUserText(ExplorerKey, "SendTo");
    case spStartMenu: return registry.ReadUserText(ExplorerKey, "Start Menu");
    case spFolder: return SubFolder;
    // Values past spFolder give an empty folder, so CreateShortcut writes no link.
    default: return {};
    }
}

std::string ShortcutLinkPath(const std::string& Folder, ShortcutPlace Place, const std::string& SubFolder,
                             const std::string& FileName) {
    // For spFolder SubFolder already is the folder, so it is not joined twice; an empty SubFolder
    // adds no level. Desktop "C:\D", SubFolder "Tools" and "a.lnk" give "C:\D\Tools\a.lnk".
    if (!SubFolder.empty() && Place != spFolder) return Folder + "\\" + SubFolder + "\\" + FileName;
    return Folder + "\\" + FileName;
}

std::string ShortcutWorkFolder(const std::string& Target, const std::string& WorkFolder) {
    if (!WorkFolder.empty()) return WorkFolder;
    // The trailing separator stays: "C:\App\run.exe" gives "C:\App\"; a Target with no "\" or ":"
    // gives an empty folder.
    return Target.substr(0, name_start(Target));
}

std::string CreateShortcut(const std::string& Target, ShortcutPlace Place, const std::string& SubFolder,
                           const std::string& WorkFolder, const std::string& Arguments,
                           const std::string& Description, const std::string& LinkName,
                           platform::ShellLinks& links, const platform::Registry& registry) {
    const auto link = links.Create();
    link->SetPath(Target);
    link->SetArguments(Arguments);
    link->SetDescription(Description);
    const std::string file_name = ShortcutFileName(Target, LinkName);
    const std::string folder = ShortcutPlaceFolder(Place, SubFolder, registry);
    // This return comes before any Save, so no file is written.
    if (folder.empty()) return {};
    const std::string link_path = ShortcutLinkPath(folder, Place, SubFolder, file_name);
    link->SetWorkingDirectory(ShortcutWorkFolder(Target, WorkFolder));
    (void)link->Save(link_path);  // the link's path is the answer either way, as the suite's callers expect
    return link_path;
}

}  // namespace holter::shell
