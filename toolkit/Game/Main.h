#pragma once
// The application object: lives from the start-up scene to the end of the process. It switches the log on or
// off, runs the start-up at 30 frames per second (the game scene raises the rate), keeps the screen awake while
// the game runs and gives the system's setting back on quit, creates the user time id, holds the maker's game
// catalogue, checks at start that the advertising service reaches its network (no network: a message box whose
// button quits) and opens the legal pages.
//
// The user time id is the local wall clock in milliseconds since 1970-01-01 00:00:00 read as if it were UTC (the
// zone is never applied), followed by a random 0..999 without leading zeros: 2024-01-01 00:00:00 local with the
// random part 7 gives "17040672000007" in any zone.
#include "engine/platform/Platform.h"
#include "toolkit/Game/EGameType.h"
#include "toolkit/Game/VeskGameData.h"
#include "toolkit/Util/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

class Main : public Singleton<Main>
{
public:
    TESSAR_CLONEABLE(Main)
    Main() = default;
    Main(const Main&) = default;

    bool isDebug = false;         // the log is on exactly when set
    std::string showVersion;      // shown after the game's name (" v0.1.0")
    std::string startShowVersion; // showVersion as it was when Main came to life
    std::string identifier;
    std::string gameName;
    int curVersion = 0;
    std::string utid;
    EGameType gameType = EGameType::Tessar;
    std::vector<VeskGameData> veskGameDataList;
    VeskGameData curGameData;
    static constexpr int m_targetFrameRate = 30;
    int enterGameNumber = 0;
    // A development run (never a player's game): the catalogue also stores the current game's name.
    bool developmentRun = false;
    // Set when the start-up stopped on an error (no network): the logo then waits for the box's button.
    bool startFailed = false;

    // The texts of the no-network box: Chinese on a Chinese device, English on any other.
    static constexpr char kNoNetworkZh[] = "网络连接失败,请检查网络后重试!!!";
    static constexpr char kNoNetworkOkZh[] = "好的";
    static constexpr char kNoNetworkEn[] = "Network connection failed,Please check the network and try again!";
    static constexpr char kNoNetworkOkEn[] = "OK";

    // Log switch, frame rate, version copy; survives scene changes.
    void Awake() override;
    // User time id, screen kept awake, catalogue, network check.
    void Start() override;
    // The quit hook: the advertising bridge is told, then the screen's sleep is the system's again.
    void OnApplicationQuit() override;

    int EnterGameNumber() const { return enterGameNumber; }
    // Counts one start under "EnterGameNumber_u".
    void SetEnterGameNumber();
    // The stored id, or a new one (stored) when there is none.
    void InitUtid();
    // Always a new id, stored.
    void ResetUtid();
    // The id for a local moment and a random part (0..999).
    static std::string MakeUtid(const engine::LocalDateTime& localNow, int randomPart);

    void SetCurGameType(EGameType type) { gameType = type; }
    // Fills veskGameDataList with the maker's games.
    void InitZoGameData();
    // The first entry of that type, or nullptr.
    const VeskGameData* GetVeskGameData(EGameType type) const;
    // The entry of gameType (also kept in curGameData), or nullptr.
    const VeskGameData* GetCurVeskGameData();
    // A random entry of another game than this one; nullptr when the catalogue has none.
    const VeskGameData* GetRandomVeskGameData();

    bool OpenPrivacy();
    bool OpenUserAgreement();

    // The network check of the start (run by Start): the advertising service's answer, or the device's when no
    // service is installed. No network: the message box, whose button quits. True when there is a network.
    bool CheckNetwork();
    // Ends the application as a player's quit does (the quit hooks run).
    void QuitApplication();

private:
    void CreateVeskGameData(EGameType type, std::string name, std::string introduce, std::string nameEn,
                            std::string introduceEn, std::string iconName, std::string packageName);
};
