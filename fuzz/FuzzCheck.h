#pragma once
// What the fuzz targets share: a failed property stops the run with a message, and libFuzzer keeps the input
// that made it fail.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Stops the run when `cond` is false: the property `what` of the code under test does not hold.
#define FUZZ_CHECK(cond, what)                                                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(cond))                                                                                                   \
        {                                                                                                              \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, what);                        \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// The input as text (any bytes, NUL included).
inline std::string_view FuzzText(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// True when TESSAR_FUZZ_SKIP (a comma-separated list) names this known, still open fault: a long run then steps
// around it to look for others. fuzz/README.md lists the names.
inline bool FuzzSkips(std::string_view fault)
{
    static const std::string skip = [] {
        const char* v = std::getenv("TESSAR_FUZZ_SKIP");
        return "," + std::string(v ? v : "") + ",";
    }();
    return skip.find("," + std::string(fault) + ",") != std::string::npos;
}
