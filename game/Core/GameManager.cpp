#include "game/Core/GameManager.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/SavedValueRules.h"
#include "game/Misc/UConstGame.h"

#include <optional>
#include <string>

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake()
{
    SetInstance(this);
    world().targetFrameRate = 300;
    // The data layer first, then the achievements that read it.
    DataManager::Instance()->Init();
    AchievementManager::Instance()->InitAchievementDatas();
}

const BallTrailColor* GameManager::GetBallTrailColor(BallType bt) const
{
    for (const BallTrailColor& c : ballTrailColorList)
        if (c.ballType == bt)
            return &c;
    return nullptr;
}

engine::Sprite GameManager::GetBallSprite(BallType ballType) const
{
    const int i = BallCatalogue::IndexOf(ballType);
    if (i < 0 || i >= static_cast<int>(ballSprite.size()))
        return {};
    return ballSprite[static_cast<size_t>(i)];
}

const engine::Sprite* GameManager::GetBossIcon(BossType bt) const
{
    const engine::Sprite* icons[] = {&iconBlockHero, &iconOctopus,  &iconDinosaur, &iconIronBrick,
                                     &iconCock,      &iconIceBrick, &iconTauren,   &iconMissVampire,
                                     &iconNurse,     &iconPirate,   &iconLBlock,   &iconMrVampire,
                                     &iconTBlock,    &iconRobot,    &iconCowboy,   &iconMasterMind};
    const int i = static_cast<int>(bt);
    if (i < 0 || i >= static_cast<int>(std::size(icons)))
        return nullptr;
    return icons[i];
}

const engine::Sprite& GameManager::GetBossSkillIcon(BossSkillType bst, int /*level*/, BallType /*ballTpe*/) const
{
    switch (bst)
    {
    case BossSkillType::TimeLimit:
        return bossSkillIconTimeLimit;
    case BossSkillType::FreezesSniperBall:
        return bossSkillIconFreezesSniperBall;
    case BossSkillType::FreezesBallsInTarget:
        return bossSkillIconFreezesBallsInTarget;
    case BossSkillType::Shield:
        return bossSkillIconShield;
    default:
        return bossSkillIconRestoresHp;
    }
}

int64_t GameManager::NowSeconds()
{
    return engine::SecondsSinceYear1(engine::Platform::Get().LocalNow());
}

namespace
{
// While the player is here the stored moment follows the play, so that a process that ends without a pause or
// quit event (a crash, a kill) leaves a moment at most this many seconds old: the next start counts only the
// time really spent away, never the time played.
constexpr float kPresenceSeconds = 60.f;
constexpr const char* kPresenceCall = "offlinePresence";

void KeepOfflineMomentCurrent(GameManager* gm)
{
    gm->CancelInvoke(kPresenceCall);
    gm->Invoke(kPresenceCall, kPresenceSeconds, [gm] {
        gm->SetOfflineStartTime();
        KeepOfflineMomentCurrent(gm);
    });
}

// The player leaves: the moment is stored and stays as it is until the next check.
void LeaveNow(GameManager* gm)
{
    gm->CancelInvoke(kPresenceCall);
    gm->SetOfflineStartTime();
}
} // namespace

void GameManager::SetOfflineStartTime()
{
    offlineStartTime = NowSeconds();
    engine::PlayerPrefs::SetString(UConst::Key_OfflineStartTime, std::to_string(offlineStartTime));
}

void GameManager::GetOfflineStartTime()
{
    lastOfflinePayableSeconds = -1;
    DataManager* dm = DataManager::Instance();
    if (dm == nullptr)
        return;
    KeepOfflineMomentCurrent(this);
    // The moment is held within the years a clock shows, so the time away fits with room to spare. A missing or
    // unreadable moment pays nothing; the next loss of focus (or the presence call) writes a good one.
    const std::optional<int64_t> stored = SavedValueRules::LoadMoment(UConst::Key_OfflineStartTime);
    if (!stored)
        return;
    // A measured absence is settled by this check, paid or not (too short, before level 2, a clock set back): the
    // moment is replaced now, so that no later check pays the same time again.
    SetOfflineStartTime();
    if (dm->curLevel < 2)
        return;
    const int64_t away = offlineStartTime - *stored;
    // A clock set back gives a negative time away: nothing is paid.
    if (away <= kBeginOfflineSeconds - 1)
        return;
    lastOfflinePayableSeconds = away - kBeginOfflineSeconds;
    GameSignals::Raise(&GameSignals::offlineTimeDue, lastOfflinePayableSeconds);
}

void GameManager::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        GetOfflineStartTime();
    else
        LeaveNow(this);
}

void GameManager::OnApplicationPause(bool paused)
{
    if (paused)
        LeaveNow(this);
}

void GameManager::OnApplicationQuit()
{
    LeaveNow(this);
}
