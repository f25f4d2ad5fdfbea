#pragma once
// The one store of the player's progress and the entry point of every change to the economy. Loaded from the
// preferences store when the game scene starts (Init), kept in memory, and written back under fixed keys inside
// the operation that makes each change, except:
//   - money gains: "money" is written at most every 5 s of engine time (a killed process may lose that much);
//   - black-brick gains: "money2" is written on a countdown (the 2nd gain after start, then every 52nd);
//   - the lifetime brick counters: written by the achievements' save, at most every 5 s of engine time while
//     they grow, and on pause, focus loss and quit.
// Spending always writes at once. Flags are stored as 1 / -1 and read as true when above 0. Integer currencies
// saturate at 999999999.
//
// Sections: fields; start-up; money; black bricks; gold and skill points; levels and counters; ball counts;
// ball catalogue and prices; prestige and skills; power-ups; bosses.
#include "game/Core/BaseBallData.h"
#include "game/Core/BigNumber.h"
#include "game/Core/BossBrickData.h"
#include "game/Core/GameEnums.h"
#include "game/Core/PowerUpData.h"
#include "game/Core/PrestigeData.h"
#include "game/Core/SkillData.h"
#include "game/Core/TempBallData.h"
#include "toolkit/Util/Singleton.h"

#include <map>
#include <memory>
#include <vector>

class DataManager : public Singleton<DataManager>
{
public:
    DataManager();
    ~DataManager() override;

    // Fields, in the order of the game's data model.
    float saveMoneyTime = 0.f;        // engine time of the last throttled money save
    float updateMoneyEventTime = 0.f; // engine time of the last money-change event
    bool showRateTip = true;
    std::vector<std::unique_ptr<PrestigeData>> prestigeDataList;
    std::vector<std::unique_ptr<PowerUpData>> powerUpsDataList;
    std::vector<std::unique_ptr<BaseBallData>> baseBallDataList;
    std::vector<std::unique_ptr<TempBallData>> tempBallDataList;
    std::vector<std::unique_ptr<SkillData>> skillDataList;
    // The snowball power-up's ball; the playfield tells the snowball by ballType SnowBall and sets its numbers.
    TempBallData snowBallData;
    std::map<BallType, int> ballCountDic;
    std::map<PowerUpType, int> powerUpStateDic; // 1 used in this prestige run, -1 not
    bool reach101Level = false;                 // from then on every system button shows
    std::map<BallType, bool> BallAlwaysDamageBlackBrickDic;
    std::map<BallType, bool> Retain2BallAfterClaimDic;
    bool retainBlackBricksAfterPrestige = false;
    bool splashDamage4X = false;
    bool extraBallDamage2X = false;
    bool longPressDamage = false;
    bool offlineCase10x = false;
    bool powerUpTimex2 = false;
    bool basicBallPowerx2 = false;
    bool speedLimit = false;
    bool laserAlwaysDamageBlackBrick = false;
    int totalBallCount = 0;
    int ballMaxCount = 30;
    int prestigeLevelCompleteCashBonus = 0;
    int prestigeBallSpeedIncrease = 1;
    int prestigeBallPowerMultiplier = 1;
    int clickDamage = 1;
    int laserDamage = 0; // always 50 x laserLevel once loaded
    int laserLevel = 1;
    int laserCount = 0;
    BigNumber moneyCount;
    BigNumber moneyEarned; // every gain since this run started (not saved): what the simulations measure
    BigNumber blackBricksCount;
    int updateBrickBricksCount = 0; // countdown between two saves of the black bricks
    int goldCount = 0;              // gold of this prestige run, paid out at the next claim
    int canUseGoldCount = 0;
    int skillPointsCount = 0;
    int curLevel = 0;              // 1-based once loaded
    int curBossLevel = 0;          // 1-based once loaded
    int defeatBrickCount = 0;      // bricks broken in this prestige run (power-up charges)
    int defeatBlackBrickCount = 0; // lifetime
    int defeatBrickTotalCount = 0; // lifetime
    int powerUpsCount = 0;         // power-up charges in stock
    bool powerUpAddDur = false;
    bool demonCoreDamageX2 = false;
    bool showTrail = false;
    int showBallIndex = 0; // ball kinds revealed on the main panel
    int prestigeCount = 0;

    // Start-up
    void Init();
    void InitPlayerData();

    // Money
    // Earned by damage; doubled while Cashed Up runs.
    void AddMoney(int money);
    // Rewards, paid as they are.
    void AddMoney(const BigNumber& money);
    void LevelCompleteAddMoney(const BigNumber& money);
    // Pays money if there is enough; saves and announces at once.
    bool UseMoney(const BigNumber& money);
    void SaveMoney();
    void UpdateMoneyEvent();

    // Black bricks
    void AddBlackBrick(int count);
    bool UseBlackBrick(const BigNumber& cost);
    void ResetBBCount();

    // Gold and skill points
    void AddGold(int gold);
    void ResetGold();
    void AddCanUseGold(int gc);
    bool UseCanUseGold(int gc);
    void AddSkillPoint(int sp);
    bool UseSkillPoint(int count);
    // Gold paid by the gold brick of a level: ceil(level / 1000) in single precision.
    static int GetGoldCount(int level);

    // Levels and counters
    void UpdateCurLevel(int level);
    void UpdateReach101Level();
    void UpdateCurBossLevel(int bossLevel);
    void UpdateDefeatBrickCount(int count);
    void UpdateShowTrail(bool show);
    void UpdateShowBallIndex(int index);
    void ShowRateTip();

    // Ball counts
    void InitBallCount();
    // The owned count of bt; count is left unchanged (and false returned) when bt has no entry.
    bool GetBallCount(BallType bt, int& count) const;
    void AddBallCount(BallType bt, int count);
    void RemoveBallCount(BallType bt, int count);
    void ResetBallCount();

    // Ball catalogue and prices
    void InitBaseData();
    void InitTempData();
    void ResetTempData();
    TempBallData* GetTempBallData(BallType bt) const; // nullptr for None and SnowBall
    TempBallData* GetRandomTempBallData() const;
    static int BallSpeed(BallType bt, int level, int baseSpeed);
    static int BallPower(BallType bt, int level, int basePower);
    static BigNumber NewBallCost(BallType bt, int curHave);
    static int BallBaseCost(BallType bt);
    static float BallCostMultiple(BallType bt);
    static int BallMaxPowerLevel(BallType bt);
    int BallMaxSpeedLevel(BallType bt) const;
    static BigNumber SpeedUpgradeCost(BallType bt, int level, int baseCost);
    static BigNumber PowerUpgradeCost(BallType bt, int level, int baseCost);
    BigNumber ClickDamageUpgradeCost() const;
    BigNumber LaserDamageUpgradeCost() const;
    // The argument is not used: tap damage always rises by one.
    void ClickDamageUpgrade(int damage);
    void LaserLevelUpgrade();

    // Prestige and skills
    void InitPrestigeData();
    void UpdatePrestigeSkillAtt();
    void InitSkillData();
    // The node, or a stand-alone empty node (id, tree, cost and uniqueId -1, kinds None, not owned), which stays
    // valid until the next call.
    SkillData* GetSkillData(int treeId, int id);
    void AddPrestigeCount();
    void ResetMoneyOnClaim();
    void PrestigeClaim();

    // Power-ups
    void InitPowerUpData();
    void InitPowerUpState();
    int GetPowerUpState(PowerUpType put) const;
    // The caller has checked that a charge is left and the power-up is unused in this run.
    void UsePowerUp(PowerUpType put);
    void AddPowerUpsCount(int count);
    void ResetPowerUpState();
    void PowerUpAddDur(bool add);
    void DemoneCoreDamagex2(bool x2);
    // The next gold brick pays double; setting it saves it.
    bool DoubleGold() const { return doubleGold; }
    void SetDoubleGold(bool value);

    // Bosses
    BossBrickData GetBossBrickData(int level) const;
    // Black bricks a fight at that boss level costs: 1000 x bossLevel.
    static BigNumber FightBossUseBB(int bossLevel);

private:
    void SaveMoneyNow();
    void SaveBlackBricksNow();
    // Leaving the game (pause, focus loss, quit): the throttled money and black-brick gains are written now, so
    // only a killed process can lose them.
    void SaveThrottledNow();
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void PushMoneyEvent();
    void SetBallCount(BallType bt, int count);

    bool doubleGold = false;
    std::unique_ptr<SkillData> missingSkillData;

private:
    bool m_loaded = false; // Init has read the player state from the store
};
