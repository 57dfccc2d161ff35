#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run with the broken promise named: libFuzzer keeps the input that did it.
inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}
