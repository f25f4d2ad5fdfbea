/*
 * Turns the live game state into JSON by reading the two managers in memory and changing nothing
 * in either. DumpDataState is the entry: it looks up each manager on its own, writes null for
 * whatever is absent, and otherwise walks the lists in their stored order. The helpers above it
 * share one streaming writer, so what they emit depends on call order: a key must be followed by
 * exactly one value, and each opened object or array must be closed before its caller goes on.
 * Some helpers write their own key and others only a value, which decides where each may be
 * called.
 */
#include "game/Core/DataStateDump.h"

#include "engine/core/JsonWriter.h"
#include "engine/core/World.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/BaseBallData.h"
#include "game/Core/DataManager.h"
#include "toolkit/Util/Singleton.h"

#include <map>

namespace
{

// Writes the key and its object, so the caller needs an object open. Entries come out in ascending
// enum value, the order of std::map, not in order of insertion: counts of 1 for SNIPER (3) and 2
// for BASIC (1) give {"BASIC":2,"SNIPER":1}. An empty map gives an empty object, not null. The key
// type needs a ToString for its members.
template <class K, class V> void WriteMap(engine::JsonWriter& w, std::string_view key, const std::map<K, V>& map)
{
    w.Key(key).BeginObject();
    for (const auto& [k, v] : map)
        w.Field(ToString(k), v);
    w.EndObject();
}

// The amount goes out as the text BigNumber makes of it, so a reader of the dump must compare
// strings, not numbers.
void WriteAmount(engine::JsonWriter& w, std::string_view key, const BigNumber& n)
{
    w.Field(key, n.ToString());
}

// Unlike WriteTempBall, this writes its own key, so it can only be called inside an open object
// with no key waiting for a value.
void WriteBaseBall(engine::JsonWriter& w, const BaseBallData* b)
{
    w.Key("baseBallData");
    // The key is already out at this point, so a ball without a catalogue row must still get a
    // value; null completes the pair and keeps the JSON valid.
    if (b == nullptr)
    {
        w.Null();
        return;
    }
    w.BeginObject()
        .Field("ballType", ToString(b->ballType))
        .Field("basePower", b->basePower)
        .Field("baseSpeed", b->baseSpeed)
        .Field("baseExtraBalls", b->baseExtraBalls)
        .Field("baseRange", b->baseRange)
        .Field("basePowerUpgradeCost", b->basePowerUpgradeCost)
        .Field("baseSpeedUpgradeCost", b->baseSpeedUpgradeCost)
        .Field("baseRangeUpgradeCost", b->baseRangeUpgradeCost)
        .Field("baseExtraBallUpgreadeCost", b->baseExtraBallUpgreadeCost)
        .Field("ballName", b->ballName)
        .Field("ballDesc", b->ballDesc)
        .EndObject();
}

// Writes a bare object without a key, which lets the same code serve as an array element for
// tempBallDataList and as the value after the snowBallData key.
void WriteTempBall(engine::JsonWriter& w, const TempBallData& t)
{
    w.BeginObject().Field("ballIndex", t.ballIndex);
    WriteBaseBall(w, t.baseBallData);
    w.Field("ballType", ToString(t.ballType))
        .Field("power", t.power)
        .Field("finalPower", t.finalPower)
        .Field("nextPower", t.nextPower)
        .Field("speed", t.speed)
        .Field("finalSpeed", t.finalSpeed)
        .Field("finalSpeedSqr", t.finalSpeedSqr)
        .Field("uiShowSpeed", t.uiShowSpeed)
        .Field("nextSpeed", t.nextSpeed)
        .Field("extraBall", t.extraBall)
        .Field("nextExtraBall", t.nextExtraBall)
        .Field("range", t.range)
        .Field("nextRange", t.nextRange)
        .Field("powerLevel", t.powerLevel)
        .Field("speedLevel", t.speedLevel)
        .Field("extraBallLevel", t.extraBallLevel)
        .Field("rangeLevel", t.rangeLevel);
    WriteAmount(w, "newBallCost", t.newBallCost);
    WriteAmount(w, "powerUpgradeCost", t.powerUpgradeCost);
    WriteAmount(w, "speedUpgradeCost", t.speedUpgradeCost);
    WriteAmount(w, "extraBallUpgradeCost", t.extraBallUpgradeCost);
    WriteAmount(w, "rangeUpgradeCost", t.rangeUpgradeCost);
    w.EndObject();
}

// Writes one keyed object of the manager's own values. The record lists are left out here because
// DumpDataState puts them beside this object, not inside it.
void WriteDataManager(engine::JsonWriter& w, const DataManager& dm)
{
    w.Key("DataManager").BeginObject();
    w.Field("saveMoneyTime", dm.saveMoneyTime)
        .Field("updateMoneyEventTime", dm.updateMoneyEventTime)
        .Field("showRateTip", dm.showRateTip);
    // The key has to come directly before the call, since WriteTempBall supplies only the value.
    w.Key("snowBallData");
    WriteTempBall(w, dm.snowBallData);
    WriteMap(w, "ballCountDic", dm.ballCountDic);
    WriteMap(w, "powerUpStateDic", dm.powerUpStateDic);
    w.Field("reach101Level", dm.reach101Level);
    WriteMap(w, "BallAlwaysDamageBlackBrickDic", dm.BallAlwaysDamageBlackBrickDic);
    WriteMap(w, "Retain2BallAfterClaimDic", dm.Retain2BallAfterClaimDic);
    w.Field("retainBlackBricksAfterPrestige", dm.retainBlackBricksAfterPrestige)
        .Field("splashDamage4X", dm.splashDamage4X)
        .Field("extraBallDamage2X", dm.extraBallDamage2X)
        .Field("longPressDamage", dm.longPressDamage)
        .Field("offlineCase10x", dm.offlineCase10x)
        .Field("powerUpTimex2", dm.powerUpTimex2)
        .Field("basicBallPowerx2", dm.basicBallPowerx2)
        .Field("speedLimit", dm.speedLimit)
        .Field("laserAlwaysDamageBlackBrick", dm.laserAlwaysDamageBlackBrick)
        .Field("totalBallCount", dm.totalBallCount)
        .Field("ballMaxCount", dm.ballMaxCount)
        .Field("prestigeLevelCompleteCashBonus", dm.prestigeLevelCompleteCashBonus)
        .Field("prestigeBallSpeedIncrease", dm.prestigeBallSpeedIncrease)
        .Field("prestigeBallPowerMultiplier", dm.prestigeBallPowerMultiplier)
        .Field("clickDamage", dm.clickDamage)
        .Field("laserDamage", dm.laserDamage)
        .Field("laserLevel", dm.laserLevel)
        .Field("laserCount", dm.laserCount);
    // Amounts are taken from memory, so money gained since the last throttled save already shows
    // here although the store still holds the older figure.
    WriteAmount(w, "moneyCount", dm.moneyCount);
    WriteAmount(w, "blackBricksCount", dm.blackBricksCount);
    // The double-gold flag is read through its getter because the field behind it is private.
    w.Field("updateBrickBricksCount", dm.updateBrickBricksCount)
        .Field("goldCount", dm.goldCount)
        .Field("canUseGoldCount", dm.canUseGoldCount)
        .Field("skillPointsCount", dm.skillPointsCount)
        .Field("curLevel", dm.curLevel)
        .Field("curBossLevel", dm.curBossLevel)
        .Field("defeatBrickCount", dm.defeatBrickCount)
        .Field("defeatBlackBrickCount", dm.defeatBlackBrickCount)
        .Field("defeatBrickTotalCount", dm.defeatBrickTotalCount)
        .Field("powerUpsCount", dm.powerUpsCount)
        .Field("powerUpAddDur", dm.powerUpAddDur)
        .Field("demonCoreDamageX2", dm.demonCoreDamageX2)
        .Field("doubleGold", dm.DoubleGold())
        .Field("showTrail", dm.showTrail)
        .Field("showBallIndex", dm.showBallIndex)
        .Field("prestigeCount", dm.prestigeCount);
    w.EndObject();
}

} // namespace

void DumpDataState(engine::JsonWriter& w)
{
    const DataManager* dm = Find<DataManager>();
    if (dm == nullptr)
    {
        // Gives the same five keys, in the same order, as the branch below, so the dump keeps its
        // shape without a manager. A list added to one branch needs its key in the other.
        for (const char* key :
             {"DataManager", "tempBallDataList", "prestigeDataList", "skillDataList", "powerUpsDataList"})
            w.Key(key).Null();
    }
    else
    {
        WriteDataManager(w, *dm);

        // Entries are dereferenced unchecked, here and in the lists below, so a list may be empty,
        // giving [], but must not hold a null pointer.
        w.Key("tempBallDataList").BeginArray();
        for (const auto& t : dm->tempBallDataList)
            WriteTempBall(w, *t);
        w.EndArray();

        w.Key("prestigeDataList").BeginArray();
        for (const auto& p : dm->prestigeDataList)
            w.BeginObject()
                .Field("pType", ToString(p->pType))
                .Field("desc", p->desc)
                .Field("maxLevel", p->maxLevel)
                .Field("curLevel", p->curLevel)
                .Field("upgradeCost", p->upgradeCost)
                .Field("curValue", p->curValue)
                .Field("nextValue", p->nextValue)
                .EndObject();
        w.EndArray();

        // The stand-alone empty node that GetSkillData can return is held outside this list and so
        // does not appear.
        w.Key("skillDataList").BeginArray();
        for (const auto& s : dm->skillDataList)
            w.BeginObject()
                .Field("id", s->id)
                .Field("treeId", s->treeId)
                .Field("skillType", ToString(s->skillType))
                .Field("ballType", ToString(s->ballType))
                .Field("cost", s->cost)
                .Field("descKey", s->descKey)
                .Field("isGet", s->isGet)
                .Field("uniqueId", s->uniqueId)
                .EndObject();
        w.EndArray();

        w.Key("powerUpsDataList").BeginArray();
        for (const auto& p : dm->powerUpsDataList)
            w.BeginObject()
                .Field("puType", ToString(p->puType))
                .Field("name", p->name)
                .Field("des", p->des)
                .Field("duration", p->duration)
                .EndObject();
        w.EndArray();
    }

    // Looked up separately from the data manager, so either part can be null while the other is
    // filled.
    const AchievementManager* am = Find<AchievementManager>();
    w.Key("achievementDatas");
    if (am == nullptr)
    {
        w.Null();
        return;
    }
    w.BeginArray();
    for (const auto& a : am->achievementDatas)
    {
        w.BeginObject()
            .Field("achievementType", ToString(a->achievementType))
            .Field("ballType", ToString(a->ballType))
            .Field("targetCount", a->targetCount)
            .Field("curCount", a->curCount)
            .Field("isFinished", a->isFinished);
        // Must come before EndObject, because the map is a nested member of this achievement's
        // object.
        WriteMap(w, "powerUpUseDic", a->powerUpUseDic);
        w.EndObject();
    }
    w.EndArray();
}
