#include "toolkit/Game/AppInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

AppInfoDef AppInfo::Defaults()
{
    AppInfoDef d;
    d.privacyUrl = UConst::PrivacyUrl;
    d.userAgreementUrl = UConst::UserAgreementUrl;
    // The same characters in simplified and traditional script: one Chinese name serves both.
    d.gameName = "泰沙";
    d.gameNameEn = "Tessar";
    d.showVersion = std::string(" v") + TESSAR_VERSION; // the project version, from the build
    return d;
}

AppInfoDef& AppInfo::Settings()
{
    static AppInfoDef settings = Defaults();
    return settings;
}

std::string AppInfo::GameName()
{
    const AppInfoDef& s = Settings();
    const Localization* loc = Find<Localization>();
    if (!loc)
        return s.gameNameEn;
    switch (loc->curLanguage)
    {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return s.gameName;
    default:
        return s.gameNameEn;
    }
}

std::string AppInfo::NameAndVersion()
{
    return GameName() + Settings().showVersion;
}

bool AppInfo::OpenPrivacy()
{
    return OpenWebPage(Settings().privacyUrl);
}

bool AppInfo::OpenUserAgreement()
{
    return OpenWebPage(Settings().userAgreementUrl);
}

bool AppInfo::OpenWebPage(std::string_view url)
{
    // Checked here and not only by the desktop's opener: a setting is never handed to a platform that might run it.
    if (!url.starts_with("https://") && !url.starts_with("http://"))
    {
        engine::Log::Warning("AppInfo: \"{}\" is not a web address; not opened", url);
        return false;
    }
    if (!engine::Platform::Get().OpenURL(std::string(url)))
    {
        engine::Log::Warning("AppInfo: the system could not open {}", url);
        return false;
    }
    return true;
}
