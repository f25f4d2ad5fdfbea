/*
 * Drives the prestige upgrades, the skill tree and the prestige claim through the data manager,
 * and compares the live values with the stored ones. Levels and owned nodes go into the store
 * first, StartGame or Restart turns them into multipliers and flags, and LevelUp, GetSkill and
 * PrestigeClaim then change both the live state and the store. A key therefore has to be written
 * before the start that is to read it. The three fixture names stand for one class and only group
 * the tests.
 */
#include "DataFixture.h"

using PrestigeCatalogue = DataFixture;
using SkillTree = DataFixture;
using PrestigeClaimData = DataFixture;

namespace
{

// Returns a reference into the manager's own list, so a LevelUp on the result changes the live
// row. A type that is not in the list throws, which fails the test with a message instead of
// following a null pointer.
PrestigeData& Row(DataManager* dm, PrestigeType pt)
{
    for (auto& p : dm->prestigeDataList)
        if (p->pType == pt)
            return *p;
    throw std::runtime_error("no prestige row");
}

} // namespace

TEST_F(PrestigeCatalogue, ValuesAndPricesPerLevel)
{
    StartGame();
    struct Case
    {
        PrestigeType type;
        int level;
        int value;
        int price;
    };
    // Most rows are linear in the level: the cash reward is 50 x 3 = 150 at level 3 for 5 + 5 x 3
    // = 20, and the ball limit is 30 + 5 x 26 = 160 at level 26. Ball speed is the exception in
    // price, which doubles from 5 to 40. Ball power is 10 per level but 1 at level 0, because it
    // is a factor and 0 would wipe out the power; level -1 gives the same 1 at no price.
    const std::vector<Case> cases{
        {PrestigeType::LevelCompleteReward, 0, 0, 5}, {PrestigeType::LevelCompleteReward, 3, 150, 20},
        {PrestigeType::BallSpeed, 0, 1, 5},           {PrestigeType::BallSpeed, 1, 2, 10},
        {PrestigeType::BallSpeed, 2, 3, 20},          {PrestigeType::BallSpeed, 3, 4, 40},
        {PrestigeType::BallPower, 0, 1, 5},           {PrestigeType::BallPower, 1, 10, 10},
        {PrestigeType::BallPower, 2, 20, 15},         {PrestigeType::BallPower, -1, 1, 0},
        {PrestigeType::UnlockVausLaser, 0, 0, 10},    {PrestigeType::UnlockVausLaser, 2, 2, 30},
        {PrestigeType::MaxNumberOfBalls, 0, 30, 5},   {PrestigeType::MaxNumberOfBalls, 26, 160, 161},
    };
    for (const auto& c : cases)
    {
        const PrestigeData& row = Row(dm, c.type);
        EXPECT_EQ(row.GetLevelValue(c.level), c.value) << ToString(c.type) << " " << c.level;
        EXPECT_EQ(row.GetUpgradeCost(c.level), c.price) << ToString(c.type) << " " << c.level;
    }
    const std::vector<std::pair<PrestigeType, int>> maxLevels{{PrestigeType::LevelCompleteReward, 1000},
                                                              {PrestigeType::BallSpeed, 3},
                                                              {PrestigeType::BallPower, 1000},
                                                              {PrestigeType::UnlockVausLaser, 4},
                                                              {PrestigeType::MaxNumberOfBalls, 26}};
    // The order of the list matters as well as its content: the index of a row is also the number
    // at the end of its saved key, so prestigeLevel1 belongs to BallSpeed at index 1.
    for (std::size_t i = 0; i < maxLevels.size(); ++i)
    {
        EXPECT_EQ(dm->prestigeDataList[i]->pType, maxLevels[i].first);
        EXPECT_EQ(dm->prestigeDataList[i]->maxLevel, maxLevels[i].second);
    }
}

TEST_F(PrestigeCatalogue, SavedLevelsSetTheMultipliersAtStart)
{
    // These levels give a bonus of 2 x 50 = 100, a speed factor of 3 + 1 = 4, a power factor of 4
    // x 10 = 40, 2 lasers and 30 + 26 x 5 = 160 balls. Speed and ball limit sit exactly on their
    // highest level, which must already count as full.
    engine::PlayerPrefs::SetInt("prestigeLevel0", 2);
    engine::PlayerPrefs::SetInt("prestigeLevel1", 3);
    engine::PlayerPrefs::SetInt("prestigeLevel2", 4);
    engine::PlayerPrefs::SetInt("prestigeLevel3", 2);
    engine::PlayerPrefs::SetInt("prestigeLevel4", 26);
    StartGame();
    EXPECT_EQ(dm->prestigeLevelCompleteCashBonus, 100);
    EXPECT_EQ(dm->prestigeBallSpeedIncrease, 4);
    EXPECT_EQ(dm->prestigeBallPowerMultiplier, 40);
    EXPECT_EQ(dm->laserCount, 2);
    EXPECT_EQ(dm->ballMaxCount, 160);
    EXPECT_TRUE(Row(dm, PrestigeType::BallSpeed).IsMaxLevel());
    EXPECT_TRUE(Row(dm, PrestigeType::MaxNumberOfBalls).IsMaxLevel());
    EXPECT_FALSE(Row(dm, PrestigeType::BallPower).IsMaxLevel());
    // The achievement takes its count from the saved level at start, so lasers bought in an
    // earlier session are not lost to it.
    EXPECT_EQ(am->GetAchievementData(AchievementType::UnlockLasersCount)->curCount, 2);
    EXPECT_EQ(Row(dm, PrestigeType::BallPower).desc, "Power x40 -> x50");
    EXPECT_EQ(Row(dm, PrestigeType::UnlockVausLaser).desc, "Lasers: 2");
    EXPECT_EQ(Row(dm, PrestigeType::BallSpeed).desc, ""); // no text for it in the test language
}

TEST_F(PrestigeCatalogue, LevelUpSavesAndAppliesItsEffect)
{
    StartGame();
    PrestigeData& speed = Row(dm, PrestigeType::BallSpeed);
    // One call moves the whole row on: the saved level to 1, the value from 1 to 2, the next value
    // to 3 and the price from 5 to 10. It also carries the new factor into the ball entries, with
    // no separate refresh.
    speed.LevelUp();
    EXPECT_EQ(StoredInt("prestigeLevel1"), 1);
    EXPECT_EQ(speed.curValue, 2);
    EXPECT_EQ(speed.nextValue, 3);
    EXPECT_EQ(speed.upgradeCost, 10);
    EXPECT_EQ(dm->prestigeBallSpeedIncrease, 2);
    EXPECT_EQ(dm->GetTempBallData(BallType::POISON)->uiShowSpeed, 10);

    PrestigeData& power = Row(dm, PrestigeType::BallPower);
    power.LevelUp();
    EXPECT_EQ(dm->prestigeBallPowerMultiplier, 10);
    EXPECT_EQ(dm->GetTempBallData(BallType::CANNON)->finalPower, 500);
    EXPECT_EQ(power.desc, "Power x10 -> x20");

    PrestigeData& laser = Row(dm, PrestigeType::UnlockVausLaser);
    laser.LevelUp();
    laser.LevelUp();
    EXPECT_EQ(dm->laserCount, 2);
    // Raised once for each level gained, so two calls give two signals and two lasers.
    EXPECT_EQ(raised["laserUnlocked"], 2);
    EXPECT_EQ(am->GetAchievementData(AchievementType::UnlockLasersCount)->curCount, 2);

    PrestigeData& balls = Row(dm, PrestigeType::MaxNumberOfBalls);
    balls.LevelUp();
    EXPECT_EQ(dm->ballMaxCount, 35);
    EXPECT_EQ(raised["ballCountChanged"], 1);

    Row(dm, PrestigeType::LevelCompleteReward).LevelUp();
    EXPECT_EQ(dm->prestigeLevelCompleteCashBonus, 50);
}

TEST_F(SkillTree, NodesAreLaidOutTreeByTree)
{
    StartGame();
    ASSERT_EQ(dm->skillDataList.size(), 24u);
    const BallType kinds[6] = {BallType::BASIC,   BallType::PLASMA, BallType::SNIPER,
                               BallType::SCATTER, BallType::CANNON, BallType::POISON};
    const SkillType node2[6] = {SkillType::RetainBlackBricksAfterPrestige,
                                SkillType::SplashDamage4x,
                                SkillType::OfflineCash10x,
                                SkillType::ExtraBallDamage2x,
                                SkillType::LasersAlwaysDamageBlackBrick,
                                SkillType::PoisonedBricksTakeDamageOverTime};
    const SkillType node4[6] = {SkillType::BasicBallsPowerMultiplies,
                                SkillType::BossBricksLoseLaserProtection,
                                SkillType::SpeedLimit,
                                SkillType::PowerUpsTime2x,
                                SkillType::HoldClickDamage,
                                SkillType::PoisonedBricksInfectNearbyBricks};
    for (int i = 0; i < 24; ++i)
    {
        const SkillData& s = *dm->skillDataList[static_cast<std::size_t>(i)];
        // Four nodes per tree, with trees and nodes counted from 1. For i = 6 the tree index is 6
        // / 4 = 1 and the node 6 % 4 + 1 = 3, which is tree 2, node 3: cost 4, text key skill2-3
        // and the plasma kind.
        const int tree = i / 4;
        const int node = i % 4 + 1;
        SCOPED_TRACE(testing::Message() << "tree " << tree + 1 << " node " << node);
        EXPECT_EQ(s.uniqueId, i);
        EXPECT_EQ(s.treeId, tree + 1);
        EXPECT_EQ(s.id, node);
        EXPECT_EQ(s.cost, (std::vector<int>{1, 2, 4, 8})[static_cast<std::size_t>(node - 1)]);
        EXPECT_EQ(s.descKey, "skill" + std::to_string(tree + 1) + "-" + std::to_string(node));
        EXPECT_FALSE(s.isGet);
        const SkillType expected = node == 1   ? SkillType::AlwaysDamageBlackBricks
                                   : node == 2 ? node2[tree]
                                   : node == 3 ? SkillType::Retain2BallAfterClaim
                                               : node4[tree];
        EXPECT_EQ(s.skillType, expected);
        // Node 2 of the first tree is the one node without a ball kind. The others carry the kind
        // of their tree even where the effect is for the whole game, as with OfflineCash10x.
        EXPECT_EQ(s.ballType, tree == 0 && node == 2 ? BallType::None : kinds[tree]);
    }
    // The per-kind maps hold an entry, false, for every kind.
    for (BallType kind : kinds)
    {
        // A lookup with at() throws on a missing key, so this also proves that the entry exists
        // before any node is bought.
        EXPECT_EQ(dm->BallAlwaysDamageBlackBrickDic.at(kind), false);
        EXPECT_EQ(dm->Retain2BallAfterClaimDic.at(kind), false);
    }
}

TEST_F(SkillTree, BuyingANodeSetsItsEffectAndARestartRestoresIt)
{
    StartGame();
    struct Case
    {
        int tree;
        int node;
        // The saved key puts the node before the tree: node 2 of tree 1 is isGetSkill21, while its
        // text key is skill1-2. Swapping the two would load another node's purchase.
        const char* key;
        std::function<bool(const DataManager&)> effect;
    };
    const std::vector<Case> cases{
        {1, 1, "isGetSkill11",
         [](const DataManager& d) { return d.BallAlwaysDamageBlackBrickDic.at(BallType::BASIC); }},
        {1, 2, "isGetSkill21", [](const DataManager& d) { return d.retainBlackBricksAfterPrestige; }},
        {1, 3, "isGetSkill31", [](const DataManager& d) { return d.Retain2BallAfterClaimDic.at(BallType::BASIC); }},
        {1, 4, "isGetSkill41", [](const DataManager& d) { return d.basicBallPowerx2; }},
        {2, 2, "isGetSkill22", [](const DataManager& d) { return d.splashDamage4X; }},
        {3, 2, "isGetSkill23", [](const DataManager& d) { return d.offlineCase10x; }},
        {3, 4, "isGetSkill43", [](const DataManager& d) { return d.speedLimit; }},
        {4, 2, "isGetSkill24", [](const DataManager& d) { return d.extraBallDamage2X; }},
        {4, 4, "isGetSkill44", [](const DataManager& d) { return d.powerUpTimex2; }},
        {5, 2, "isGetSkill25", [](const DataManager& d) { return d.laserAlwaysDamageBlackBrick; }},
        {5, 4, "isGetSkill45", [](const DataManager& d) { return d.longPressDamage; }},
        {6, 1, "isGetSkill16",
         [](const DataManager& d) { return d.BallAlwaysDamageBlackBrickDic.at(BallType::POISON); }},
        {6, 3, "isGetSkill36", [](const DataManager& d) { return d.Retain2BallAfterClaimDic.at(BallType::POISON); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        // The nodes earlier in the table are owned by now, so this also fails if one of them
        // switched on an effect that is not its own.
        EXPECT_FALSE(c.effect(*dm));
        SkillData* s = dm->GetSkillData(c.tree, c.node);
        s->GetSkill();
        EXPECT_TRUE(s->isGet);
        EXPECT_TRUE(c.effect(*dm));
        EXPECT_EQ(StoredInt(c.key), 1);
    }
    // Another kind's map entry is untouched.
    EXPECT_FALSE(dm->BallAlwaysDamageBlackBrickDic.at(BallType::SNIPER));
    // After the restart the effects have to be rebuilt from the stored keys, as the flags set by
    // GetSkill belong to the run before.
    Restart();
    for (const auto& c : cases)
    {
        EXPECT_TRUE(c.effect(*dm)) << c.key;
        EXPECT_TRUE(dm->GetSkillData(c.tree, c.node)->isGet) << c.key;
    }
}

TEST_F(SkillTree, TheBasicPowerSkillDoublesTheLiveBasicPowerAtOnce)
{
    // Power level 3 of the basic kind and the prestige power multiplier 10: the doubling must reach the live
    // number the balls read, not wait for the next power upgrade or a restart.
    engine::PlayerPrefs::SetInt("powerLevel1", 3);
    engine::PlayerPrefs::SetInt("prestigeLevel2", 1);
    StartGame();
    // Keeps plain numbers, because the purchase changes the entries of the list in place.
    std::map<BallType, int> before;
    for (const auto& t : dm->tempBallDataList)
        before[t->ballType] = t->finalPower;
    // Twice 0 is still 0, so without this check a basic power of 0 would pass the comparison below
    // with no doubling at all.
    ASSERT_GT(before.at(BallType::BASIC), 0);

    dm->GetSkillData(1, 4)->GetSkill();

    for (const auto& t : dm->tempBallDataList)
    {
        SCOPED_TRACE(ToString(t->ballType));
        // The other kinds are held to a factor of 1, so a doubling that spreads beyond the basic
        // balls fails too.
        const int factor = t->ballType == BallType::BASIC ? 2 : 1;
        EXPECT_EQ(t->finalPower, before.at(t->ballType) * factor);
    }
    // A restart computes the same from the saved node.
    Restart();
    // Twice the first number and not four times: the start must compute from the saved levels and
    // apply the skill once.
    EXPECT_EQ(dm->GetTempBallData(BallType::BASIC)->finalPower, before.at(BallType::BASIC) * 2);
}

TEST_F(SkillTree, AMissingNodeIsAStandAloneEmptyNode)
{
    StartGame();
    // Each pair is just outside the range, trees being 1 to 6 and nodes 1 to 4. Tree and node need
    // a check of their own: for {2, 5} the position (2 - 1) x 4 + 5 - 1 = 8 is inside the list,
    // but it is the first node of tree 3.
    for (auto [tree, id] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {7, 1}, {2, 5}})
    {
        const SkillData* s = dm->GetSkillData(tree, id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->id, -1);
        EXPECT_EQ(s->treeId, -1);
        EXPECT_EQ(s->cost, -1);
        EXPECT_EQ(s->uniqueId, -1);
        EXPECT_EQ(s->skillType, SkillType::None);
        EXPECT_EQ(s->ballType, BallType::None);
        EXPECT_FALSE(s->isGet);
    }
    // The lookup must not add its empty node to the list, where it would shift the positions that
    // uniqueId relies on.
    EXPECT_EQ(dm->skillDataList.size(), 24u);
}

TEST_F(PrestigeClaimData, AClaimPaysTheGoldAndResetsTheRun)
{
    // The values of the run are set away from what a claim leaves behind, so a field the claim
    // forgets cannot pass as reset.
    engine::PlayerPrefs::SetInt("gameLevel", 157);
    engine::PlayerPrefs::SetInt("bossLevel", 5);
    engine::PlayerPrefs::SetInt("laserLevel", 3);
    engine::PlayerPrefs::SetInt("clickDamage", 6);
    engine::PlayerPrefs::SetString("money", "5K");
    engine::PlayerPrefs::SetString("money2", "300");
    engine::PlayerPrefs::SetInt("goldCount", 7);
    engine::PlayerPrefs::SetInt("cuGoldCount", 4);
    engine::PlayerPrefs::SetInt("skillPointCount", 3);
    engine::PlayerPrefs::SetInt("isGetSkill24", 1);
    engine::PlayerPrefs::SetInt("prestigeLevel2", 2);
    engine::PlayerPrefs::SetInt("ballCount1", 12);
    engine::PlayerPrefs::SetInt("ballCount4", 3);
    engine::PlayerPrefs::SetInt("speedLevel1", 6);
    engine::PlayerPrefs::SetInt("powerLevel3", 9);
    engine::PlayerPrefs::SetInt("rangeLevel2", 4);
    engine::PlayerPrefs::SetInt("ebLevel4", 5);
    engine::PlayerPrefs::SetInt("pus2", 1);
    engine::PlayerPrefs::SetInt("pusCount", 3);
    engine::PlayerPrefs::SetInt("puaddDur", 1);
    engine::PlayerPrefs::SetInt("puaDEDx2", 1);
    engine::PlayerPrefs::SetInt("doubleGold", 1);
    engine::PlayerPrefs::SetInt("showTrail", 1);
    engine::PlayerPrefs::SetInt("acBallDamage1", 777);
    StartGame();
    // PrestigeClaim takes no argument and finds the chosen bonus on the scene's manager, so it has
    // to be set before the call.
    SceneGameManager().prestigeAdType = PrestigeAdType::MoreGold;
    dm->PrestigeClaim();

    // Paid and reset.
    EXPECT_EQ(dm->canUseGoldCount, 4 + 9); // 7 + ceil(7 x 0.2f)
    EXPECT_EQ(StoredInt("cuGoldCount"), 13);
    // The gold of the run moves into the usable gold and is cleared, in the store as well, so the
    // next claim cannot pay it again.
    EXPECT_EQ(dm->goldCount, 0);
    EXPECT_EQ(StoredInt("goldCount"), 0);
    EXPECT_EQ(*Stored("money"), "50.00");
    EXPECT_EQ(*Stored("money2"), "0.00");
    EXPECT_TRUE(dm->blackBricksCount.IsZero());
    EXPECT_EQ(dm->prestigeCount, 1);
    EXPECT_EQ(StoredInt("prestigeC"), 1);
    EXPECT_EQ(dm->curLevel, 15);
    EXPECT_EQ(StoredInt("gameLevel"), 15);
    EXPECT_EQ(dm->clickDamage, 1);
    EXPECT_EQ(StoredInt("clickDamage"), 1);
    EXPECT_EQ(dm->defeatBrickCount, 0);
    EXPECT_EQ(dm->powerUpsCount, 0);
    EXPECT_EQ(StoredInt("pusCount"), 0);
    EXPECT_EQ(StoredInt("pus2"), -1);
    EXPECT_FALSE(dm->powerUpAddDur);
    EXPECT_EQ(StoredInt("puaddDur"), -1);
    EXPECT_FALSE(dm->demonCoreDamageX2);
    EXPECT_EQ(StoredInt("puaDEDx2"), -1);
    EXPECT_EQ(dm->totalBallCount, 0);
    EXPECT_EQ(StoredInt("ballCount1"), 0);
    EXPECT_EQ(StoredInt("ballCount4"), 0);
    for (const auto& t : dm->tempBallDataList)
    {
        SCOPED_TRACE(ToString(t->ballType));
        EXPECT_EQ(t->speedLevel, 1);
        EXPECT_EQ(t->powerLevel, 1);
        EXPECT_DOUBLE_EQ(t->powerUpgradeCost.ToDouble(), t->baseBallData->basePowerUpgradeCost);
        EXPECT_DOUBLE_EQ(t->speedUpgradeCost.ToDouble(), t->baseBallData->baseSpeedUpgradeCost);
        // The claim takes all balls away, so the price is again that of the first ball of the
        // kind, for a count of 0.
        EXPECT_EQ(t->newBallCost, DataManager::NewBallCost(t->ballType, 0));
        const std::string kind = std::to_string(static_cast<int>(t->ballType));
        EXPECT_EQ(StoredInt("speedLevel" + kind), 1);
        EXPECT_EQ(StoredInt("powerLevel" + kind), 1);
    }
    const TempBallData& plasma = *dm->GetTempBallData(BallType::PLASMA);
    EXPECT_EQ(plasma.range, 1);
    EXPECT_EQ(plasma.rangeUpgradeCost, BigNumber(1000));
    EXPECT_EQ(StoredInt("rangeLevel2"), 1);
    const TempBallData& scatter = *dm->GetTempBallData(BallType::SCATTER);
    // The level and the number of balls are different things: ebLevel4 goes back to 1, and level 1
    // already means 2 extra balls, with 3 as the next step.
    EXPECT_EQ(scatter.extraBall, 2);
    EXPECT_EQ(scatter.nextExtraBall, 3);
    EXPECT_EQ(scatter.extraBallUpgradeCost, BigNumber(75000));
    EXPECT_EQ(StoredInt("ebLevel4"), 1);
    // The power multiplier of the kept prestige upgrade still applies.
    EXPECT_EQ(dm->GetTempBallData(BallType::SNIPER)->finalPower, 5 * 20);

    // Kept.
    EXPECT_EQ(dm->skillPointsCount, 3);
    EXPECT_TRUE(dm->extraBallDamage2X);
    EXPECT_EQ(dm->prestigeBallPowerMultiplier, 20);
    EXPECT_EQ(dm->curBossLevel, 5);
    EXPECT_EQ(dm->laserLevel, 3);
    // Laser damage is 50 per level, so the kept level 3 must still give 150.
    EXPECT_EQ(dm->laserDamage, 150);
    EXPECT_TRUE(dm->DoubleGold());
    EXPECT_TRUE(dm->showTrail);
    EXPECT_EQ(am->GetAchievementData(AchievementType::PrestigeTimes)->curCount, 1);
    EXPECT_EQ(am->GetAchievementData(AchievementType::BallDamage)->curCount, 777);
}

TEST_F(PrestigeClaimData, TheLevelKeepsATenthAndTheBonusShapesMoneyAndGold)
{
    struct Case
    {
        int level;
        int gold;
        PrestigeAdType bonus;
        int newLevel;
        int usableGold;
        const char* money;
    };
    // The new level is a whole division by ten, so 157 gives 15 and 9 gives 0. MoreGold adds a
    // fifth, rounded up: 1 gold becomes 1 + 1 = 2, and 0 stays 0. The row with 10 gold depends on
    // float arithmetic: 10 x 0.2f rounds to exactly 2 and gives 12, while in double the product
    // lies just above 2 and would round up to 3. Money10X raises only the starting money, from 50
    // to 500.
    const std::vector<Case> cases{
        {157, 7, PrestigeAdType::MoreGold, 15, 9, "50.00"}, {20, 7, PrestigeAdType::None, 2, 7, "50.00"},
        {30, 0, PrestigeAdType::MoreGold, 3, 0, "50.00"},   {10, 1, PrestigeAdType::MoreGold, 1, 2, "50.00"},
        {9, 10, PrestigeAdType::MoreGold, 0, 12, "50.00"},  {250, 100, PrestigeAdType::Money10X, 25, 100, "500.00"},
        {11, 5, PrestigeAdType::KeepABall, 1, 5, "50.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " gold " << c.gold << " " << ToString(c.bonus));
        // Each case needs an empty store, since usable gold adds up over claims: the second case
        // would otherwise end at 9 + 7 = 16. Restart then reads the new values and also serves as
        // the first start.
        store.DeleteAll();
        engine::PlayerPrefs::SetInt("gameLevel", c.level);
        engine::PlayerPrefs::SetInt("goldCount", c.gold);
        Restart();
        SceneGameManager().prestigeAdType = c.bonus;
        dm->PrestigeClaim();
        EXPECT_EQ(dm->curLevel, c.newLevel);
        EXPECT_EQ(dm->canUseGoldCount, c.usableGold);
        EXPECT_EQ(dm->moneyCount.ToString(), c.money);
        EXPECT_EQ(*Stored("money"), c.money);
    }
}

TEST_F(PrestigeClaimData, TheBlackBrickSkillKeepsTheBlackBricks)
{
    // Without node 2 of the first tree a claim sets this amount to zero. With it, the saved text
    // must be read as 4500 and still stand in the store as 4.5K afterwards.
    engine::PlayerPrefs::SetString("money2", "4.5K");
    engine::PlayerPrefs::SetInt("isGetSkill21", 1);
    StartGame();
    dm->PrestigeClaim();
    EXPECT_EQ(dm->blackBricksCount, BigNumber(4500));
    EXPECT_EQ(*Stored("money2"), "4.5K");
}
