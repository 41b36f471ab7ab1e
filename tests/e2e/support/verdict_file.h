#pragma once
// The verdict file of tests/e2e/in-prefix-copy.sh: a driver that runs in a copy of the Wine prefix appends
// its verdict there ("passed", "failed", ...), since a restart of the prefix may end it before its exit code
// can be read.
#include <string>

namespace holter::e2e {

// The file that HOLTER_E2E_RESULT names, as a Windows path (a Linux path is reached through drive Z:);
// empty when the variable is not set.
std::wstring verdict_file();

// Appends the word and a line end to the verdict file, when there is one.
void record_verdict(const char* word);

}  // namespace holter::e2e
