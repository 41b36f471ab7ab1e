#pragma once
// Every text that the installation itself puts into the progress log or shows the user.
// (The font step adds its own lines; see main/font_installation.h.)
#include <string>
#include <string_view>

namespace holter::installation::texts {

inline constexpr char kFolderCreated[] = "Каталог создан...";
inline constexpr char kFolderNotCreated[] = "Ошибка при создании каталога!";
inline constexpr char kSettingsFiles[] = "Создание настроечных файлов....";
inline constexpr char kDatabaseFolderCreated[] = "Каталог <DTAfb> создан...";
inline constexpr char kDatabaseFolderNotCreated[] = "Ошибка при создании каталога <DTAfb>!";
inline constexpr char kDriverStarted[] = "Началась установка драйверов устройства...";
inline constexpr char kDriverFinished[] = "Установка драйверов устройства завершена";
inline constexpr char kDriverNotDone[] = "Установка драйверов устройства не выполнена";
// Why the driver step did not run the installer.
inline constexpr char kDriverNotDelivered[] = "программа установки драйвера не доставлена из дистрибутива: ";  // + path

// Outcome words, appended to a line with nothing between.
inline constexpr char kDone[] = "Завершено";
inline constexpr char kFailed[] = "ОШИБКА!!!";
// The outcome of the database file's line when the clinic's database is already there.
inline constexpr char kDatabaseKept[] = "Пропущено (база данных уже есть)";

// "Копирование файла " + the bare file name + "....".
inline std::string CopyLine(std::string_view file_name) {
    return "Копирование файла " + std::string(file_name) + "....";
}

// The errors of the release step (raised, so they reach the standard error report).
inline constexpr char kNoReleaseFolder[] = "Не найдено ни одной папки выпуска в ";   // + target + "backup\"
inline constexpr char kBadReleaseFolderName[] = "Имя папки выпуска не оканчивается датой ДДММГГ: ";  // + path
inline constexpr char kScriptNotRefreshed[] =
    "Сценарий выпуска не обновлён из дистрибутива и не запущен: ";  // + path

inline constexpr char kClosingQuestion[] = "Установка завершена. Выйти из программы установки?";

// The restart question of the font-size page: three lines joined by CR LF.
inline constexpr char kRestartQuestion[] =
    "Изменения в настройки внесены, для того чтобы они\r\n"
    "вступили в силу, требуется перзагрузить операционную систему.\r\n"
    "Выполнить перезагрузку сейчас?";

// The font size that the font-size page asks the system for.
inline constexpr char kRequestedFontSize[] = "120";

}  // namespace holter::installation::texts
