#pragma once
// Diagnostic logging. Game code logs only while debugging is switched on (Main.isDebug);
// warnings about lost or repaired data are always written, to stderr, because a player may need them.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error
};

class Log
{
public:
    // Debug and Info lines are dropped unless verbose is set; Warning and Error always go out.
    static void SetVerbose(bool verbose);
    static bool Verbose();
    // Replaces the sink (tests capture lines with it); an empty function restores stderr.
    static void SetSink(std::function<void(LogLevel, std::string_view)> sink);
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args> static void Debug(fmt::format_string<Args...> f, Args&&... args)
    {
        if (Verbose())
            Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args)
    {
        if (Verbose())
            Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
};

} // namespace engine
