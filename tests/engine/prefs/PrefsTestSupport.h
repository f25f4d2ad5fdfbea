#pragma once
// Shared by the preferences tests: a scratch directory, small and read-only file systems, a second connection to a
// store file, file bytes, a log catcher.
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TempDir.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace prefs_test
{

using ::TempDir;

// A tmpfs of the given size mounted on a fresh directory, unmounted at the end. Mounting needs root (or
// CAP_SYS_ADMIN): Mounted() is false otherwise, and WhyNot() says why, for the test to skip with.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const std::string& size)
    {
        const std::string options = "size=" + size;
        if (::mount("tmpfs", m_dir.Path().c_str(), "tmpfs", 0, options.c_str()) == 0)
            m_mounted = true;
        else
            m_whyNot = "cannot mount a " + size + " tmpfs (" + std::strerror(errno) + "; it needs root)";
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_dir.Path().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& WhyNot() const { return m_whyNot; }
    const std::filesystem::path& Path() const { return m_dir.Path(); }
    std::filesystem::path operator/(const std::string& name) const { return m_dir.Path() / name; }
    // Makes it read-only (remount), as a write-protected card or a read-only share would be.
    bool MakeReadOnly()
    {
        return m_mounted && ::mount(nullptr, m_dir.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    TempDir m_dir;
    bool m_mounted = false;
    std::string m_whyNot;
};

// A folder this process cannot write to, filled by fill() first: the folder's permissions for an ordinary user; for
// root, whom permissions do not stop, a tmpfs remounted read-only. Ready() is false (WhyNot() says why) when
// neither can be done.
class ReadOnlyFolder
{
public:
    template <typename Fill> explicit ReadOnlyFolder(Fill fill) : m_fs("1m")
    {
        if (::geteuid() != 0)
        {
            fill(m_plain.Path());
            m_ready = ::chmod(m_plain.Path().c_str(), 0555) == 0;
            m_path = m_plain.Path();
            if (!m_ready)
                m_whyNot = std::string("chmod failed: ") + std::strerror(errno);
            return;
        }
        if (!m_fs.Mounted())
        {
            m_whyNot = m_fs.WhyNot();
            return;
        }
        fill(m_fs.Path());
        m_ready = m_fs.MakeReadOnly();
        m_path = m_fs.Path();
        if (!m_ready)
            m_whyNot = std::string("cannot remount read-only: ") + std::strerror(errno);
    }
    ~ReadOnlyFolder()
    {
        if (::geteuid() != 0)
            ::chmod(m_plain.Path().c_str(), 0755); // so that TempDir can remove it
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& WhyNot() const { return m_whyNot; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    TempDir m_plain;
    SmallFileSystem m_fs;
    std::filesystem::path m_path;
    bool m_ready = false;
    std::string m_whyNot;
};

// A second, independent connection to the file, as the sqlite3 shell would have; or, with inspect set, one that
// reads the file as it lies (immutable: no locks, no -wal, nothing written).
class RawDb
{
public:
    explicit RawDb(const std::filesystem::path& file, bool inspect = false)
    {
        const int rc = inspect
                           ? sqlite3_open_v2(("file:" + file.string() + "?immutable=1").c_str(), &db_,
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                           : sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file;
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every row of the query's first column as text ("NULL" for null), columns joined by '|'.
    std::vector<std::string> Rows(const std::string& sql, bool quiet = false)
    {
        std::vector<std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        {
            if (!quiet)
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            sqlite3_finalize(stmt);
            return rows;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
                row += (c ? "|" : "") + (text ? std::string(text, size) : std::string("NULL"));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        return rows;
    }
    std::string One(const std::string& sql, bool quiet = false)
    {
        auto rows = Rows(sql, quiet);
        return rows.empty() ? "<no row>" : rows[0];
    }
    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string RandomBytes(std::size_t n)
{
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// The keys and the kinds of values of a save after several prestige runs. acBallDamage1 is a distinctive 4-byte
// int and musicVolume a float, so that tests can find their bytes.
inline void FillLikeALateGame(engine::PrefsStore& s)
{
    const std::pair<const char*, int> ints[] = {{"gameLevel", 1420},
                                                {"bossLevel", 6},
                                                {"prestigeC", 3},
                                                {"reach101", 1},
                                                {"goldCount", 199},
                                                {"cuGoldCount", 120},
                                                {"skillPointCount", 7},
                                                {"clickDamage", 180},
                                                {"laserLevel", 12},
                                                {"showBallIndex", 6},
                                                {"showTrail", 1},
                                                {"pusCount", 3},
                                                {"puaddDur", 1},
                                                {"puaDEDx2", -1},
                                                {"doubleGold", -1},
                                                {"breakBBCount", 54753},
                                                {"rangeLevel2", 14},
                                                {"ebLevel4", 11},
                                                {"breakBTotalCount", 355418},
                                                {"SoundVesk", 1},
                                                {"MusicKey", 1},
                                                {"acBallDamage1", 0x1A2B3C4D}};
    for (const auto& [key, value] : ints)
        s.SetInt(key, value);
    for (int kind = 1; kind <= 6; ++kind)
    {
        s.SetInt(fmt::format("ballCount{}", kind), 11 - kind);
        s.SetInt(fmt::format("speedLevel{}", kind), 40 - 5 * kind);
        s.SetInt(fmt::format("powerLevel{}", kind), 60 - 7 * kind);
        if (kind > 1)
            s.SetInt(fmt::format("acBallDamage{}", kind), 1000000 * kind + 12345);
    }
    for (int type = 0; type < 5; ++type)
    {
        s.SetInt(fmt::format("prestigeLevel{}", type), 5 - type);
        s.SetInt(fmt::format("pus{}", type), type % 2 ? 1 : -1);
    }
    for (const char* skill : {"isGetSkill11", "isGetSkill21", "isGetSkill12", "isGetSkill22", "isGetSkill13"})
        s.SetInt(skill, 1);
    s.SetString("money", "13.63B");
    s.SetString("money2", "53.89K");
    s.SetString("offlineStartTime", "63902865690");
    s.SetString("systemLanguage", "English");
    s.SetFloat("musicVolume", 0.7f);
    s.SetFloat("audioVolume", 1.f);
}

// Collects Warning and Error lines while alive.
class LogCapture
{
public:
    LogCapture()
    {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
                lines_.emplace_back(text);
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // True when one line contains every one of the parts.
    bool HasLineWith(std::initializer_list<std::string> parts) const
    {
        for (const std::string& line : lines_)
        {
            bool all = true;
            for (const std::string& part : parts)
                all = all && line.find(part) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }
    std::string All() const
    {
        std::string all;
        for (const std::string& line : lines_)
            all += line + "\n";
        return all;
    }

private:
    std::vector<std::string> lines_;
};

} // namespace prefs_test
