// The checks step: nothing is changed until the distribution, the volume and the target's files allow
// the whole run.
#include <algorithm>
#include <cstdint>

#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"
#include "main/installation/pre_install_checks.h"

namespace holter::installation {
namespace {

// Each line of a message as a line of the progress log.
void AppendLines(RunContext& run, const std::string& message) {
    // Splits on '\n' and appends each nonempty piece. The `<=` lets a last line without a newline
    // through. Example: "a\n\nb" logs "a" and "b" and drops the empty middle line; start then
    // reaches 5, past size 4, and the loop ends.
    for (std::size_t start = 0; start <= message.size();) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        if (end > start) run.window.Append(message.substr(start, end - start));
        start = end + 1;
    }
}

// A refusal is shown as an error, reported to the observer and copied into the log, and then the
// run stops.
StepOutcome Refuse(RunContext& run, const std::string& message) {
    run.window.ShowError(message);
    run.observer.OnErrorReported({message});
    AppendLines(run, message);
    return {StepResult::Stopped, message};
}

// Milliseconds since midnight, with the date ignored, so only intervals shorter than a day are
// measured correctly.
std::int64_t Milliseconds(const platform::LocalDateTime& at) {
    return ((at.hour * 60 + at.minute) * 60 + at.second) * std::int64_t{1000} + at.millisecond;
}

}  // namespace

StepOutcome ChecksStep(RunContext& run) {
    // Loops only when the user asks to retry over held files, and every pass repeats the whole
    // check.
    for (;;) {
        const platform::LocalDateTime started = run.services.process.LocalNow();
        const CheckFindings found = CheckBeforeInstalling(run.services, run.choices, run.distribution, run.target);
        if (!found.missing.empty()) return Refuse(run, MissingFilesMessage(found));
        if (found.short_of_room()) return Refuse(run, texts::NoRoomMessage(found.bytes_needed, *found.bytes_free));
        if (found.held.empty()) {
            std::int64_t took = Milliseconds(run.services.process.LocalNow()) - Milliseconds(started);
            // Example: started at 23:59:59.900 and done at 00:00:00.100 gives 100 - 86399900 =
            // -86399800, plus 86400000 = 200.
            if (took < 0) took += std::int64_t{24} * 3600 * 1000;  // past midnight
            run.observer.OnChecksPassed(
                {found.files_checked, found.bytes_needed, found.bytes_free, static_cast<int>(took)});
            return StepResult::Done;
        }
        const std::string question = HeldFilesMessage(found);
        if (run.window.AskRetry(question)) continue;
        // Only the part before the first blank line is logged. With no blank line, find gives npos
        // and substr keeps the whole question.
        AppendLines(run, question.substr(0, question.find("\n\n")));
        return {StepResult::Stopped, question};
    }
}

}  // namespace holter::installation
