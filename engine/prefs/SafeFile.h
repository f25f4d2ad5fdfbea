#pragma once
// Files written whole through a temporary file beside them, without ever following a link planted at a name on
// the way: the temporary is created exclusively (O_EXCL | O_NOFOLLOW) under a fresh name, then renamed over the
// target, so the target is either the old file or the whole new one, and a link at the target is replaced, not
// written through.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{

class SafeFile
{
public:
    // Creates a new empty file <target>.tmp-<pid>-<n> in target's folder; returns its descriptor, or -1 with
    // error set. An existing file or link at the name is never opened: the next name is tried.
    static int CreateBeside(const std::filesystem::path& target, std::filesystem::path& temp, std::string& error);
    // A new temporary beside target (as CreateBeside) holding bytes, flushed to the disk and closed; the caller
    // renames it into place or removes it.
    static bool CreateWith(const std::filesystem::path& target, std::string_view bytes, std::filesystem::path& temp,
                           std::string& error);
    // Writes bytes to a new temporary beside target, flushes it to the disk and renames it over target.
    static bool Replace(const std::filesystem::path& target, std::string_view bytes, std::string& error);
    static bool Read(const std::filesystem::path& file, std::string& bytes, std::string& error);
};

} // namespace engine
