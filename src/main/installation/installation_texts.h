#pragma once
// Every text that the installation itself puts into the progress log or shows the user.
// (The font step adds its own lines; see main/font_installation.h.)
#include <cstdint>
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

// The checks before the first change (lines joined by "\n"; each file on a line of its own).
inline constexpr char kMissingFiles[] = "В дистрибутиве нет файлов:";
inline constexpr char kUnreadable[] = " (не удаётся прочитать: ";  // + the system's reason + ")"
inline constexpr char kHeldFiles[] = "Файлы комплекса заняты другими программами:";
inline constexpr char kHeldFilesAdvice[] =
    "Закройте эти программы и нажмите «Повторить» или нажмите «Отмена», чтобы отказаться от установки.";
// "Недостаточно места на диске: нужно N МБ, свободно M МБ." (mebibytes, as Windows counts them).
std::string NoRoomMessage(std::uint64_t needed, std::uint64_t free);
// Sizes in mebibytes as the messages show them: what is needed rounded up, what is free rounded down, so
// that the figures never make a shortage look smaller than it is.
std::uint64_t NeededMebibytes(std::uint64_t bytes);
std::uint64_t FreeMebibytes(std::uint64_t bytes);

// A run that stopped before its point of no return: what undoing it did.
std::string UndoneLine(int restored, int removed);
// A run that stopped after it: nothing is undone.
inline constexpr char kKeptAfterStop[] =
    "Сделанное до остановки сохранено: запущенные программы установки отменить нельзя.";

inline constexpr char kClosingQuestion[] = "Установка завершена. Выйти из программы установки?";

// The restart question of the font-size page: three lines joined by CR LF.
inline constexpr char kRestartQuestion[] =
    "Изменения в настройки внесены, для того чтобы они\r\n"
    "вступили в силу, требуется перзагрузить операционную систему.\r\n"
    "Выполнить перезагрузку сейчас?";

// The font size that the font-size page asks the system for.
inline constexpr char kRequestedFontSize[] = "120";

}  // namespace holter::installation::texts
