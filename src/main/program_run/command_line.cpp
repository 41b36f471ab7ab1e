#include "main/program_run/command_line.h"

#include <algorithm>

namespace holter::program_run {

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::string current;
    bool in_argument = false, quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            in_argument = true;  // "" is an argument, though an empty one
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_argument) arguments.push_back(std::move(current));
            current.clear();
            in_argument = false;
        } else {
            current += c;
            in_argument = true;
        }
    }
    if (in_argument) arguments.push_back(std::move(current));
    return arguments;
}

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // Switch names are Latin; bytes of Cyrillic letters (all above 127) stay as they are.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

std::string NotUnderstood(const std::string& argument) {
    return "Неизвестный параметр командной строки: " + argument;
}

// Stores a value switch; false when an earlier one gave a different value.
bool SetOnce(std::optional<std::string>& slot, std::string value) {
    if (slot && *slot != value) return false;
    slot = std::move(value);
    return true;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view arguments) {
    CommandLine result;
    InstallOptions& options = result.options;
    bool very_silent = false, silent = false;
    // The first error is kept, and the arguments after it are still read: a silent switch anywhere keeps
    // the run silent (a message box would hold a deployment system waiting), and /LOG says where to tell.
    const auto refuse = [&result](std::string error) {
        if (result.error.empty()) result.error = std::move(error);
    };
    for (const std::string& argument : SplitArguments(arguments)) {
        // An empty argument is what a script passes for an empty variable ("%EXTRA%"): nothing asked.
        if (argument.empty()) continue;
        if (argument[0] != '/' && argument[0] != '-') {
            refuse(NotUnderstood(argument));
            continue;
        }
        const std::string_view body = std::string_view(argument).substr(1);
        const std::size_t equals = body.find('=');
        const std::string name = Upper(body.substr(0, equals));
        const std::optional<std::string> value =
            equals == std::string_view::npos ? std::nullopt : std::optional<std::string>(body.substr(equals + 1));

        if (name == "DIR" && value) {
            if (!SetOnce(options.folder, *value)) refuse("Параметр /DIR указан несколько раз с разными папками.");
        } else if (name == "LOG") {
            if (value && !SetOnce(options.log_file, *value))
                refuse("Параметр /LOG указан несколько раз с разными файлами.");
        } else if (value) {
            refuse(NotUnderstood(argument));  // a switch without a value was given one
        } else if (name == "SILENT") {
            silent = true;
        } else if (name == "VERYSILENT") {
            very_silent = true;
        } else if (name == "NODRIVER") {
            options.install_driver = false;
        } else if (name == "LARGEFONTS") {
            options.large_fonts = true;
        } else if (name == "ALLUSERS") {
            options.all_users = true;
        } else if (name == "?" || name == "HELP") {
            options.help = true;
        } else {
            refuse(NotUnderstood(argument));
        }
    }
    // Both silent switches: the quieter one wins, as callers of other installers expect.
    options.mode = very_silent ? RunMode::VerySilent : silent ? RunMode::Silent : RunMode::Wizard;
    if (options.log_file && options.log_file->empty()) {
        options.log_file.reset();
        refuse("Параметр /LOG указан без имени файла.");
    }
    return result;
}

std::string HelpText(const std::string& default_folder) {
    return "Параметры программы установки (регистр букв не важен, вместо \"/\" можно писать \"-\"):\r\n"
           "\r\n"
           "/SILENT — установка без вопросов: окно сразу показывает ход установки и закрывается само.\r\n"
           "/VERYSILENT — установка без окна.\r\n"
           "/DIR=\"папка\" — папка установки (по умолчанию " + default_folder + ").\r\n"
           "/NODRIVER — не устанавливать драйвер устройства.\r\n"
           "/LOG=\"файл\" — куда писать журнал установки (по умолчанию install.log в папке установки).\r\n"
           "/LARGEFONTS — при мелком шрифте экрана включить крупный шрифт (нужна перезагрузка, "
           "компьютер не перезагружается сам).\r\n"
           "/ALLUSERS — ярлык на общем рабочем столе, который видят все пользователи (так же при запуске "
           "от имени системы).\r\n"
           "/? или /HELP — эта справка.\r\n"
           "\r\n"
           "Коды завершения при /SILENT и /VERYSILENT: 0 — установлено; 3010 — установлено, нужна "
           "перезагрузка; 1603 — ошибка установки; 1618 — программа установки уже запущена; "
           "1639 — непонятная командная строка.";
}

}  // namespace holter::program_run
