#pragma once
// What differs between the ball kinds, one row per kind (the table is in BallCatalogue.cpp): the catalogue figures
// and the growth, price and level-cap numbers of DataManager's formulas, the balls' object tags and physics layer,
// the index in the kinds' saved keys, the look, and the rules a ball of the kind follows when it meets a wall or a
// brick. A new kind is a BallType member, one row here, its look in the scene's art and its texts ("{kind}_n",
// "{kind}_d" in the language files).
//
// Rows are in catalogue order: the buyable kinds first (a buyable row's position is the ballIndex of its records,
// its buy button and its picture), then the kinds without a buy button (the snowball).
#include "engine/core/Math.h"
#include "game/Core/GameEnums.h"

#include <span>
#include <string_view>

namespace engine
{
class GameObject;
}

class BaseBall;
class DataManager;
class TempBallData;

// The sign painted over a ball's face colour. The scene's art draws it; the core only names it.
enum class BallMark
{
    Plain,
    Glow,      // a bright core
    Scope,     // a ring with a dot
    Seeds,     // three small discs
    Rivets,    // a dark ring with four studs
    Bubbles,   // light spots
    Snowflake, // a six-armed flake
};

struct BallLook
{
    engine::Color face = engine::Color::white(); // also the colour of the trail
    BallMark mark = BallMark::Plain;
};

struct BallKindDef;

// A ball of the kind touched a wall. The ball has its record and its body.
using BallWallHook = void (*)(const BallKindDef& kind, BaseBall& ball);
// A ball of the kind (not a scatter extra ball) touched a brick, before the brick takes the damage. other is the
// ball's object; ball is nullptr for an object that only carries the kind's tag.
using BallBrickHook = void (*)(const BallKindDef& kind, TempBallData& data, engine::GameObject& other, BaseBall* ball);

struct BallKindDef
{
    BallType kind = BallType::None;
    // The {0} of the kind's saved keys ("ballCount{0}", "powerLevel{0}", ...): saved games depend on it.
    int keyIndex = 0;
    // A buyable kind has a catalogue row (BaseBallData), a live record in DataManager::tempBallDataList and a buy
    // button; a kind without keeps its live record where record says.
    bool buyable = true;
    const char* tag = "";               // object tag of the kind's balls (UConst::BALLTAG_*)
    const char* extraBallTag = nullptr; // tag of the balls it splits into; they deal its extra-ball damage
    const char* areaTag = nullptr;      // tag of the trigger area that deals its area damage
    bool cannonLayer = false;           // its balls are on the "CANNON" physics layer instead of "Ball"
    bool triggerArea = false;           // its balls carry their own trigger area (BaseBall::cannonTrigger)

    // The catalogue row (BaseBallData), level 1 figures and first upgrade prices.
    int baseSpeed = 0;
    int basePower = 0;
    int baseExtraBalls = 0;
    int baseRange = 0;
    int basePowerUpgradeCost = 0;
    int baseSpeedUpgradeCost = 0;
    int baseRangeUpgradeCost = 0;
    int baseExtraBallUpgreadeCost = 0;
    // Growth for every level above 1.
    int speedPerLevel = 0;
    int powerPerLevel = 0;
    // Prices: the next ball costs firstBallCost x ballCostFactor^(balls owned); an upgrade costs its first price x
    // its factor^(level - 1). The factors are single precision: the prices a save shows depend on that rounding.
    int firstBallCost = 0;
    float ballCostFactor = 0.f;
    float speedPriceFactor = 1.f;
    float powerPriceFactor = 1.f;
    int maxPowerLevel = 10;
    int maxSpeedLevel = 10; // two more while the SpeedLimit skill is owned
    // The upgrades panel's second button: SpeedUp, RangeUp (the kind keeps a "rangeLevel{0}" and a splash range) or
    // ExtraBallUp (an "ebLevel{0}" and extra balls).
    UpgradeBtnType secondUpgrade = UpgradeBtnType::SpeedUp;
    bool doubledByBasicSkill = false; // final power doubled while BasicBallsPowerMultiplies is owned

    BallLook look;

    BallWallHook onWallHit = nullptr;
    BallBrickHook onBrickHit = nullptr;
    // Where a kind without a buy button keeps its live record.
    TempBallData* (*record)(DataManager& dm) = nullptr;
};

class BallCatalogue
{
public:
    // Every row, in catalogue order.
    static std::span<const BallKindDef> Kinds();
    // The buyable rows: the first rows of Kinds().
    static std::span<const BallKindDef> Buyable();
    // nullptr for None and any value without a row.
    static const BallKindDef* Find(BallType bt);
    // Position of the kind's row in Kinds(), -1 without a row.
    static int IndexOf(BallType bt);
    // The {0} of bt's saved keys; the member's value for a value without a row.
    static int KeyIndex(BallType bt);
    // The kind whose balls carry that tag / whose extra balls do / whose trigger area does; nullptr for none.
    static const BallKindDef* FindByTag(std::string_view tag);
    static const BallKindDef* FindByExtraBallTag(std::string_view tag);
    static const BallKindDef* FindByAreaTag(std::string_view tag);
    // The kind's live record in dm: its entry of tempBallDataList, or for a kind without a buy button its own.
    static TempBallData* Record(const BallKindDef& kind, DataManager& dm);
};
