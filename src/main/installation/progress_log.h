#pragma once
// The progress log of the installation (the list box on the progress page), as the steps see it:
// lines are only appended; a step whose outcome is not yet known keeps the index of its line and later
// replaces that line with the same text followed by the outcome word.
#include <string>

namespace holter::installation {

class ProgressLog {
public:
    virtual ~ProgressLog() = default;
    // Appends a line and returns its index.
    virtual int Append(const std::string& line) = 0;
    // Replaces the line at index.
    virtual void Replace(int index, const std::string& line) = 0;
    // The line at index (used to append an outcome word to it).
    virtual std::string Line(int index) const = 0;
};

}  // namespace holter::installation
