#pragma once
// The verdict file of tests/e2e/in-prefix-copy.sh: a driver that runs in a copy of the Wine prefix appends
// its verdict there ("passed", "failed", ...), since a restart of the prefix may end it before its exit code
// can be read.
#include <functional>
#include <string>

namespace holter::e2e {

// The file that HOLTER_E2E_RESULT names, as a Windows path (a Linux path is reached through drive Z:);
// empty when the variable is not set.
std::wstring verdict_file();

// Appends the word and a line end to the verdict file, when there is one.
void record_verdict(const char* word);

// The body of a driver's wmain: runs `drive` in a COM apartment, prints an error that escapes it as a
// failure, records "passed" or "failed" in the verdict file and returns the exit code (0 when passed).
int drive_and_record(const std::function<int()>& drive);

}  // namespace holter::e2e
