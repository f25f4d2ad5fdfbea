/*
 * Holds the table of ball kinds, the functions its rows point to and the lookups over it. A caller
 * finds a row by type or by object tag, then reads its numbers or calls its wall or brick hook,
 * which acts on the ball and its live record. Lookup by type goes through an index array computed
 * at compile time from the table, while lookup by tag scans the rows. Row order matters, since the
 * buyable kinds are handed out as a leading slice. The table itself is constant; changing state
 * lives in the balls and in DataManager's records.
 */
#include "game/Core/BallCatalogue.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace
{

using engine::Color;

// ---- Hooks

// Every wall bounce sends a sniper straight at the nearest brick it may hit.
void AimAtNearestBrick(const BallKindDef&, BaseBall& ball)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm == nullptr)
        return;
    const engine::Vector3 pos = ball.transform().position();
    // With no brick to aim at, the velocity is left as the bounce made it.
    if (Brick* target = gpm->GetNearestBrick(pos))
    {
        const engine::Vector3 to = target->transform().position() - pos;
        // Dropping z before normalizing keeps the full speed in the plane. A brick offset by (3,
        // 4) gives the direction (0.6, 0.8), so a finalSpeed of 5 becomes the velocity (3, 4).
        ball.rb->SetVelocity(to.xy().normalized() * static_cast<float>(ball.tempBallData->finalSpeed));
    }
}

// A bought scatter ball splits off one extra ball per wall bounce while it has fewer than its record's extraBall.
void SplitExtraBall(const BallKindDef& kind, BaseBall& ball)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    // Extra balls must not split, or each bounce would breed further generations. Click-frenzy
    // balls are kept out as well.
    if (ball.isExtraBall || ball.isClickFrenzyBall || gpm == nullptr)
        return;
    // The list size is the count of balls already split off. With an extraBall of 2, sizes 0 and 1
    // each allow a split and size 2 stops it.
    if (static_cast<int>(ball.extraBallList.size()) >= ball.tempBallData->extraBall)
        return;
    TessarPool* pool = Find<TessarPool>();
    BaseBall* extra = pool ? pool->GetBaseBall(gpm->ballRoot) : nullptr;
    if (extra == nullptr)
        return;
    engine::GameObject* go = extra->gameObject();
    // Marks, tag, layer, position and parent are all set before Init runs, so Init meets a ball
    // that is already known as an extra one. The flag also makes this hook return early when the
    // new ball reaches a wall.
    extra->isExtraBall = true;
    go->tag = kind.extraBallTag;
    go->layer = gpm->ballLayer;
    // Uses the size before the push, so the name matches the ball's index: the first is
    // extraBallList[0].
    go->name = "extraBallList[" + std::to_string(ball.extraBallList.size()) + "]";
    go->transform().SetPosition(ball.transform().position());
    extra->parentBall = &ball;
    ball.extraBallList.push_back(extra);
    // The extra ball is started with its parent's record, so it has no record of its own to keep
    // in step.
    extra->Init(ball.tempBallData);
}

// The snowball speeds up by 2 on every wall and brick contact until it passes 20 (1, 3, 5, ... 21).
void SpeedUpSnowBall(TempBallData& data, BaseBall* ball)
{
    // Tested before the step is added, so the last step may pass the limit: 19 is below 20 and
    // becomes 21, after which the speed stays put.
    if (data.finalSpeed >= UConst::Value_SnowBallMaxSpeed)
        return;
    data.finalSpeed += 2;
    // The stored square has to change together with finalSpeed, for example 21 and 441; a stale
    // square would no longer describe the same speed.
    data.finalSpeedSqr = data.finalSpeed * data.finalSpeed;
    // The record grows even when the contact came from an object without a BaseBall; only the
    // correction of the moving ball is skipped.
    if (ball != nullptr)
        ball->CorrectSpeed();
}

void SnowBallOnWall(const BallKindDef&, BaseBall& ball)
{
    SpeedUpSnowBall(*ball.tempBallData, &ball);
}

void SnowBallOnBrick(const BallKindDef&, TempBallData& data, engine::GameObject&, BaseBall* ball)
{
    // Power has no limit here: it gains 10 on every brick contact, also after the speed has
    // stopped growing. Wall contacts add speed only.
    data.finalPower += 10;
    SpeedUpSnowBall(data, ball);
}

// A plasma hit opens a splash where the ball is; the splash deals the area damage to every brick it reaches.
void OpenPlasmaSplash(const BallKindDef&, TempBallData& data, engine::GameObject& other, BaseBall*)
{
    // The position comes from the touched object rather than from the BaseBall argument, which can
    // be nullptr.
    if (GamePlayManager* gpm = Find<GamePlayManager>())
        gpm->CreatePlasmaSplashDamage(&data, other.transform().position());
}

// Points at a member of DataManager, so the record is shared by all users of the kind and must not
// be used after that manager is gone.
TempBallData* SnowBallRecord(DataManager& dm)
{
    return &dm.snowBallData;
}

// ---- The table

constexpr BallKindDef kKinds[] = {
    {
        .kind = BallType::BASIC,
        .keyIndex = 1,
        .tag = UConst::BALLTAG_BASIC,
        .baseSpeed = 1,
        .basePower = 1,
        .basePowerUpgradeCost = 250,
        .baseSpeedUpgradeCost = 100,
        .speedPerLevel = 1,
        .powerPerLevel = 1,
        .firstBallCost = 25,
        .ballCostFactor = 1.5f,
        .speedPriceFactor = 2.0f,
        .powerPriceFactor = 1.65f,
        .maxPowerLevel = 100000,
        .maxSpeedLevel = 12,
        .doubledByBasicSkill = true,
        .look = {Color(0.93f, 0.94f, 0.98f), BallMark::Plain},
    },
    {
        .kind = BallType::PLASMA,
        .keyIndex = 2,
        .tag = UConst::BALLTAG_PLASMA,
        .areaTag = UConst::TAG_FLASMASPLASH,
        .baseSpeed = 2,
        .basePower = 3,
        .baseRange = 1,
        .basePowerUpgradeCost = 1250,
        .baseRangeUpgradeCost = 1000,
        .speedPerLevel = 0,
        .powerPerLevel = 3,
        .firstBallCost = 200,
        .ballCostFactor = 1.4f,
        .speedPriceFactor = 1.0f,
        .powerPriceFactor = 1.5f,
        .maxPowerLevel = 66666,
        .maxSpeedLevel = 10,
        .secondUpgrade = UpgradeBtnType::RangeUp,
        .look = {Color(0.66f, 0.40f, 1.f), BallMark::Glow},
        .onBrickHit = OpenPlasmaSplash,
    },
    {
        .kind = BallType::SNIPER,
        .keyIndex = 3,
        .tag = UConst::BALLTAG_SNIPER,
        .baseSpeed = 4,
        .basePower = 5,
        .basePowerUpgradeCost = 8000,
        .baseSpeedUpgradeCost = 7500,
        .speedPerLevel = 1,
        .powerPerLevel = 5,
        .firstBallCost = 1500,
        .ballCostFactor = 1.35f,
        .speedPriceFactor = 1.75f,
        .powerPriceFactor = 1.35f,
        .maxPowerLevel = 40000,
        .maxSpeedLevel = 7,
        .look = {Color(0.95f, 0.27f, 0.30f), BallMark::Scope},
        .onWallHit = AimAtNearestBrick,
    },
    {
        .kind = BallType::SCATTER,
        .keyIndex = 4,
        .tag = UConst::BALLTAG_SCATTER,
        .extraBallTag = UConst::BallTAG_SCATTER_EXTRA,
        .baseSpeed = 3,
        .basePower = 10,
        .baseExtraBalls = 2,
        .basePowerUpgradeCost = 100000,
        .baseExtraBallUpgreadeCost = 75000,
        .speedPerLevel = 0,
        .powerPerLevel = 10,
        .firstBallCost = 10000,
        .ballCostFactor = 1.35f,
        .speedPriceFactor = 1.0f,
        .powerPriceFactor = 1.3f,
        .maxPowerLevel = 20000,
        .maxSpeedLevel = 10,
        .secondUpgrade = UpgradeBtnType::ExtraBallUp,
        .look = {Color(1.f, 0.84f, 0.22f), BallMark::Seeds},
        .onWallHit = SplitExtraBall,
    },
    {
        .kind = BallType::CANNON,
        .keyIndex = 5,
        .tag = UConst::BALLTAG_CANNON,
        .areaTag = UConst::BALLTAG_CANNON,
        .cannonLayer = true,
        .triggerArea = true,
        .baseSpeed = 4,
        .basePower = 50,
        .basePowerUpgradeCost = 150000,
        .baseSpeedUpgradeCost = 10000,
        .speedPerLevel = 2,
        .powerPerLevel = 25,
        .firstBallCost = 75000,
        .ballCostFactor = 1.3f,
        .speedPriceFactor = 1.5f,
        .powerPriceFactor = 1.25f,
        .maxPowerLevel = 7999,
        .maxSpeedLevel = 8,
        .look = {Color(0.46f, 0.52f, 0.62f), BallMark::Rivets},
    },
    {
        .kind = BallType::POISON,
        .keyIndex = 6,
        .tag = UConst::BALLTAG_POISON,
        .baseSpeed = 5,
        .basePower = 5,
        .basePowerUpgradeCost = 50000,
        .baseSpeedUpgradeCost = 120000,
        .speedPerLevel = 3,
        .powerPerLevel = 5,
        .firstBallCost = 75000,
        .ballCostFactor = 1.25f,
        .speedPriceFactor = 1.5f,
        .powerPriceFactor = 1.2f,
        .maxPowerLevel = 40000,
        .maxSpeedLevel = 6,
        .look = {Color(0.42f, 0.88f, 0.30f), BallMark::Bubbles},
    },
    // The snowball power-up's ball: no price, no levels; its numbers are set by the power-up and grow with its
    // contacts.
    {
        .kind = BallType::SnowBall,
        .keyIndex = 7,
        .buyable = false,
        .tag = UConst::BALLTAG_SNOW,
        .look = {Color(0.78f, 0.92f, 1.f), BallMark::Snowflake},
        .onWallHit = SnowBallOnWall,
        .onBrickHit = SnowBallOnBrick,
        .record = SnowBallRecord,
    },
};

// Counts the leading buyable rows and stops at the first one that is not. For this table that is
// 6, with the snowball row ending the count.
constexpr std::size_t CountBuyable()
{
    std::size_t n = 0;
    while (n < std::size(kKinds) && kKinds[n].buyable)
        ++n;
    return n;
}

constexpr std::size_t kBuyableCount = CountBuyable();

// Gives the highest enum value that has a row, which sets the length of the index array below. A
// new kind with a higher value enlarges the array by itself.
constexpr int LargestValue()
{
    int largest = 0;
    for (const BallKindDef& k : kKinds)
        largest = std::max(largest, static_cast<int>(k.kind));
    return largest;
}

// Row of each BallType value, -1 for none: the lookups on every contact are one index.
constexpr auto kRowOfValue = [] {
    // Entries are 8-bit to keep the array small, which limits the table to 128 rows, numbered 0 to
    // 127.
    std::array<std::int8_t, LargestValue() + 1> rows{};
    // Value initialization leaves zeros, and 0 is a real row (BASIC), so values without a row must
    // be set to -1 before the rows are filled in.
    rows.fill(-1);
    // Two rows with the same kind would not be reported: the later one would overwrite the earlier
    // one's index.
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        rows[static_cast<std::size_t>(kKinds[i].kind)] = static_cast<std::int8_t>(i);
    return rows;
}();

// Looks for a buyable row behind the leading block. Such a row would be missed by CountBuyable and
// so be absent from Buyable(), and the static_assert turns that into a build error.
constexpr bool BuyableRowsComeFirst()
{
    for (std::size_t i = kBuyableCount; i < std::size(kKinds); ++i)
        if (kKinds[i].buyable)
            return false;
    return true;
}
static_assert(BuyableRowsComeFirst(), "a row's position is the ballIndex of its records: buyable rows first");

// One scan serves all three tag lookups; the member pointer selects which tag field is compared.
// Text is compared, not addresses, and the first matching row in table order wins.
const BallKindDef* FindIf(std::string_view tag, const char* BallKindDef::*field)
{
    // The null test must come first: extraBallTag and areaTag are nullptr in rows that do not set
    // them, and comparing a string_view with a null pointer is undefined.
    for (const BallKindDef& k : kKinds)
        if (k.*field != nullptr && tag == k.*field)
            return &k;
    return nullptr;
}

} // namespace

// The span views a constant with static lifetime, so it and pointers to its rows can be kept for
// the whole run.
std::span<const BallKindDef> BallCatalogue::Kinds()
{
    return kKinds;
}

std::span<const BallKindDef> BallCatalogue::Buyable()
{
    // Because this is a prefix of the table, an index into it is the same index in Kinds() and the
    // same number IndexOf returns.
    return std::span<const BallKindDef>(kKinds, kBuyableCount);
}

int BallCatalogue::IndexOf(BallType bt)
{
    const int v = static_cast<int>(bt);
    // Both bounds are checked before indexing, so an enum value below zero or above the largest
    // one in the table gives -1, just like a value inside the range without a row.
    return v < 0 || v >= static_cast<int>(kRowOfValue.size()) ? -1 : kRowOfValue[static_cast<std::size_t>(v)];
}

const BallKindDef* BallCatalogue::Find(BallType bt)
{
    const int i = IndexOf(bt);
    return i < 0 ? nullptr : &kKinds[i];
}

int BallCatalogue::KeyIndex(BallType bt)
{
    const BallKindDef* k = Find(bt);
    // The row's keyIndex need not equal the enum value, so code that builds saved keys should go
    // through here instead of casting the type.
    return k ? k->keyIndex : static_cast<int>(bt);
}

const BallKindDef* BallCatalogue::FindByTag(std::string_view tag)
{
    return FindIf(tag, &BallKindDef::tag);
}

const BallKindDef* BallCatalogue::FindByExtraBallTag(std::string_view tag)
{
    return FindIf(tag, &BallKindDef::extraBallTag);
}

// CANNON uses one tag for both its balls and its area, so that tag finds its row here and in
// FindByTag. PLASMA has a separate splash tag, which only this lookup matches.
const BallKindDef* BallCatalogue::FindByAreaTag(std::string_view tag)
{
    return FindIf(tag, &BallKindDef::areaTag);
}

TempBallData* BallCatalogue::Record(const BallKindDef& kind, DataManager& dm)
{
    // A row's own record function takes precedence; the snowball uses it to reach dm.snowBallData.
    // Rows without one are looked up by kind in DataManager.
    return kind.record ? kind.record(dm) : dm.GetTempBallData(kind.kind);
}
