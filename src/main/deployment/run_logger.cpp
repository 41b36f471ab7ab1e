#include "main/deployment/run_logger.h"

#include "main/installation/installation_texts.h"

namespace holter::deployment {

using namespace installation;

namespace {

// What a step does, in the words of the people who read the log; the program's own name of the step
// follows it in brackets for whoever supports them.
const char* StepTitle(InstallStep step) {
    switch (step) {
        case InstallStep::Checks: return "проверки перед установкой";
        case InstallStep::TargetFolder: return "папка установки";
        case InstallStep::Options: return "параметры holter.ini";
        case InstallStep::SettingsFiles: return "настроечные файлы";
        case InstallStep::DatabaseFolder: return "папка базы данных";
        case InstallStep::DatabaseFile: return "файл базы данных";
        case InstallStep::EngineFiles: return "файлы сервера базы данных";
        case InstallStep::LanguageFiles: return "языковые файлы сервера";
        case InstallStep::EngineFunctions: return "функции сервера";
        case InstallStep::SuiteLibraries: return "библиотеки функций комплекса";
        case InstallStep::LastNumber: return "файл последнего номера";
        case InstallStep::SecondBrand: return "файл btooth.ini";
        case InstallStep::Fonts: return "шрифты";
        case InstallStep::Driver: return "драйвер устройства";
        case InstallStep::Backup: return "папка выпусков";
        case InstallStep::Updater: return "файлы обновления";
        case InstallStep::Release: return "сценарий выпуска и уровень выпуска";
        case InstallStep::Shortcut: return "ярлык на рабочем столе";
        case InstallStep::Closing: return "завершение";
    }
    return "?";
}

const char* Answer(bool yes) { return yes ? "Да" : "Нет"; }

}  // namespace

void RunLogger::Flush() {
    for (const auto& [index, line] : pending_) log_.Line(line.text, line.when);
    pending_.clear();
}

void RunLogger::Note(const std::string& text) {
    Flush();
    log_.Line(text);
}

int RunLogger::Append(const std::string& line) {
    // A new line means the earlier ones are done: they are written before it, in their order.
    Flush();
    const int index = shown_.Append(line);
    pending_[index] = {line, log_.Now()};
    return index;
}

void RunLogger::Replace(int index, const std::string& line) {
    shown_.Replace(index, line);
    // A line already written that changes again is written again as it now reads.
    pending_[index] = {line, log_.Now()};
}

void RunLogger::ShowProgressPage() {
    Flush();  // the page empties its log: indices start again
    shown_.ShowProgressPage();
}

void RunLogger::ShowFontSizePage() {
    small_font_screen_ = true;
    Note("Экран с мелким шрифтом (меньше 100 точек на дюйм).");
    if (!silent_) shown_.ShowFontSizePage();
}

void RunLogger::NoteError(const std::string& text) {
    if (text == last_error_) return;
    last_error_ = text;
    Note("Сообщение об ошибке: " + text);
}

bool RunLogger::NoteAnswer(const std::string& question, bool yes) {
    Note("Вопрос: " + question + " Ответ: " + Answer(yes) + (silent_ ? " (без участия пользователя)" : ""));
    return yes;
}

void RunLogger::ShowError(const std::string& text) {
    NoteError(text);
    if (!silent_) shown_.ShowError(text);
}

bool RunLogger::Confirm(const std::string& question) {
    Flush();  // the lines before the question are on disk while the user thinks
    // Silently the only question of a run is whether to leave the installer at its end: Yes.
    return NoteAnswer(question, silent_ || shown_.Confirm(question));
}

bool RunLogger::ConfirmWarning(const std::string& question) {
    Flush();
    // The restart question: a silent run never restarts the computer on its own.
    return NoteAnswer(question, !silent_ && shown_.ConfirmWarning(question));
}

bool RunLogger::AskRetry(const std::string& text) {
    Flush();
    // Files held open: a silent run cannot ask anybody to close a program, so it gives up.
    const bool retry = !silent_ && shown_.AskRetry(text);
    Note("Вопрос: " + text + " Ответ: " + (retry ? "Повторить" : "Отмена") +
         (silent_ ? " (без участия пользователя)" : ""));
    return retry;
}

void RunLogger::OnStepEnded(const StepEnded& ended) {
    if (ended.result == StepResult::Done) return;
    if (ended.step == InstallStep::Driver && ended.result == StepResult::Failed) driver_not_installed_ = true;
    const char* how = ended.result == StepResult::Failed    ? "ошибка, установка продолжена"
                      : ended.result == StepResult::Stopped ? "ошибка, установка остановлена"
                                                            : "ошибка, установка прервана";
    // A raised error is reported in full right after this line (the error report); the others have only this.
    const bool with_text = !ended.error.empty() && ended.result != StepResult::Raised;
    // A message of several lines (a list of files) is in the log already: its first line names it here.
    Note(std::string("Шаг «") + StepTitle(ended.step) + "» (" + StepName(ended.step) + "): " + how +
         (with_text ? ": " + ended.error.substr(0, ended.error.find('\n')) : ""));
}

void RunLogger::OnProgramEnded(const ProgramEnded& ended) {
    // "программа" is feminine, "сценарий" masculine: the verbs agree with them.
    const bool driver = ended.program == ChildProgram::DriverInstaller;
    const std::string what = driver ? "Программа установки драйвера " : "Сценарий выпуска ";
    const std::string where = what + ended.path + " (рабочая папка " + ended.working_folder + ")";
    if (ended.started)
        Note(where + (driver ? " завершилась" : " завершился") + " с кодом " + std::to_string(ended.exit_code));
    else
        Note(where + (driver ? " не запустилась" : " не запустился") +
             (ended.failure.empty() ? std::string() : ": " + ended.failure));
}

void RunLogger::OnDatabaseSkipped(const DatabaseSkipped& skipped) {
    Note("База данных уже есть и оставлена как была: " + skipped.path);
}

void RunLogger::OnErrorReported(const ErrorReported& reported) { NoteError(reported.text); }

void RunLogger::OnChecksPassed(const ChecksPassed& passed) {
    Note("Проверки перед установкой пройдены за " + std::to_string(passed.milliseconds) + " мс: файлов дистрибутива " +
         std::to_string(passed.files_checked) + ", нужно места " +
         std::to_string(installation::texts::NeededMebibytes(passed.bytes_needed)) + " МБ, свободно " +
         (passed.bytes_free ? std::to_string(installation::texts::FreeMebibytes(*passed.bytes_free)) + " МБ" : std::string("неизвестно")) +
         ", занятых файлов нет.");
}

void RunLogger::OnChangesKept(const ChangesKept& kept) {
    for (const std::string& old_copy : kept.old_copies_left)
        Note("Не удалось удалить прежнюю копию файла (она оставлена и ничему не мешает): " + old_copy);
}

void RunLogger::OnInstallationEnded(const InstallationOutcome&) { Flush(); }

}  // namespace holter::deployment
