/*
 * Carries out a removal plan and reports what happened. Files are removed through a stamp-checked
 * removal, then folders, then this installation's own shortcuts. The programs-list entries and the
 * record go only when everything before them succeeded. The plan inside the report is updated
 * wherever the outcome differs from the decision, so KeptMessage shows what actually stayed.
 * Helpers here read the record, name reasons and work out where the suite's shortcuts lie.
 */
#include "main/uninstall/uninstall_run.h"

#include <stdexcept>

#include "main/installation/string_resources.h"
#include "main/uninstall/programs_entry.h"
#include "platform/folder_paths.h"
#include "shell/shortcut.h"

namespace holter::uninstall {
namespace {

// The message stays readable on one screen; the log lists everything.
constexpr size_t kMessageLines = 25;

// Folders are shown with a trailing "\" to tell them apart from files.
std::string shown_path(const Decision& decision) { return decision.path + (decision.folder ? "\\" : ""); }

}  // namespace

InstallRecord ReadRecord(const std::string& target, const platform::FileSystem& files) {
    const std::string path = target + kRecordFileName;
    const auto text = files.ReadWholeFile(path);
    // A missing record throws before parsing, and the message carries the path looked at.
    if (!text) throw std::runtime_error("Не найдена запись об установке " + path + ". Ничего не удалено.");
    try {
        return ParseRecord(*text);
    } catch (const DamagedRecord& damaged) {
        // A damaged record is thrown again with its file's path added to the parser's own message.
        throw DamagedRecord(std::string(damaged.what()) + "\nФайл: " + path + ". Ничего не удалено.");
    }
}

std::string ReasonText(Reason reason) {
    switch (reason) {
        case Reason::unchanged: return "не изменялся после установки";
        case Reason::emptied: return "папка пуста";
        case Reason::changed: return "изменён после установки";
        case Reason::missing: return "уже отсутствует";
        case Reason::database: return "база данных";
        case Reason::settings: return "настройки";
        case Reason::install_log: return "журнал установки";
        case Reason::not_recorded: return "не создавался программой установки";
        case Reason::holds_files: return "в папке остались сохранённые файлы";
    }
    // Reached only for a value outside the listed reasons; gives an empty text.
    return {};
}

std::string SuiteDesktopShortcut(const std::string& target, const platform::ProgramResources& resources,
                                 const platform::Registry& registry) {
    const std::string folder = shell::ShortcutPlaceFolder(shell::spDesktop, "", registry);
    // With no desktop folder known there is no path, and no recorded shortcut counts as the
    // suite's.
    if (folder.empty()) return {};
    return shell::ShortcutLinkPath(folder, shell::spDesktop, "",
                                   shell::ShortcutFileName(target + resources.Text(installation::kMainProgramResource),
                                                           resources.Text(installation::kProductNameResource)));
}

std::string SuiteShortcutIn(const std::string& desktop, const std::string& target,
                            const platform::ProgramResources& resources) {
    if (desktop.empty()) return {};
    // As the shortcut step names it there (spFolder: the folder is the link's own).
    const std::string folder = platform::without_trailing_separator(desktop);
    return shell::ShortcutLinkPath(folder, shell::spFolder, folder,
                                   shell::ShortcutFileName(target + resources.Text(installation::kMainProgramResource),
                                                           resources.Text(installation::kProductNameResource)));
}

UninstallReport RemoveInstallation(const std::string& target, const InstallRecord& record, const RemovalScope& own,
                                   platform::FileTree& tree, platform::Registry& registry, const UninstallLog& log) {
    // The plan is made from one listing taken here; later changes to the folder are caught only by
    // the stamp check in RemoveListedFile.
    UninstallReport report{PlanRemoval(record, tree.List(target)), {}};
    const auto removed = [&](const std::string& shown, bool done) {
        if (done)
            log("Удалено: " + shown);
        else {
            log("Не удалось удалить: " + shown);
            // Each failure is kept in the report for the message and for the decision on whether
            // to go on to the entries and the record.
            report.failed.push_back(shown);
        }
    };
    const auto kept = [&](const std::string& shown, Reason reason) {
        log("Сохранено: " + shown + " (" + ReasonText(reason) + ")");
    };

    // Returns the stamp of the first record line with that path, or an empty stamp when there is
    // none.
    const auto recorded_stamp = [&](const std::string& path) {
        for (const auto& file : record.files)
            if (SamePath(file.path, path)) return file.stamp;
        return platform::FileStamp{};
    };
    for (auto& decision : report.plan.files) {
        if (decision.verdict == Verdict::remove) {
            // Removed through a handle, and only while it is still the file the installation left inside the
            // folder: a file changed since the listing, or a link put in its place, is kept.
            const platform::ListedRemoval done =
                tree.RemoveListedFile(target + decision.path, recorded_stamp(decision.path), target);
            // A removal that succeeded or failed is logged as such. Only "kept" falls through and
            // is turned into a kept, changed file.
            if (done != platform::ListedRemoval::kept) {
                removed(decision.path, done == platform::ListedRemoval::removed);
                continue;
            }
            decision.verdict = Verdict::keep;
            decision.reason = Reason::changed;
        }
        if (decision.verdict == Verdict::keep) kept(decision.path, decision.reason);
    }
    for (auto& decision : report.plan.folders) {
        if (decision.verdict == Verdict::remove) {
            if (tree.RemoveEmptyFolder(target + decision.path)) {
                log("Удалено: " + shown_path(decision));
                continue;
            }
            // A file that could not be removed keeps its folder; that is no second fault.
            decision.verdict = Verdict::keep;
            decision.reason = Reason::holds_files;
        }
        if (decision.verdict == Verdict::keep) kept(shown_path(decision), decision.reason);
    }
    // Matches this user's desktop shortcut or the public one. An empty candidate never matches.
    const auto own_shortcut = [&](const std::string& path) {
        for (const std::string* candidate : {&own.shortcut, &own.public_shortcut})
            if (!candidate->empty() && SamePath(path, *candidate)) return true;
        return false;
    };
    for (const auto& link : record.shortcuts) {
        if (!own_shortcut(link.path)) {
            log("Сохранено: " + link.path + " (не ярлык этой установки)");
            continue;
        }
        if (!tree.Stamp(link.path)) continue;  // gone already: nothing to say
        const platform::ListedRemoval done =
            tree.RemoveListedFile(link.path, link.stamp, platform::folder_part(link.path));
        if (done == platform::ListedRemoval::kept)
            kept(link.path, Reason::changed);
        else
            removed(link.path, done == platform::ListedRemoval::removed);
    }
    // After any failure the entries and the record are left in place, so the removal can be run
    // again.
    if (!report.complete()) return report;

    for (const auto& entry : record.entries) {
        if (!IsOwnEntry(entry, own.product_name, target, registry)) {
            log("Сохранена запись в списке программ: " + entry.key + " (не запись этой установки)");
            continue;
        }
        // A machine-wide entry goes only when the scope allows machine entries, that is when the
        // record lay in its own folder.
        if (entry.hive == platform::RegistryHive::machine && !own.machine_entries) {
            log("Сохранена запись в списке программ: " + entry.key +
                " (запись для всего компьютера, а запись об установке лежит в папке, которую может изменить любой)");
            continue;
        }
        // An entry already gone is no fault: the list holds it no more, which is all that matters.
        if (registry.DeleteKey(entry.hive, entry.key)) log("Удалена запись в списке программ: " + entry.key);
    }
    const std::string record_folder = own.record_folder.empty() ? target : own.record_folder;
    // The record goes last; a failure here still leaves the report incomplete.
    if (tree.RemoveFile(record_folder + kRecordFileName))
        log("Удалено: " + std::string(kRecordFileName));
    else
        report.failed.push_back(kRecordFileName);
    return report;
}

std::string KeptMessage(const std::string& product_name, const UninstallReport& report) {
    std::vector<std::string> lines;
    bool database = false, settings = false;
    // Only kept decisions are listed. The database and settings show as one line each, however
    // many of their paths were kept.
    const auto add = [&](const Decision& decision) {
        if (decision.verdict != Verdict::keep) return;
        if (decision.reason == Reason::database) {
            if (!database) lines.push_back(std::string(kDatabaseFolder) + "\\ — " + ReasonText(decision.reason));
            database = true;
        } else if (decision.reason == Reason::settings) {
            if (!settings) lines.push_back(std::string(kSettingsFolder) + "\\ — " + ReasonText(decision.reason));
            settings = true;
        } else {
            lines.push_back(shown_path(decision) + " — " + ReasonText(decision.reason));
        }
    };
    for (const auto& decision : report.plan.files) add(decision);
    for (const auto& decision : report.plan.folders) add(decision);

    std::string message = "Комплекс \"" + product_name + "\" " + (report.complete() ? "удалён." : "удалён не полностью.");
    if (!report.failed.empty()) {
        message += "\n\nНе удалось удалить (файл занят другой программой или нет прав); запустите удаление ещё раз:";
        for (const auto& path : report.failed) message += "\n" + path;
    }
    if (!lines.empty()) {
        message += "\n\nСохранено в папке установки:";
        // At most 25 lines are shown: with 30 kept lines, 25 appear, followed by a note for the 5
        // more.
        for (size_t i = 0; i < lines.size() && i < kMessageLines; ++i) message += "\n" + lines[i];
        if (lines.size() > kMessageLines)
            message += "\n... и ещё " + std::to_string(lines.size() - kMessageLines) + " (см. install.log)";
    }
    return message;
}

}  // namespace holter::uninstall
