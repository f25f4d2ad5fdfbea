/*
 * Turns local times into seconds since year 1 and back, reads and writes them as text, and answers
 * questions about the machine through the C library, SDL and the environment. Both date
 * conversions use a calendar whose years start on 1 March, so a leap day falls at the end of a
 * year. Platform::Get hands out the pointer last given to Platform::Set, or a built-in
 * DesktopPlatform while that pointer is null; the pointer is borrowed, so its owner must keep it
 * alive.
 */
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ifaddrs.h>
#include <net/if.h>

namespace engine
{

namespace
{
// Days from 0001-01-01 to y-m-d (proleptic Gregorian), after H. Hinnant's days_from_civil.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // January and February count as months 10 and 11 of the year before. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080, so 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is first shifted by 399 to round down:
    // year -1 lands in era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468; // days since 1970-01-01
}
constexpr int64_t kDaysYear1To1970 = 719162;

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

PlatformServices* g_services = nullptr;
} // namespace

int64_t SecondsSinceYear1(const LocalDateTime& t)
{
    int64_t days =
        DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) + kDaysYear1To1970;
    return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromSecondsSinceYear1(int64_t seconds)
{
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // % keeps the sign of its left side, so a moment before year 1 is moved into the day before:
    // -1 gives rest 86399 and day -1, which is 0000-12-31T23:59:59.
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    // civil_from_days
    int64_t z = days - kDaysYear1To1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365: day 1460, a 29 February, gives 1459 / 365 =
    // 3 and stays in year 3 instead of opening year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are numbered from March: doy 305 gives 9 (December), doy 306 gives 10 (January).
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    LocalDateTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

bool ParseIsoLocal(const std::string& text, LocalDateTime& out)
{
    LocalDateTime t;
    char tail = 0;
    // The %c must find nothing: with a trailing character sscanf returns 7. The length test
    // refuses unpadded fields such as "2024-1-1T0:0:0", which %2d would accept.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &tail) != 6 ||
        text.size() != 19)
        return false;
    // The month is checked before DaysInMonth uses it as an array index. 2023-02-29 fails here,
    // 2024-02-29 passes.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.hour < 0 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return false;
    out = t;
    return true;
}

std::string FormatIsoLocal(const LocalDateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

LocalDateTime DesktopPlatform::LocalNow() const
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string LanguageFromLocale(const std::string& locale)
{
    // Cuts the encoding, the modifier and the rest of a LANGUAGE list: "de_DE.UTF-8" becomes
    // "de_DE", "fr:en" becomes "fr".
    std::string l = locale.substr(0, locale.find_first_of(".@:"));
    if (l.rfind("zh", 0) == 0)
    {
        if (l.find("TW") != std::string::npos || l.find("HK") != std::string::npos ||
            l.find("MO") != std::string::npos || l.find("Hant") != std::string::npos)
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    struct Pair
    {
        const char* prefix;
        const char* name;
    };
    static const Pair pairs[] = {{"en", "English"}, {"ja", "Japanese"}, {"ko", "Korean"},
                                 {"fr", "French"},  {"de", "German"},   {"es", "Spanish"},
                                 {"ru", "Russian"}, {"it", "Italian"},  {"pt", "Portuguese"}};
    for (const Pair& p : pairs)
        if (l.rfind(p.prefix, 0) == 0)
            return p.name;
    return l.empty() || l == "C" || l == "POSIX" ? "English" : "Unknown";
}

std::string DesktopPlatform::DeviceLanguage() const
{
    // The first variable that is set and not empty decides, even if its language comes out as
    // "Unknown".
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v)
            return LanguageFromLocale(v);
    return "English";
}

NetworkReachability DesktopPlatform::Reachability() const
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool up = false;
    // An interface that is up and has an address counts, whatever its kind, so a mobile link is
    // also reported as a local area network. Loopback is skipped because it is up without a
    // network.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if ((a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK) && a->ifa_addr)
            up = true;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void DesktopPlatform::SetScreenKeptAwake(bool awake)
{
    // Without SDL's video both calls do nothing: a headless run has no screen to keep on.
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool DesktopPlatform::OpenURL(const std::string& url)
{
    // Only web addresses leave the game; SDL hands them to the desktop's opener without a shell.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

std::string DefaultDataDir()
{
    char* path = SDL_GetPrefPath("tessar", "tessar");
    if (path == nullptr)
        return ".";
    std::string out = path;
    SDL_free(path);
    // SDL ends the path with a separator; the size test keeps a bare "/" whole.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

void ShutDownPlatform()
{
    SDL_Quit();
}

PlatformServices& Platform::Get()
{
    static DesktopPlatform desktop;
    return g_services ? *g_services : desktop;
}

void Platform::Set(PlatformServices* services)
{
    g_services = services;
}

} // namespace engine
