// One file copy as the progress log shows it.
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {

bool LoggedCopy(RunContext& run, const std::string& name, const std::string& source, const std::string& dest) {
    const std::string line = texts::CopyLine(name);
    const int index = run.window.Append(line);
    run.window.Pump();
    int shown_percent = -1;
    // Between the copy's blocks the window takes its messages; a large file's line shows the share done.
    const auto progress = [&](std::uint64_t done, std::uint64_t total) {
        if (total >= kShowShareFrom) {
            const int percent = static_cast<int>(done * 100 / total);
            if (percent != shown_percent) {
                shown_percent = percent;
                run.window.Replace(index, line + " " + std::to_string(percent) + "%");
            }
        }
        run.window.Pump();
    };
    bool copied = false;
    try {
        copied = run.services.operations.CopyOneFile(source, dest, progress);
    } catch (...) {
        // An unfinished copy keeps its plain line, without an outcome word.
        if (shown_percent >= 0) run.window.Replace(index, line);
        throw;
    }
    run.window.Replace(index, line + (copied ? texts::kDone : texts::kFailed));
    return copied;
}

}  // namespace holter::installation
