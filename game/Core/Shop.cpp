/*
 * Charges for a ball, puts it on the field and then refreshes the kind's price and the achievement
 * check. BuyBall and KeepBallsAfterClaim both hand over to GiveBalls, so its order of steps holds
 * for bought and free balls alike.
 */
#include "game/Core/Shop.h"

#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "toolkit/Util/Singleton.h"

namespace
{
constexpr int kBallsRetainedPerKind = 2; // the Retain2BallAfterClaim skill
} // namespace

BuyBallResult Shop::BuyBall(TempBallData& kind, const std::function<void()>& shown)
{
    DataManager* dm = DataManager::Instance();
    if (dm->totalBallCount >= dm->ballMaxCount)
        return BuyBallResult::AtBallCap;
    // The cap is tested before this call because UseMoney takes the money, so a refusal at the cap
    // costs nothing.
    if (!dm->UseMoney(kind.newBallCost))
        return BuyBallResult::NotEnoughMoney;
    GiveBalls(kind, 1, shown);
    dm->UpdateShowBallIndex(kind.ballIndex + 1);
    return BuyBallResult::Bought;
}

void Shop::GiveBalls(TempBallData& kind, int count, const std::function<void()>& shown)
{
    if (GamePlayManager* gpm = Find<GamePlayManager>())
        for (int i = 0; i < count; ++i)
            gpm->AddBall(&kind, false);
    // The price depends on how many balls the kind has, so it is read once, after the whole batch
    // is added.
    kind.UpdateNewBallCost();
    if (shown)
        shown();
    if (AchievementManager* am = Find<AchievementManager>())
        am->UpdateEachBallCount();
}

void Shop::KeepBallsAfterClaim()
{
    const GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr)
        return;
    const GameManager* gm = Find<GameManager>();
    // No kind was drawn when the field was empty at the claim.
    if (gm && gm->prestigeAdType == PrestigeAdType::KeepABall && gpm->randomTempBallData)
        GiveBalls(*gpm->randomTempBallData, 1);
    DataManager* dm = DataManager::Instance();
    for (const auto& kind : dm->tempBallDataList)
    {
        // find instead of operator[], so a kind without the skill adds no entry to the map.
        auto it = dm->Retain2BallAfterClaimDic.find(kind->ballType);
        if (it != dm->Retain2BallAfterClaimDic.end() && it->second)
            GiveBalls(*kind, kBallsRetainedPerKind);
    }
}
