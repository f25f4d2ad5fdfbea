#pragma once
// What the game asks of the machine it runs on: the local wall clock, the device language, network
// reachability and opening a web page. The desktop implementation asks the system; tests set every answer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct LocalDateTime
{
    int year = 1;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Whole seconds from midnight of 1 January of year 1 (proleptic Gregorian), the form saved game moments use.
int64_t SecondsSinceYear1(const LocalDateTime& t);
LocalDateTime FromSecondsSinceYear1(int64_t seconds);
// "YYYY-MM-DDTHH:MM:SS"; false when the text is not a valid moment.
bool ParseIsoLocal(const std::string& text, LocalDateTime& out);
std::string FormatIsoLocal(const LocalDateTime& t);

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class PlatformServices
{
public:
    virtual ~PlatformServices() = default;
    virtual LocalDateTime LocalNow() const = 0;
    // A language name as the engine's language enumeration spells it: "English", "Chinese",
    // "ChineseSimplified", "ChineseTraditional", "Japanese", ... ("Unknown" when it cannot tell).
    virtual std::string DeviceLanguage() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    // Opens the address in the system browser (never through a shell). False when it could not.
    virtual bool OpenURL(const std::string& url) = 0;
    // true: the screen neither dims nor sleeps while the game runs; false: the system's own setting again.
    // Services without a screen ignore it.
    virtual void SetScreenKeptAwake(bool /*awake*/) {}
};

// The machine's answers: local time from the C library, language from LANGUAGE/LC_ALL/LC_MESSAGES/LANG,
// reachability from the network interfaces that are up, web pages through SDL_OpenURL.
class DesktopPlatform : public PlatformServices
{
public:
    LocalDateTime LocalNow() const override;
    std::string DeviceLanguage() const override;
    NetworkReachability Reachability() const override;
    bool OpenURL(const std::string& url) override;
    // The screen saver off / on again (SDL_DisableScreenSaver, SDL_EnableScreenSaver).
    void SetScreenKeptAwake(bool awake) override;
};

// Every answer settable; the clock only moves when told.
class TestPlatform : public PlatformServices
{
public:
    LocalDateTime now{2024, 1, 1, 0, 0, 0};
    std::string language = "English";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedUrls;
    bool screenKeptAwake = false;

    void Advance(int64_t seconds) { now = FromSecondsSinceYear1(SecondsSinceYear1(now) + seconds); }
    LocalDateTime LocalNow() const override { return now; }
    std::string DeviceLanguage() const override { return language; }
    NetworkReachability Reachability() const override { return reachability; }
    bool OpenURL(const std::string& url) override
    {
        openedUrls.push_back(url);
        return true;
    }
    void SetScreenKeptAwake(bool awake) override { screenKeptAwake = awake; }
};

// Maps a POSIX locale name ("zh_CN.UTF-8", "zh_TW", "en_US") to a language name as above.
std::string LanguageFromLocale(const std::string& locale);

// Where saves live: SDL's per-user folder for the game (~/.local/share/tessar/tessar/ on Linux), created if
// missing; the current folder when SDL cannot tell.
std::string DefaultDataDir();

// Releases whatever SDL still holds (the subsystems a window, the sound or the platform calls started). The last
// call of a command that opened a window or the sound, once both are closed.
void ShutDownPlatform();

class Platform
{
public:
    // The services in use; a DesktopPlatform until one is set.
    static PlatformServices& Get();
    static void Set(PlatformServices* services);
};

} // namespace engine
