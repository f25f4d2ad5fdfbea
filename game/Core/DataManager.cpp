/*
 * Keeps the player's progress in memory (money, black bricks, gold, skill points, balls, upgrades,
 * power-ups), stores it in PlayerPrefs and reports changes through GameSignals and the event bus.
 * Init loads it all in a fixed order, because later tables depend on limits that earlier ones set.
 * Money and black-brick gains are stored only now and then, spending is stored at once, and the
 * pause, focus and quit handlers write whatever the throttles still hold back. Prices and ball
 * stats are computed on demand from the BallCatalogue rows. PrestigeClaim ends a run by paying out
 * the gold and resetting money, level, balls and power-ups.
 */
#include "game/Core/DataManager.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Core/IntMath.h"
#include "game/Core/SavedValueRules.h"
#include "game/Misc/UConstGame.h"
#include "toolkit/Game/Core/EventManager.h"

#include <algorithm>
#include <any>
#include <cmath> // ceilf / floorf: claim and gold rounding is done in single precision
#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace
{

// The bonus the prestige screen chose for the claim under way; none without a game scene.
PrestigeAdType ChosenPrestigeBonus()
{
    const GameManager* gm = Find<GameManager>();
    return gm ? gm->prestigeAdType : PrestigeAdType::None;
}

constexpr float kMoneySaveInterval = 5.f;    // seconds of engine time between two throttled money saves
constexpr float kMoneyEventInterval = 0.9f;  // seconds between two "evemtMoneyChange" events from gains
constexpr int kBlackBrickSaveCountdown = 50; // gains skipped between two black-brick saves, after the first
constexpr int kPowerUpDuration = 30;
constexpr int kPrestigeMoney10X = 500;
constexpr int kFightCostPerBossLevel = 1000;
constexpr int kClickDamageBaseCost = 50;
constexpr double kClickDamageCostFactor = 1.2;
constexpr int kLaserBaseCost = 200000;
constexpr double kLaserCostFactor = 1.2;

// Event names as std::string once: pushing must not build them on every gain.
const std::string& MoneyChangeEvent()
{
    static const std::string name = UConst::Event_MoneyChange;
    return name;
}

const std::string& PowerUpChangeEvent()
{
    static const std::string name = UConst::Event_OnPowerUpChange;
    return name;
}

void PushEvent(const std::string& name)
{
    // Without an event bus in the scene the event is dropped. It carries no arguments, so a
    // listener has to read the new values from the data manager, which must therefore be updated
    // before the push.
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->PushEvent(name, nullptr, std::vector<std::any>{});
}

int Flag(bool value)
{
    // Stored flags are 1 and -1 rather than 1 and 0, matching the -1 defaults that InitPlayerData
    // hands to LoadFlag.
    return value ? 1 : -1;
}

// a + b, held at the integer cap (and at the floor of int for a negative b).
int SaturatingAdd(int a, int b)
{
    // Widened to 64 bits before the addition so that the sum itself cannot overflow: 2,000,000,000
    // + 2,000,000,000 is first 4,000,000,000 and is then clamped to the cap.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, UConst::Value_MaxInt));
}

std::string KindKey(const char* format, int value)
{
    // The format arrives as a plain pointer, so fmt cannot check it at compile time and needs
    // runtime(); a malformed key format would throw when it is used.
    return fmt::format(fmt::runtime(format), value);
}

// Steps is the number of purchases already made, which is why the upgrade formulas pass level - 1
// and the ball price passes the number of balls owned.
BigNumber GrowPrice(int baseCost, double factor, int steps)
{
    return BigNumber(baseCost).GrownBy(factor, steps);
}

// The kind's row for the price and growth formulas; kinds without a buy button (the snowball) have none.
const BallKindDef* PricedKind(BallType bt)
{
    // An unlisted kind and one that cannot be bought both end up as null, so callers need one
    // test. Each then applies its own fallback: 0 for speed, power and ball price, 10 for the
    // level limits, 1 for the upgrade price factors.
    const BallKindDef* k = BallCatalogue::Find(bt);
    return k != nullptr && k->buyable ? k : nullptr;
}

} // namespace

DataManager::DataManager()
{
    snowBallData.ballType = BallType::SnowBall;
}

DataManager::~DataManager() = default;

// ---- Start-up

void DataManager::Init()
{
    // Opens the gate in SaveThrottledNow, which refuses to write while this is false.
    m_loaded = true;
    // The records reach the store through Instance() while they are built; a manager that is not in the scene
    // (the balance tool's) must still receive their effects.
    if (!HasInstance())
        SetInstance(this);
    // The order matters. UpdatePrestigeSkillAtt copies ballMaxCount out of the prestige rows, and
    // InitBallCount uses it as its ceiling. InitBaseData must come before InitBallCount and
    // InitTempData, as both walk baseBallDataList. InitPlayerData comes last because it raises
    // signals, and by then the tables are filled.
    InitPrestigeData();
    UpdatePrestigeSkillAtt();
    InitPowerUpData();
    InitSkillData();
    InitBaseData();
    InitBallCount();
    InitTempData();
    InitPlayerData();
}

void DataManager::InitPlayerData()
{
    using Saved = SavedValueRules;
    // The second argument of each load is what a new player starts with: the rate tip on, the
    // trail off, and level, boss level, tap damage and laser level at 1.
    showRateTip = Saved::LoadFlag(UConst::Key_ShowRateTip, 1);
    showTrail = Saved::LoadFlag(UConst::Key_ShowTrail, -1);

    curLevel = Saved::LoadInt(UConst::Key_GameLevel, 1);
    curBossLevel = Saved::LoadInt(UConst::Key_BossLevel, 1);
    clickDamage = Saved::LoadInt(UConst::Key_ClickDamage, 1);
    laserLevel = Saved::LoadInt(UConst::Key_LaserLevel, 1);
    showBallIndex = Saved::LoadInt(UConst::Key_ShowBallIndex, 0);

    // The damage is not stored but rebuilt from the level, so this must follow the load of
    // laserLevel. The product saturates because a large stored level could exceed int.
    laserDamage = IntMath::SaturatingMul(laserLevel, UConst::Value_DefaultLaserDamage);

    // Both amounts are kept as text, in the form SaveMoneyNow and SaveBlackBricksNow write, since
    // they can outgrow an int.
    moneyCount = Saved::LoadAmount(UConst::Key_Money, "20");
    blackBricksCount = Saved::LoadAmount(UConst::Key_Money2, "");

    GameSignals::Raise(&GameSignals::moneyChanged);
    GameSignals::Raise(&GameSignals::blackBricksChanged);

    // An estimate of the bricks broken before the current level: 100 a level, 1 for each gold level.
    const std::int64_t q = curLevel / 20;
    // At level 45, q is 2 and the estimate is (45 - 1 - 2) * 100 + 2 = 4202. It is computed in 64
    // bits because a level above about 21 million times 100 no longer fits an int.
    const std::int64_t estimate = (static_cast<std::int64_t>(curLevel) - 1 - q) * 100 + q;
    // The lower bound matters for level 0, where the formula gives -100.
    defeatBrickCount = static_cast<int>(std::clamp<std::int64_t>(estimate, 0, UConst::Value_MaxInt));

    defeatBlackBrickCount = Saved::LoadInt(UConst::Key_BreakBlackBricksCount, 0);
    defeatBrickTotalCount = Saved::LoadInt(UConst::Key_BreakBricksTotalCount, 0);

    powerUpsCount = Saved::LoadInt(UConst::Key_PowerUpCount, 0);
    powerUpAddDur = Saved::LoadFlag(UConst::Key_PowerUpAddDur, -1);
    demonCoreDamageX2 = Saved::LoadFlag(UConst::Key_PowerUpDemonDamage, -1);

    prestigeCount = Saved::LoadInt(UConst::Key_PrestigeCount, 0);
    reach101Level = Saved::LoadFlag(UConst::Key_Reach101Level, -1);
    // Anyone who has prestiged counts as having reached level 101, even if the flag itself was
    // never stored. Only the field changes here, not the store.
    if (prestigeCount > 0)
        reach101Level = true;

    // A negative stored currency is an overflow of an older version: it was at the cap (the rule reads it so).
    goldCount = Saved::LoadInt(UConst::Key_GoldCount, 0);
    canUseGoldCount = Saved::LoadInt(UConst::Key_CanUseGoldCount, 0);
    skillPointsCount = Saved::LoadInt(UConst::Key_SkillPointCount, 0);

    // Going through the setter writes the loaded value back and also raises powerUpsChanged, so
    // the display starts from the stored state.
    SetDoubleGold(Saved::LoadFlag(UConst::Key_DoubleGold, -1));
}

// ---- Money

void DataManager::AddMoney(int money)
{
    // The Cashed Up multiplier applies to this int overload only; the BigNumber overload adds its
    // amount as given.
    const GamePlayManager* field = Find<GamePlayManager>();
    const int multiplier = field ? field->CashedUpAddition() : 1;
    // Multiplied as a double so that doubling a large gain cannot overflow int: 2,000,000,000 * 2
    // becomes 4,000,000,000.
    const BigNumber gain(static_cast<double>(money) * multiplier);
    moneyCount += gain;
    // Counts gains only. UseMoney lowers moneyCount but leaves this total alone.
    moneyEarned += gain;
    GameSignals::Raise(&GameSignals::moneyChanged);
    SaveMoney();
    UpdateMoneyEvent();
}

// The balance changes before the signal is raised, so listeners read the new amount. The signal
// goes out on each gain, while the store and the bus event are throttled.
void DataManager::AddMoney(const BigNumber& money)
{
    moneyCount += money;
    moneyEarned += money;
    GameSignals::Raise(&GameSignals::moneyChanged);
    SaveMoney();
    UpdateMoneyEvent();
}

void DataManager::LevelCompleteAddMoney(const BigNumber& money)
{
    // The argument selects the BigNumber overload, so a level reward is not multiplied by Cashed
    // Up.
    AddMoney(money);
}

// All or nothing: when the balance is too small it returns false and changes, stores and signals
// nothing. An exact match is enough, so 50 can pay a price of 50 and leaves 0.
bool DataManager::UseMoney(const BigNumber& money)
{
    if (moneyCount < money)
        return false;
    moneyCount -= money;
    GameSignals::Raise(&GameSignals::moneyChanged);
    // A purchase is never left to the throttle, and the buy buttons re-tint at once.
    SaveMoneyNow();
    // Called directly, which leaves updateMoneyEventTime as it was; a purchase does not delay the
    // event of the next gain.
    PushMoneyEvent();
    return true;
}

// A gain inside the interval stays in moneyCount and goes out with the next write. If the last
// save was at 10.0 s, a gain at 14.0 s is not written, and one at 15.5 s writes the balance
// including both.
void DataManager::SaveMoney()
{
    const float now = engine::Time::time();
    if (now - saveMoneyTime > kMoneySaveInterval)
    {
        SaveMoneyNow();
        saveMoneyTime = now;
    }
}

// A gain inside the interval sends no event and schedules none; the first gain after it reports
// the balance reached by then.
void DataManager::UpdateMoneyEvent()
{
    const float now = engine::Time::time();
    if (now - updateMoneyEventTime > kMoneyEventInterval)
    {
        PushMoneyEvent();
        updateMoneyEventTime = now;
    }
}

void DataManager::SaveMoneyNow()
{
    char text[BigNumber::kSaveTextCapacity];
    // Formatted into a stack buffer and passed on as a view of exactly n characters, so no
    // terminator is needed and no std::string is built here.
    const std::size_t n = moneyCount.FormatSave(text, sizeof text);
    engine::PlayerPrefs::SetString(UConst::Key_Money, std::string_view(text, n));
}

void DataManager::SaveBlackBricksNow()
{
    char text[BigNumber::kSaveTextCapacity];
    const std::size_t n = blackBricksCount.FormatSave(text, sizeof text);
    engine::PlayerPrefs::SetString(UConst::Key_Money2, std::string_view(text, n));
}

// Covers the two amounts whose gains are throttled. Gold, skill points, ball counts and the
// upgrade levels are stored by their own methods whenever they change.
void DataManager::SaveThrottledNow()
{
    // Before Init the fields hold defaults, not the player's amounts: writing them would wipe the save.
    if (!m_loaded)
        return;
    SaveMoneyNow();
    SaveBlackBricksNow();
}

void DataManager::OnApplicationPause(bool paused)
{
    // Written on the way into the pause, not on the return: a mobile system may end a suspended
    // app without any quit call.
    if (paused)
        SaveThrottledNow();
}

void DataManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        SaveThrottledNow();
}

void DataManager::OnApplicationQuit()
{
    SaveThrottledNow();
}

void DataManager::PushMoneyEvent()
{
    PushEvent(MoneyChangeEvent());
}

// ---- Black bricks

void DataManager::AddBlackBrick(int count)
{
    blackBricksCount += BigNumber(count);
    // A running count of black bricks broken, separate from the balance: spending through
    // UseBlackBrick and ResetBBCount do not lower it. It saturates, while the balance is a
    // BigNumber.
    defeatBlackBrickCount = SaturatingAdd(defeatBlackBrickCount, count);
    if (AchievementManager* am = Find<AchievementManager>())
        am->UpdateBlackBrickCount(defeatBlackBrickCount);
    GameSignals::Raise(&GameSignals::blackBricksChanged);
    // The countdown starts at 0: the first gain after start only arms it, the second is written, then every 52nd.
    if (updateBrickBricksCount < 0)
    {
        SaveBlackBricksNow();
        // From 50 it takes 51 further gains to reach -1, and the one after that writes again.
        // Gains in between are covered by SaveThrottledNow.
        updateBrickBricksCount = kBlackBrickSaveCountdown;
    }
    else
    {
        --updateBrickBricksCount;
    }
    GameSignals::Raise(&GameSignals::bossCostChanged);
}

// Works like UseMoney: it refuses without any change when the balance is short, and otherwise
// stores at once without touching the gain countdown.
bool DataManager::UseBlackBrick(const BigNumber& cost)
{
    if (blackBricksCount < cost)
        return false;
    blackBricksCount -= cost;
    GameSignals::Raise(&GameSignals::blackBricksChanged);
    SaveBlackBricksNow();
    return true;
}

void DataManager::ResetBBCount()
{
    // With this skill effect active the balance survives PrestigeClaim, in memory and in the store
    // alike.
    if (retainBlackBricksAfterPrestige)
        return;
    blackBricksCount = BigNumber();
    SaveBlackBricksNow();
}

// ---- Gold and skill points

void DataManager::AddGold(int gold)
{
    // goldCount is what the current run has earned but not yet paid out. It can't be spent until
    // PrestigeClaim moves it, with a possible bonus, into canUseGoldCount.
    goldCount = SaturatingAdd(goldCount, gold);
    engine::PlayerPrefs::SetInt(UConst::Key_GoldCount, goldCount);
    GameSignals::Raise(&GameSignals::claimableGoldChanged);
}

void DataManager::ResetGold()
{
    goldCount = 0;
    engine::PlayerPrefs::SetInt(UConst::Key_GoldCount, goldCount);
}

void DataManager::AddCanUseGold(int gc)
{
    canUseGoldCount = SaturatingAdd(canUseGoldCount, gc);
    engine::PlayerPrefs::SetInt(UConst::Key_CanUseGoldCount, canUseGoldCount);
}

bool DataManager::UseCanUseGold(int gc)
{
    // On refusal nothing changes and nothing is written, so the caller must grant the purchase
    // only when this method returns true.
    if (canUseGoldCount < gc)
        return false;
    canUseGoldCount -= gc;
    engine::PlayerPrefs::SetInt(UConst::Key_CanUseGoldCount, canUseGoldCount);
    return true;
}

void DataManager::AddSkillPoint(int sp)
{
    skillPointsCount = SaturatingAdd(skillPointsCount, sp);
    engine::PlayerPrefs::SetInt(UConst::Key_SkillPointCount, skillPointsCount);
}

bool DataManager::UseSkillPoint(int count)
{
    if (skillPointsCount < count)
        return false;
    skillPointsCount -= count;
    engine::PlayerPrefs::SetInt(UConst::Key_SkillPointCount, skillPointsCount);
    return true;
}

int DataManager::GetGoldCount(int level)
{
    // Rounds up, so levels 1 to 1000 give 1 gold, level 1001 gives 2 and level 0 gives none.
    return static_cast<int>(std::ceil(static_cast<float>(level) / 1000.0f));
}

// ---- Levels and counters

void DataManager::UpdateCurLevel(int level)
{
    // Set and stored before the achievement call, because UpdateReachLevel is not passed the
    // level.
    curLevel = level;
    engine::PlayerPrefs::SetInt(UConst::Key_GameLevel, curLevel);
    if (AchievementManager* am = Find<AchievementManager>())
        am->UpdateReachLevel();
    // The tutorial hints belong to the first run only.
    if (prestigeCount != 0)
        return;
    // The level has to match exactly. InitPlayerData sets curLevel directly, so loading a game at
    // one of these levels raises no hint.
    switch (level)
    {
    case 7:
        GameSignals::Raise(&GameSignals::guideDue, GuideType::PowerUp);
        GameSignals::Raise(&GameSignals::featuresUnlocked);
        break;
    case 11:
        GameSignals::Raise(&GameSignals::guideDue, GuideType::Achievement);
        GameSignals::Raise(&GameSignals::featuresUnlocked);
        break;
    case 21:
        GameSignals::Raise(&GameSignals::guideDue, GuideType::Prestige);
        GameSignals::Raise(&GameSignals::featuresUnlocked);
        break;
    case 101:
        GameSignals::Raise(&GameSignals::guideDue, GuideType::Boss);
        // Done before featuresUnlocked is raised, so a listener that reads reach101Level already
        // finds it true.
        UpdateReach101Level();
        GameSignals::Raise(&GameSignals::featuresUnlocked);
        break;
    default:
        break;
    }
}

// A one-way latch: the store is written on the first call only, and PrestigeClaim does not clear
// the flag.
void DataManager::UpdateReach101Level()
{
    if (reach101Level)
        return;
    engine::PlayerPrefs::SetInt(UConst::Key_Reach101Level, 1);
    reach101Level = true;
}

void DataManager::UpdateCurBossLevel(int bossLevel)
{
    curBossLevel = bossLevel;
    engine::PlayerPrefs::SetInt(UConst::Key_BossLevel, curBossLevel);
}

void DataManager::UpdateDefeatBrickCount(int count)
{
    defeatBrickCount = SaturatingAdd(defeatBrickCount, count);
    switch (defeatBrickCount)
    {
    case 600:
    case 1200:
    case 1800:
    case 2400:
    case 3000:
        AddPowerUpsCount(1);
        break;
    default:
        break;
    }
    // Held at the cap (the lifetime total too, so it can never wrap).
    defeatBrickTotalCount = SaturatingAdd(defeatBrickTotalCount, count);
    defeatBlackBrickCount = std::min(defeatBlackBrickCount, UConst::Value_MaxInt);
    defeatBrickCount = std::min(defeatBrickCount, UConst::Value_MaxInt);
    if (AchievementManager* am = Find<AchievementManager>())
        am->AddBreackBrickCount(defeatBrickTotalCount);
}

void DataManager::UpdateShowTrail(bool show)
{
    showTrail = show;
    engine::PlayerPrefs::SetInt(UConst::Key_ShowTrail, Flag(show));
}

void DataManager::UpdateShowBallIndex(int index)
{
    // The index only moves up. With 3 stored, a call with 2 or 3 returns without saving or
    // signalling.
    if (showBallIndex >= index)
        return;
    showBallIndex = index;
    engine::PlayerPrefs::SetInt(UConst::Key_ShowBallIndex, showBallIndex);
    GameSignals::Raise(&GameSignals::shownBallChanged);
}

// Opens nothing itself: it clears the flag and stores -1, so the tip stays off after the next
// start too.
void DataManager::ShowRateTip()
{
    showRateTip = false;
    engine::PlayerPrefs::SetInt(UConst::Key_ShowRateTip, -1);
}

// ---- Ball counts

void DataManager::InitBallCount()
{
    ballCountDic.clear();
    totalBallCount = 0;
    // Balls are bought up to the cap, so the saved counts together stay within it: every ball on the field costs
    // physics time in every step.
    for (const auto& row : baseBallDataList)
    {
        // The last two arguments are the allowed range, and its upper end is the room left under
        // the cap. With a cap of 10 and 7 balls already loaded, the next kind may bring at most 3.
        // The max keeps the upper limit from dropping below 0.
        const int count =
            SavedValueRules::LoadInt(KindKey(UConst::Key_BallCount, BallCatalogue::KeyIndex(row->ballType)), 0, 0,
                                     std::max(0, ballMaxCount - totalBallCount));
        ballCountDic[row->ballType] = count;
        totalBallCount += count;
    }
}

// A kind without an entry returns false and leaves count untouched. Using find rather than the
// index operator avoids adding an entry, which a const method could not do.
bool DataManager::GetBallCount(BallType bt, int& count) const
{
    auto it = ballCountDic.find(bt);
    if (it == ballCountDic.end())
        return false;
    count = it->second;
    return true;
}

// Sets and stores one kind only. totalBallCount is not adjusted here, so each caller has to bring
// it into line.
void DataManager::SetBallCount(BallType bt, int count)
{
    ballCountDic[bt] = count;
    engine::PlayerPrefs::SetInt(KindKey(UConst::Key_BallCount, BallCatalogue::KeyIndex(bt)), count);
}

void DataManager::AddBallCount(BallType bt, int count)
{
    // The index operator creates a missing kind with 0, so the first ball of a kind needs no
    // special case. ballMaxCount is not applied here; that decision lies with the caller.
    SetBallCount(bt, IntMath::SaturatingAdd(ballCountDic[bt], count));
    totalBallCount = IntMath::SaturatingAdd(totalBallCount, count);
    GameSignals::Raise(&GameSignals::ballCountChanged);
}

void DataManager::RemoveBallCount(BallType bt, int count)
{
    SetBallCount(bt, IntMath::SaturatingSub(ballCountDic[bt], count));
    totalBallCount = IntMath::SaturatingSub(totalBallCount, count);
    GameSignals::Raise(&GameSignals::ballCountChanged);
}

void DataManager::ResetBallCount()
{
    // SetBallCount clears both the map and the store for each kind, but leaves the total alone,
    // hence the separate reset below.
    for (const auto& row : baseBallDataList)
        SetBallCount(row->ballType, 0);
    totalBallCount = 0;
}

// ---- Ball catalogue and prices

void DataManager::InitBaseData()
{
    // TempBallData rows point at these: a rebuild must be followed by InitTempData (Init does both).
    tempBallDataList.clear();
    baseBallDataList.clear();
    // Kinds without a buy button, such as the snowball, get no row here and so no TempBallData row
    // or saved ball count either.
    for (const BallKindDef& k : BallCatalogue::Buyable())
        baseBallDataList.push_back(std::make_unique<BaseBallData>(
            k.kind, k.baseSpeed, k.basePower, k.baseExtraBalls, k.baseRange, k.basePowerUpgradeCost,
            k.baseSpeedUpgradeCost, k.baseRangeUpgradeCost, k.baseExtraBallUpgreadeCost));
}

void DataManager::InitTempData()
{
    tempBallDataList.clear();
    // Each row is tied to the base row at the same index. Base rows are separate heap objects, so
    // they stay in place when their vector grows, but not when it is cleared.
    for (std::size_t i = 0; i < baseBallDataList.size(); ++i)
        tempBallDataList.push_back(std::make_unique<TempBallData>(*baseBallDataList[i], static_cast<int>(i)));
}

void DataManager::ResetTempData()
{
    // Resets the rows in place instead of rebuilding them, so pointers obtained from
    // GetTempBallData stay valid across a prestige.
    for (auto& t : tempBallDataList)
        t->ResetTempBallData();
}

// The pointer is not owned by the caller and dies when InitTempData rebuilds the list. Kinds
// without a row give nullptr.
TempBallData* DataManager::GetTempBallData(BallType bt) const
{
    for (const auto& t : tempBallDataList)
        if (t->ballType == bt)
            return t.get();
    return nullptr;
}

TempBallData* DataManager::GetRandomTempBallData() const
{
    if (tempBallDataList.empty())
        return nullptr;
    // Relies on Range leaving out its upper bound, since size() is one past the last row. The
    // empty list is handled above because it offers no valid index.
    const int i = engine::Random::Global().Range(0, static_cast<int>(tempBallDataList.size()));
    return tempBallDataList[static_cast<std::size_t>(i)].get();
}

int DataManager::BallSpeed(BallType bt, int level, int baseSpeed)
{
    const BallKindDef* k = PricedKind(bt);
    // Linear growth in which level 1 is the base itself: base 10 with 2 per level gives 10 + 2 * 3
    // = 16 at level 4. Each step saturates, so extreme levels stay at the limit instead of
    // wrapping.
    return k ? IntMath::SaturatingAdd(baseSpeed,
                                      IntMath::SaturatingMul(k->speedPerLevel, IntMath::SaturatingSub(level, 1)))
             : 0;
}

int DataManager::BallPower(BallType bt, int level, int basePower)
{
    const BallKindDef* k = PricedKind(bt);
    return k ? IntMath::SaturatingAdd(basePower,
                                      IntMath::SaturatingMul(k->powerPerLevel, IntMath::SaturatingSub(level, 1)))
             : 0;
}

BigNumber DataManager::NewBallCost(BallType bt, int curHave)
{
    // Kinds without a price leave here with an empty amount, before the fallback factor of 0 from
    // BallCostMultiple could enter the growth formula.
    if (BallBaseCost(bt) == 0)
        return BigNumber();
    // The price follows the number owned now, so it falls back to the first price once
    // ResetBallCount has run. The factor comes from a float: a catalogue value of 1.1f enters as
    // about 1.10000002.
    return GrowPrice(BallBaseCost(bt), static_cast<double>(BallCostMultiple(bt)), curHave);
}

int DataManager::BallBaseCost(BallType bt)
{
    const BallKindDef* k = PricedKind(bt);
    return k ? k->firstBallCost : 0;
}

float DataManager::BallCostMultiple(BallType bt)
{
    const BallKindDef* k = PricedKind(bt);
    return k ? k->ballCostFactor : 0.f;
}

int DataManager::BallMaxPowerLevel(BallType bt)
{
    const BallKindDef* k = PricedKind(bt);
    return k ? k->maxPowerLevel : 10;
}

int DataManager::BallMaxSpeedLevel(BallType bt) const
{
    const BallKindDef* k = PricedKind(bt);
    const int level = k ? k->maxSpeedLevel : 10;
    // The speed limit skill raises the maximum by 2, also for the fallback: 10 becomes 12. This is
    // why the method reads the instance while BallMaxPowerLevel does not.
    return speedLimit ? level + 2 : level;
}

BigNumber DataManager::SpeedUpgradeCost(BallType bt, int level, int baseCost)
{
    const BallKindDef* k = PricedKind(bt);
    // Level is the one the ball has now, so the upgrade from level 1 takes 0 growth steps. A kind
    // without a row gets factor 1, which means no growth.
    return GrowPrice(baseCost, static_cast<double>(k ? k->speedPriceFactor : 1.0f), IntMath::SaturatingSub(level, 1));
}

BigNumber DataManager::PowerUpgradeCost(BallType bt, int level, int baseCost)
{
    const BallKindDef* k = PricedKind(bt);
    return GrowPrice(baseCost, static_cast<double>(k ? k->powerPriceFactor : 1.0f), IntMath::SaturatingSub(level, 1));
}

// At tap damage 4 the step count is 2, so the price is about 50 * 1.2 * 1.2 = 72. At tap damage 1
// the difference is -1, which the max raises to 0.
BigNumber DataManager::ClickDamageUpgradeCost() const
{
    // The upgrades from tap damage 1 and from 2 both cost 50.
    return GrowPrice(kClickDamageBaseCost, kClickDamageCostFactor, std::max(0, IntMath::SaturatingSub(clickDamage, 2)));
}

BigNumber DataManager::LaserDamageUpgradeCost() const
{
    // Laser level 1 takes 0 steps; level 3 takes 2 and comes to about 200000 * 1.44 = 288000.
    return GrowPrice(kLaserBaseCost, kLaserCostFactor, IntMath::SaturatingSub(laserLevel, 1));
}

// The argument is ignored: each call adds exactly 1. No money is taken here, so the caller pays
// through UseMoney first.
void DataManager::ClickDamageUpgrade(int /*damage*/)
{
    clickDamage = SaturatingAdd(clickDamage, 1);
    engine::PlayerPrefs::SetInt(UConst::Key_ClickDamage, clickDamage);
}

void DataManager::LaserLevelUpgrade()
{
    // Held where the damage, 50 a level, reaches the cap of the counters.
    laserLevel = std::min(SaturatingAdd(laserLevel, 1), UConst::Value_MaxInt / UConst::Value_DefaultLaserDamage);
    engine::PlayerPrefs::SetInt(UConst::Key_LaserLevel, laserLevel);
    // A plain product is enough because the level was just limited to the cap divided by the
    // damage per level. It must stay after that limit.
    laserDamage = UConst::Value_DefaultLaserDamage * laserLevel;
}

// ---- Prestige and skills

void DataManager::InitPrestigeData()
{
    prestigeDataList.clear();
    // The rows need their curValue ready once constructed, because Init calls
    // UpdatePrestigeSkillAtt right after this.
    for (PrestigeType pt : {PrestigeType::LevelCompleteReward, PrestigeType::BallSpeed, PrestigeType::BallPower,
                            PrestigeType::UnlockVausLaser, PrestigeType::MaxNumberOfBalls})
        prestigeDataList.push_back(std::make_unique<PrestigeData>(pt, PrestigeData::MaxLevel(pt)));
}

// Copies the rows' values into plain fields. A later change to a row reaches those fields only if
// this runs again or the row writes them itself.
void DataManager::UpdatePrestigeSkillAtt()
{
    for (const auto& p : prestigeDataList)
    {
        switch (p->pType)
        {
        case PrestigeType::LevelCompleteReward:
            prestigeLevelCompleteCashBonus = p->curValue;
            break;
        case PrestigeType::BallSpeed:
            prestigeBallSpeedIncrease = p->curValue;
            break;
        case PrestigeType::BallPower:
            prestigeBallPowerMultiplier = p->curValue;
            break;
        case PrestigeType::MaxNumberOfBalls:
            ballMaxCount = p->curValue;
            break;
        case PrestigeType::UnlockVausLaser:
            break; // laserCount is set by the row itself
        }
    }
}

void DataManager::InitSkillData()
{
    skillDataList.clear();
    struct Tree
    {
        BallType kind;
        SkillType node2;
        SkillType node4;
    };
    // Lists only what differs between the trees. Nodes 1 and 3 have the same skill type in each
    // tree and are told apart by ball kind.
    static constexpr Tree kTrees[] = {
        {BallType::BASIC, SkillType::RetainBlackBricksAfterPrestige, SkillType::BasicBallsPowerMultiplies},
        {BallType::PLASMA, SkillType::SplashDamage4x, SkillType::BossBricksLoseLaserProtection},
        {BallType::SNIPER, SkillType::OfflineCash10x, SkillType::SpeedLimit},
        {BallType::SCATTER, SkillType::ExtraBallDamage2x, SkillType::PowerUpsTime2x},
        {BallType::CANNON, SkillType::LasersAlwaysDamageBlackBrick, SkillType::HoldClickDamage},
        {BallType::POISON, SkillType::PoisonedBricksTakeDamageOverTime, SkillType::PoisonedBricksInfectNearbyBricks},
    };
    // Runs from 0 to 23 across the trees, so an id equals (tree - 1) * 4 + node - 1; node 2 of
    // tree 3 is 9. Reordering kTrees would renumber the skills.
    int uniqueId = 0;
    for (int t = 0; t < 6; ++t)
    {
        const Tree& tree = kTrees[t];
        const int treeId = t + 1;
        // Tree 1's node 2 (keep the black bricks) belongs to no ball kind.
        const BallType node2Kind = treeId == 1 ? BallType::None : tree.kind;
        const SkillType types[4] = {SkillType::AlwaysDamageBlackBricks, tree.node2, SkillType::Retain2BallAfterClaim,
                                    tree.node4};
        const BallType kinds[4] = {tree.kind, node2Kind, tree.kind, tree.kind};
        for (int n = 0; n < 4; ++n)
        {
            // A full tree therefore costs 1 + 2 + 4 + 8 = 15 points.
            const int cost = 1 << n; // 1, 2, 4, 8 skill points
            skillDataList.push_back(std::make_unique<SkillData>(n + 1, treeId, types[n], kinds[n], cost, uniqueId++));
        }
    }
}

SkillData* DataManager::GetSkillData(int treeId, int id)
{
    for (const auto& s : skillDataList)
        if (s->treeId == treeId && s->id == id)
            return s.get();
    // The result is never null: an unknown pair gives a placeholder whose ids and cost are -1. The
    // next miss replaces that object, so its pointer should not be kept.
    missingSkillData = std::make_unique<SkillData>(-1, -1, SkillType::None, BallType::None, -1, -1);
    return missingSkillData.get();
}

void DataManager::AddPrestigeCount()
{
    // From the first prestige on, the nonzero count silences the hints in UpdateCurLevel and makes
    // InitPlayerData set reach101Level.
    prestigeCount = SaturatingAdd(prestigeCount, 1);
    engine::PlayerPrefs::SetInt(UConst::Key_PrestigeCount, prestigeCount);
    if (AchievementManager* am = Find<AchievementManager>())
        am->UpdatePrestigeTime();
}

void DataManager::ResetMoneyOnClaim()
{
    const PrestigeAdType bonus = ChosenPrestigeBonus();
    // Replaces the balance instead of adding to it, so unspent money is lost on a claim.
    // moneyEarned is left as it is.
    moneyCount = BigNumber(bonus == PrestigeAdType::Money10X ? kPrestigeMoney10X : UConst::Value_PrestigeDefaultMoney);
    SaveMoneyNow();
}

void DataManager::PrestigeClaim()
{
    // The chosen bonus is read from the GameManager here and again for the gold below, so it has
    // to stay set until the claim is done.
    ResetMoneyOnClaim();
    PowerUpAddDur(false);
    DemoneCoreDamagex2(false);

    // A local copy, so the bonus is worked out without changing goldCount, which ResetGold clears
    // after the payout.
    int gold = goldCount;
    if (ChosenPrestigeBonus() == PrestigeAdType::MoreGold)
        gold += static_cast<int>(std::ceil(static_cast<float>(gold) * 0.2f)); // 7 gold pays 7 + ceil(1.4f)
    AddCanUseGold(gold);
    ResetGold();
    ResetBBCount();
    AddPrestigeCount();

    // A tenth of the level is kept (157 becomes 15); written directly, without hints or achievement updates.
    curLevel = static_cast<int>(std::floor(static_cast<float>(curLevel) * 0.1f));
    engine::PlayerPrefs::SetInt(UConst::Key_GameLevel, curLevel);
    clickDamage = 1;
    engine::PlayerPrefs::SetInt(UConst::Key_ClickDamage, clickDamage);
    // Restarts the count behind the power-up rewards. The lifetime total used for achievements
    // carries on.
    defeatBrickCount = 0;

    ResetPowerUpState();
    ResetBallCount();
    ResetTempData();
}

// ---- Power-ups

void DataManager::InitPowerUpData()
{
    powerUpsDataList.clear();
    for (PowerUpType put : AllValues<PowerUpType>())
        powerUpsDataList.push_back(std::make_unique<PowerUpData>(put, kPowerUpDuration));
    InitPowerUpState();
}

void DataManager::InitPowerUpState()
{
    powerUpStateDic.clear();
    // A state is 1 once the power-up has been used and -1 before. The key contains the enum's
    // number, so renumbering PowerUpType would attach saved states to other power-ups.
    for (PowerUpType put : AllValues<PowerUpType>())
        powerUpStateDic[put] = SavedValueRules::LoadInt(KindKey(UConst::Key_PowerUpState, static_cast<int>(put)), -1);
}

int DataManager::GetPowerUpState(PowerUpType put) const
{
    auto it = powerUpStateDic.find(put);
    // A type without an entry reads as not used.
    return it == powerUpStateDic.end() ? -1 : it->second;
}

void DataManager::UsePowerUp(PowerUpType put)
{
    engine::PlayerPrefs::SetInt(KindKey(UConst::Key_PowerUpState, static_cast<int>(put)), 1);
    powerUpStateDic[put] = 1;
    // Expects at least one power-up in stock, as the count is lowered without a test. State and
    // count are both updated before the event, so listeners read the new values.
    powerUpsCount -= 1;
    engine::PlayerPrefs::SetInt(UConst::Key_PowerUpCount, powerUpsCount);
    PushEvent(PowerUpChangeEvent());
}

void DataManager::AddPowerUpsCount(int count)
{
    powerUpsCount = SaturatingAdd(powerUpsCount, count);
    engine::PlayerPrefs::SetInt(UConst::Key_PowerUpCount, powerUpsCount);
    PushEvent(PowerUpChangeEvent());
}

// Clears the used marks and also drops the unused stock, in memory and in the store. It pushes no
// event, unlike UsePowerUp and AddPowerUpsCount.
void DataManager::ResetPowerUpState()
{
    powerUpStateDic.clear();
    for (PowerUpType put : AllValues<PowerUpType>())
    {
        engine::PlayerPrefs::SetInt(KindKey(UConst::Key_PowerUpState, static_cast<int>(put)), -1);
        powerUpStateDic[put] = -1;
    }
    powerUpsCount = 0;
    engine::PlayerPrefs::SetInt(UConst::Key_PowerUpCount, powerUpsCount);
}

void DataManager::PowerUpAddDur(bool add)
{
    // Stored at once so that the effect outlives a restart; PrestigeClaim switches it off again,
    // as it does the demon core doubling.
    powerUpAddDur = add;
    engine::PlayerPrefs::SetInt(UConst::Key_PowerUpAddDur, Flag(add));
}

void DataManager::DemoneCoreDamagex2(bool x2)
{
    demonCoreDamageX2 = x2;
    engine::PlayerPrefs::SetInt(UConst::Key_PowerUpDemonDamage, Flag(x2));
}

void DataManager::SetDoubleGold(bool value)
{
    engine::PlayerPrefs::SetInt(UConst::Key_DoubleGold, Flag(value));
    // Must be set before the signal below, so that a listener reads the new state.
    doubleGold = value;
    // The main panel's strip shows the flag: a gold brick that pays it off hides the Gold x2 slot.
    GameSignals::Raise(&GameSignals::powerUpsChanged);
}

// ---- Bosses

BossBrickData DataManager::GetBossBrickData(int level) const
{
    return BossBrickData(level);
}

BigNumber DataManager::FightBossUseBB(int bossLevel)
{
    // Boss level 3 costs 3000 black bricks. Multiplying as a double avoids the int overflow that
    // would begin at a boss level of about 2.1 million.
    return BigNumber(static_cast<double>(kFightCostPerBossLevel) * bossLevel);
}
