#pragma once
// What this build says about itself and the pages it opens: the game's display name (one for the Chinese
// languages, one for every other), the version text shown after it, and the addresses of the publishing service's
// privacy policy and user agreement. The settings screen shows the name and version and opens the two pages.
//
// The addresses are settings with defaults (AppInfo::Settings()), never written into a button's handler: a build
// for a publisher points them at that publisher's pages. Only web addresses (http, https) are ever opened.
#include <string>
#include <string_view>

struct AppInfoDef
{
    std::string privacyUrl;       // privacy policy page
    std::string userAgreementUrl; // user agreement page
    std::string gameName;         // display name when the texts are Chinese (simplified or traditional)
    std::string gameNameEn;       // display name in any other language
    std::string showVersion;      // written right after the name (" v0.1.0")
};

class AppInfo
{
public:
    // The settings in use, filled with this build's defaults (the version is the project's version). Tests and
    // other builds may change them.
    static AppInfoDef& Settings();
    // The defaults themselves, for putting the settings back.
    static AppInfoDef Defaults();

    // The display name in the current language of Localization (the other-language name without one).
    static std::string GameName();
    // The name immediately followed by the version text: what the settings screen shows.
    static std::string NameAndVersion();

    static bool OpenPrivacy();
    static bool OpenUserAgreement();
    // Hands url to the platform's browser when it is a web address (http:// or https://); anything else (a file,
    // a custom scheme, an empty setting) is refused with a warning naming it. False when nothing was opened.
    static bool OpenWebPage(std::string_view url);
};
