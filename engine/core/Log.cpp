/*
 * Passes each line to one destination: the installed sink if there is one, otherwise stderr. Write
 * never checks the verbose flag stored here, so code calling it directly bypasses the filter that
 * Debug and Info apply.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine
{
namespace
{
bool g_verbose = false;
// Built on first use, so logging during static initialisation still finds a constructed function.
std::function<void(LogLevel, std::string_view)>& Sink()
{
    static std::function<void(LogLevel, std::string_view)> sink;
    return sink;
}
const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::SetVerbose(bool verbose)
{
    g_verbose = verbose;
}
bool Log::Verbose()
{
    return g_verbose;
}
void Log::SetSink(std::function<void(LogLevel, std::string_view)> sink)
{
    Sink() = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view text)
{
    if (Sink())
    {
        Sink()(level, text);
        return;
    }
    // A string_view need not end in a null character, so the precision limits what is read.
    std::fprintf(stderr, "tessar %s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

} // namespace engine
