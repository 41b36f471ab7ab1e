/*
 * Decides whether this start is a removal and reads its other switches through the installer's own
 * parser. A removal is requested by the program's file name or by a /UNINSTALL switch. The
 * remaining arguments are quoted again and parsed as one line. Switches that only mean something
 * for an installation are turned into a parse error.
 */
#include "main/uninstall/uninstall_command_line.h"

#include "main/uninstall/install_record.h"

namespace holter::uninstall {
namespace {

bool is_uninstall_switch(const std::string& argument) {
    // Ten characters: one sign, "/" or "-", followed by the nine letters of UNINSTALL, compared
    // through SamePath.
    return argument.size() == 10 && (argument[0] == '/' || argument[0] == '-') && SamePath(argument.substr(1), "UNINSTALL");
}

}  // namespace

UninstallCommandLine ReadUninstallCommandLine(std::string_view arguments, std::string_view program_file_name) {
    UninstallCommandLine result;
    // Being started under the uninstaller's file name is already a removal, even without the
    // switch.
    result.requested = SamePath(std::string(program_file_name), kUninstallerFileName);
    // Everything but /UNINSTALL goes to the installer's own reading, each argument quoted again so that
    // it is split as it was.
    std::string rest;
    for (const std::string& argument : program_run::SplitArguments(arguments)) {
        if (is_uninstall_switch(argument)) {
            result.requested = true;
            continue;
        }
        rest += "\"" + argument + "\" ";
    }
    // When the start is not a removal the line is left unparsed, for the installer's own reading.
    if (!result.requested) return result;
    result.line = program_run::ParseCommandLine(rest);
    const program_run::InstallOptions& options = result.line.options;
    // Only a line the parser understood gets this error, so a parse error of its own is kept.
    // Large fonts are named first when both an installation switch and large fonts are given.
    if (result.line.understood() && (!options.install_driver || options.large_fonts))
        result.line.error = std::string("Параметр ") + (options.large_fonts ? "/LARGEFONTS" : "/NODRIVER") +
                            " относится к установке, а не к удалению.";
    return result;
}

// The exit codes listed here match those that Uninstall and the command-line reading return.
std::string UninstallHelpText() {
    return "Удаление комплекса: команда из списка установленных программ (Uninstall.exe /UNINSTALL /DIR=\"папка\") "
           "или Install.exe /UNINSTALL.\r\n\r\n"
           "/SILENT, /VERYSILENT — удалить без вопросов и сообщений\r\n"
           "/DIR=\"папка\" — папка установки (по умолчанию — папка программы)\r\n"
           "/LOG=\"файл\" — журнал (по умолчанию install.log в папке установки)\r\n\r\n"
           "База данных (DTAfb), настройки (Settings), install.log, изменённые файлы и файлы, которые не "
           "создавала программа установки, сохраняются.\r\n\r\n"
           "Коды завершения: 0 — удалено; 1602 — отменено; 1603 — ошибка (ничего не удалено или удалено не всё); "
           "1618 — уже запущена программа установки; 1639 — неверная командная строка.";
}

}  // namespace holter::uninstall
