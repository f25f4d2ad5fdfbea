/*
 * Fills an achievement row from its record in two ways. Init binds the row to a record and writes
 * every part; until it has run, UpdateCurCount has nothing to read and returns. UpdateCurCount
 * then rewrites just the figures that move while the panel is open. Both end in UpdateIsFinish,
 * which sets the mark and the figure's colour from the record's finished flag.
 */
#include "game/UI/AchievementItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/AchievementData.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/TempBallData.h"
#include "toolkit/Util/Singleton.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace
{
// The emblem of a goal without a ball icon (UTF-8 colour emoji).
const char* TypeEmblem(AchievementType at)
{
    switch (at)
    {
    case AchievementType::PowerUps:
        return "\u26A1"; // lightning
    case AchievementType::PrestigeTimes:
        return "\U0001F451"; // crown
    case AchievementType::EachBallHaveCount:
        return "\U0001F3B1"; // pool ball
    case AchievementType::BreakBlackBricksCount:
    case AchievementType::BreakBricksCount:
        return "\U0001F9F1"; // brick
    case AchievementType::ReachLevel:
        return "\U0001F3C1"; // chequered flag
    case AchievementType::UnlockLasersCount:
        return "\U0001F4A5"; // burst
    case AchievementType::BallDamage:
        break;
    }
    // Reached for BallDamage, whose row shows the ball's sprite; Init hides the emblem text for
    // it.
    return "";
}

void SetShown(engine::GameObject* o, bool shown)
{
    if (o)
        o->SetActive(shown);
}
} // namespace

void AchievementItem::RemapReferences(const engine::CloneMap& map)
{
    // A cloned row starts with the pointers of the row it was copied from, and these must lead to
    // the clone's own parts. achData is left out because it points at a record outside the row.
    achievementNameText = map.Remap(achievementNameText);
    curCountText = map.Remap(curCountText);
    achievementIcon = map.Remap(achievementIcon);
    typeIcon = map.Remap(typeIcon);
    progressRoot = map.Remap(progressRoot);
    bar = map.Remap(bar);
    finishedMark = map.Remap(finishedMark);
}

void AchievementItem::Init(const AchievementData& ad)
{
    // A reused row may still show its track, so it is hidden first and shown again just for the
    // two goal types with a bar.
    SetShown(progressRoot, false);
    achData = &ad;
    if (achievementNameText)
        achievementNameText->SetText(ad.GetDesc());
    bool ballIcon = false;
    curCount = std::min(ad.curCount, ad.targetCount);
    std::string count = std::to_string(curCount);
    switch (ad.achievementType)
    {
    case AchievementType::BallDamage:
        ballIcon = true;
        if (achievementIcon)
            if (const GameManager* gm = Find<GameManager>())
                achievementIcon->sprite = gm->GetBallSprite(ad.ballType);
        SetShown(progressRoot, true);
        // This link is how the panel's per-frame Update finds the row; without it the damage
        // figure would stand still until the next opening.
        if (TempBallData* tbd = DataManager::Instance()->GetTempBallData(ad.ballType))
            tbd->achievementItem = this;
        break;
    case AchievementType::BreakBlackBricksCount:
        SetShown(progressRoot, true);
        break;
    case AchievementType::ReachLevel:
        break;
    case AchievementType::EachBallHaveCount:
        count.clear();
        break;
    case AchievementType::BreakBricksCount:
        // Uncapped, unlike the other figures: 1200 broken of a goal of 1000 reads 1200.
        count = std::to_string(ad.curCount);
        break;
    case AchievementType::PowerUps:
    case AchievementType::PrestigeTimes:
    case AchievementType::UnlockLasersCount:
        // Uses the capped figure, so 12 of a goal of 10 reads 10/10.
        count = fmt::format("{0}/{1}", curCount, ad.targetCount);
        break;
    }
    if (achievementIcon)
        achievementIcon->gameObject()->SetActive(ballIcon);
    if (typeIcon)
    {
        typeIcon->SetText(TypeEmblem(ad.achievementType));
        typeIcon->gameObject()->SetActive(!ballIcon);
    }
    if (curCountText)
        curCountText->SetText(count);
    if (bar)
        bar->SetFillAmount(ad.AchievementProgress());
    UpdateIsFinish();
}

void AchievementItem::UpdateCurCount()
{
    if (achData == nullptr)
        return;
    const AchievementData& ad = *achData;
    curCount = std::min(ad.curCount, ad.targetCount);
    switch (ad.achievementType)
    {
    case AchievementType::BallDamage:
    case AchievementType::BreakBlackBricksCount:
        if (curCountText)
            curCountText->SetText(std::to_string(curCount));
        if (bar)
            bar->SetFillAmount(ad.AchievementProgress());
        break;
    case AchievementType::ReachLevel:
        if (curCountText)
            curCountText->SetText(std::to_string(curCount));
        break;
    // The other goals keep the text Init wrote until the next Init; their finished state is still
    // refreshed below.
    default:
        break;
    }
    UpdateIsFinish();
}

void AchievementItem::UpdateIsFinish()
{
    const bool finished = achData != nullptr && achData->isFinished;
    SetShown(finishedMark, finished);
    if (curCountText)
    {
        const GameManager* gm = Find<GameManager>();
        // White is written back explicitly, so a row reused for an unfinished goal loses the
        // green. Without a GameManager the figure stays white even when finished.
        curCountText->color = finished && gm ? gm->btnGreenEnable : engine::Color::white();
    }
}
