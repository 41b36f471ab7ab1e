// The fuzz targets' assertion: a broken promise ends the run (libFuzzer keeps the input) after naming the
// check and its line, so the crash report says which promise was broken.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace holter::fuzz {

[[noreturn]] inline void fail_check(const char* target, const char* condition, int line) {
    std::fprintf(stderr, "%s: line %d: check failed: %s\n", target, line, condition);
    std::abort();
}

}  // namespace holter::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? void() : ::holter::fuzz::fail_check(__FILE__, #condition, __LINE__))
