/*
 * Brings the game up and shuts it down. Awake applies the global settings; Start then settles the
 * player id, keeps the screen on, fills the game catalogue and checks the network, which decides
 * between starting the SDK and offering only a way out. Lookups need the catalogue filled first,
 * and the pointers they return lead into the list itself, so they hold only until InitZoGameData
 * or CreateVeskGameData changes it. The player id and the enter count are kept in the player
 * preferences.
 */
#include "toolkit/Game/Main.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "toolkit/Game/AppInfo.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/AdPlatform.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/Util/UConst.h"

#include <fmt/format.h>

namespace
{
// Chooses the language of the no-network box; a device set to anything but these three names gets
// English.
bool IsChineseDevice()
{
    const std::string lang = engine::Platform::Get().DeviceLanguage();
    return lang == "Chinese" || lang == "ChineseSimplified" || lang == "ChineseTraditional";
}
} // namespace

void Main::Awake()
{
    SetInstance(this);
    engine::Log::SetVerbose(isDebug);
    world().targetFrameRate = m_targetFrameRate;
    startShowVersion = showVersion;
    gameObject()->dontDestroyOnLoad = true;
}

void Main::Start()
{
    InitUtid();
    engine::Platform::Get().SetScreenKeptAwake(true);
    InitZoGameData();
    CheckNetwork();
}

void Main::OnApplicationQuit()
{
    if (SDKManagerV2* sdk = Find<SDKManagerV2>())
        sdk->QuitSDKManager();
    engine::Platform::Get().SetScreenKeptAwake(false);
}

// Counts from 1, as nothing stored reads as 0. Each call adds one, so it belongs once in each
// entry to the game.
void Main::SetEnterGameNumber()
{
    enterGameNumber = engine::PlayerPrefs::GetInt(UConst::EnterGameNumber, 0) + 1;
    engine::PlayerPrefs::SetInt(UConst::EnterGameNumber, enterGameNumber);
}

// The random part follows the milliseconds directly, without padding: 1970-01-02 00:00:00 with 7
// gives 86400000 and then 7, "864000007". The clock is read in whole seconds, so the random part
// is what tells apart two ids made within one second.
std::string Main::MakeUtid(const engine::LocalDateTime& localNow, int randomPart)
{
    // The local reading taken as if it were UTC: the id keeps the player's wall clock, not the true instant.
    static const int64_t kEpoch = engine::SecondsSinceYear1({1970, 1, 1, 0, 0, 0});
    const int64_t ms = (engine::SecondsSinceYear1(localNow) - kEpoch) * 1000;
    return fmt::format("{}{}", ms, randomPart);
}

void Main::InitUtid()
{
    utid = engine::PlayerPrefs::GetString(UConst::Key_UTID, "");
    // An id already stored is kept, so the player has the same one on every later run until
    // ResetUtid replaces it.
    if (utid.empty())
        ResetUtid();
}

void Main::ResetUtid()
{
    utid = MakeUtid(engine::Platform::Get().LocalNow(), world().random().Range(0, 1000));
    engine::PlayerPrefs::SetString(UConst::Key_UTID, utid);
}

void Main::CreateVeskGameData(EGameType type, std::string name, std::string introduce, std::string nameEn,
                              std::string introduceEn, std::string iconName, std::string packageName)
{
    VeskGameData d;
    d.gameType = type;
    d.name = std::move(name);
    d.introduce = std::move(introduce);
    d.nameEn = std::move(nameEn);
    d.introduceEn = std::move(introduceEn);
    d.iconName = std::move(iconName);
    // Copied, not moved, because the next line still needs packageName.
    d.packageName = packageName;
    d.androidUrl = "https://play.google.com/store/apps/details?id=" + packageName;
    // Has to come before d is moved into the list, as it reads d.name.
    if (type == gameType && developmentRun)
        engine::PlayerPrefs::SetString(UConst::Key_GameName, d.name);
    veskGameDataList.push_back(std::move(d));
}

void Main::InitZoGameData()
{
    // Cleared so that a second call rebuilds the catalogue instead of doubling it.
    veskGameDataList.clear();
    const AppInfoDef& app = AppInfo::Settings();
    CreateVeskGameData(EGameType::Drift, "漂流", "驾驶小船穿越无尽的河流", "Drift",
                       "Steer a little boat down an endless river", "drift", "org.example.drift");
    CreateVeskGameData(EGameType::Hive, "蜂巢", "建造并守护你的蜂巢", "Hive", "Build and guard your hive", "hive",
                       "org.example.hive");
    // The names of this game come from its own settings, while the other entries carry fixed ones.
    CreateVeskGameData(EGameType::Tessar, app.gameName, "让小球替你打碎每一块砖", app.gameNameEn,
                       "Let the balls break every brick for you", "tessar", "org.example.tessar");
    CreateVeskGameData(EGameType::Quarry, "采石场", "挖得越深，宝石越亮", "Quarry",
                       "The deeper you dig, the brighter the gems", "quarry", "org.example.quarry");
}

const VeskGameData* Main::GetVeskGameData(EGameType type) const
{
    for (const VeskGameData& d : veskGameDataList)
        if (d.gameType == type)
            return &d;
    return nullptr;
}

// The copy in curGameData survives later changes to the list, which the returned pointer does not.
// When the game is not in the catalogue, curGameData keeps its earlier value.
const VeskGameData* Main::GetCurVeskGameData()
{
    const VeskGameData* d = GetVeskGameData(gameType);
    if (d)
        curGameData = *d;
    return d;
}

const VeskGameData* Main::GetRandomVeskGameData()
{
    // Drawn until another game comes up; a catalogue of this game alone would never end the draw.
    bool another = false;
    for (const VeskGameData& d : veskGameDataList)
        another |= d.gameType != gameType;
    if (!another)
        return nullptr;
    for (;;)
    {
        // Range leaves out its upper bound: with four games it gives 0 to 3. If one of them is
        // this game, three of the four draws end the loop and the fourth is drawn again.
        const VeskGameData& d =
            veskGameDataList[static_cast<size_t>(world().random().Range(0, static_cast<int>(veskGameDataList.size())))];
        if (d.gameType != gameType)
            return &d;
    }
}

bool Main::OpenPrivacy()
{
    return AppInfo::OpenPrivacy();
}

bool Main::OpenUserAgreement()
{
    return AppInfo::OpenUserAgreement();
}

bool Main::CheckNetwork()
{
    const SDKManagerV2* sdk = Find<SDKManagerV2>();
    // The SDK's platform is asked first; the engine's answers when the SDK or its platform is
    // missing.
    const engine::NetworkReachability reach =
        sdk && sdk->platform ? sdk->platform->Reachability() : engine::Platform::Get().Reachability();
    if (reach != engine::NetworkReachability::NotReachable)
    {
        startFailed = false;
        if (SDKManagerV2* bridge = SDKManagerV2::Instance())
            bridge->InitSdk();
        return true;
    }
    // Checked once: the player is told and the only way on is out.
    startFailed = true;
    const bool zh = IsChineseDevice();
    engine::Log::Warning("no network at start: the game quits");
    // The callback holds this, which outlives a scene change because Awake sets dontDestroyOnLoad.
    UIManager::Instance()->ShowOneBtnBox(zh ? kNoNetworkZh : kNoNetworkEn, zh ? kNoNetworkOkZh : kNoNetworkOkEn,
                                         [this] { QuitApplication(); });
    return false;
}

void Main::QuitApplication()
{
    world().SendApplicationQuit();
}
