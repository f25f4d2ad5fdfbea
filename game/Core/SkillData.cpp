/*
 * Reads whether one skill node is owned and turns that into a flag or a per-kind map entry in
 * DataManager. The constructor and GetSkill both go through ApplyEffect, so a loaded node and a
 * newly bought one act the same way. A purchase also saves the node and recomputes the final power
 * of the ball kinds.
 */
#include "game/Core/SkillData.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/DataManager.h"
#include "game/Core/SavedValueRules.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/UConstGame.h"

#include <fmt/format.h>

SkillData::SkillData(int _id, int _treeId, SkillType st, BallType bt, int _cost, int uid)
    : id(_id), treeId(_treeId), skillType(st), ballType(bt), cost(_cost), uniqueId(uid)
{
    // The default of -1 makes an absent key read as not owned, since a flag is true only above 0.
    // Node 2 of tree 3 has the key ending in "23".
    isGet = SavedValueRules::LoadFlag(fmt::format(UConst::Key_SkillIsGet, id, treeId), -1);
    ApplyEffect(isGet);
    descKey = fmt::format("skill{}-{}", treeId, id);
}

void SkillData::GetSkill()
{
    isGet = true;
    engine::PlayerPrefs::SetInt(fmt::format(UConst::Key_SkillIsGet, id, treeId), 1);
    ApplyEffect(true);
    // The balls on the field read their kind's final power, computed once per change: a flag that feeds it
    // (the basic-ball doubling) takes effect only once the live numbers are computed again.
    if (DataManager* dm = DataManager::Instance())
        for (auto& t : dm->tempBallDataList)
            t->UpdateFinialPower();
}

// Assigns the value and does not combine it with what is there, so two nodes with the same skill
// and kind would overwrite each other. Without a DataManager the node keeps its isGet but has no
// effect.
void SkillData::ApplyEffect(bool value) const
{
    DataManager* dm = DataManager::Instance();
    if (dm == nullptr)
        return;
    switch (skillType)
    {
    case SkillType::AlwaysDamageBlackBricks:
        // operator[] creates the kind's entry on first use and leaves the other kinds' entries
        // alone.
        dm->BallAlwaysDamageBlackBrickDic[ballType] = value;
        break;
    case SkillType::RetainBlackBricksAfterPrestige:
        dm->retainBlackBricksAfterPrestige = value;
        break;
    case SkillType::Retain2BallAfterClaim:
        dm->Retain2BallAfterClaimDic[ballType] = value;
        break;
    case SkillType::BasicBallsPowerMultiplies:
        dm->basicBallPowerx2 = value;
        break;
    case SkillType::SplashDamage4x:
        dm->splashDamage4X = value;
        break;
    case SkillType::OfflineCash10x:
        dm->offlineCase10x = value;
        break;
    case SkillType::SpeedLimit:
        dm->speedLimit = value;
        break;
    case SkillType::ExtraBallDamage2x:
        dm->extraBallDamage2X = value;
        break;
    case SkillType::PowerUpsTime2x:
        dm->powerUpTimex2 = value;
        break;
    case SkillType::LasersAlwaysDamageBlackBrick:
        dm->laserAlwaysDamageBlackBrick = value;
        break;
    case SkillType::HoldClickDamage:
        dm->longPressDamage = value;
        break;
    // Sold, owned and saved like the others; nothing on the field reads them yet.
    case SkillType::BossBricksLoseLaserProtection:
    case SkillType::PoisonedBricksTakeDamageOverTime:
    case SkillType::PoisonedBricksInfectNearbyBricks:
    case SkillType::None:
        break;
    }
}
