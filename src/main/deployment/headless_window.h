#pragma once
// The window of a /VERYSILENT installation: there is none. The progress log is kept in memory (the
// installation log gets its lines through the run logger), nothing is shown, and a request to close has
// nothing to close: the run ends when the installation returns.
#include <string>
#include <vector>

#include "main/installation/installation_window.h"

namespace holter::deployment {

class HeadlessWindow final : public installation::InstallationWindow {
public:
    int Append(const std::string& line) override {
        lines_.push_back(line);
        return static_cast<int>(lines_.size()) - 1;
    }
    void Replace(int index, const std::string& line) override { lines_.at(static_cast<std::size_t>(index)) = line; }
    std::string Line(int index) const override { return lines_.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& lines() const { return lines_; }

    void Pump() override {}
    void SetHourglass(bool) override {}
    void SetCloseAllowed(bool) override {}
    void ShowProgressPage() override { lines_.clear(); }
    void ShowFontSizePage() override {}
    void EnableExit() override {}
    void RepaintLog() override {}
    // Nobody to show it to: the run logger has written it down.
    void ShowError(const std::string&) override {}
    // Never asked: the run logger answers a silent run's questions.
    bool Confirm(const std::string&) override { return false; }
    bool ConfirmWarning(const std::string&) override { return false; }
    bool AskRetry(const std::string&) override { return false; }
    void RequestClose() override {}

private:
    std::vector<std::string> lines_;
};

}  // namespace holter::deployment
