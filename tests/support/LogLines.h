#pragma once
// The warning and error lines logged while an object of this class lives.
#include "engine/core/Log.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class LogLines
{
public:
    LogLines()
    {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
                lines.emplace_back(text);
        });
    }
    ~LogLines() { engine::Log::SetSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // The lines holding every one of the parts.
    int CountWith(std::initializer_list<std::string_view> parts) const
    {
        int n = 0;
        for (const std::string& line : lines)
        {
            bool all = true;
            for (std::string_view p : parts)
                all = all && line.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> lines;
};
