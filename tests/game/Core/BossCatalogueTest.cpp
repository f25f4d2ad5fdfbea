/*
 * Checks the boss data that DataManager hands out for a level: the abilities of each boss, the
 * growth of its hit points, the texts it shows and the source of its picture. Each test loads the
 * data layer with StartGame() and then asks GetBossBrickData(level), whose bosses repeat after
 * sixteen levels while the level number and hit points keep rising. The expected texts are built
 * from the small dictionary in DataFixture.h, so a changed entry there changes the results here.
 */
#include "DataFixture.h"

using BossCatalogue = DataFixture;

namespace
{

// One expected ability, filled by position, so the field order has to match the rows of the table.
// Exact equality works even for the float duration, because whole seconds such as 3 or 5 have an
// exact float value.
struct Ability
{
    BossSkillType type;
    BossSkillTimeType time;
    BallType b1;
    BallType b2;
    float duration;
    // For RestoresHp this is a percentage: 2 ends up in the text as "restores 2%".
    int value;
    // Seconds between two uses for a repeating ability. For TimeLimit it carries the limit itself,
    // so 360 reads "Win within 360 s".
    int cd;
};

} // namespace

TEST_F(BossCatalogue, EveryBossHasItsAbilitiesInOrder)
{
    StartGame();
    using S = BossSkillType;
    using T = BossSkillTimeType;
    using B = BallType;
    // Fills the ball columns that an ability does not use. FreezesSniperBall names its ball in the
    // first column and leaves the second at N.
    const B N = B::None;
    const std::vector<std::vector<Ability>> table{
        /* BlockHero */ {{S::HalfDamage, T::AllTime, B::BASIC, B::PLASMA, 0, 0, 0},
                         {S::DoubleDamage, T::AllTime, B::SNIPER, B::POISON, 0, 0, 0},
                         {S::FreezesBallsInTarget, T::Duration, N, N, 5, 0, 10},
                         {S::RestoresHp, T::Once, N, N, 0, 2, 5},
                         {S::TimeLimit, T::Once, N, N, 0, 0, 360}},
        /* Octopus */
        {{S::HalfDamage, T::AllTime, B::CANNON, B::SNIPER, 0, 0, 0},
         {S::DoubleDamage, T::AllTime, B::PLASMA, B::BASIC, 0, 0, 0},
         {S::Shield, T::Duration, N, N, 3, 0, 10},
         {S::FreezesSniperBall, T::Duration, B::SCATTER, N, 5, 0, 10}},
        /* Dinosaur */
        {{S::Shield, T::Duration, N, N, 3, 0, 10},
         {S::TimeLimit, T::Once, N, N, 0, 0, 300},
         {S::HalfDamage, T::AllTime, B::SCATTER, B::SNIPER, 0, 0, 0},
         {S::DoubleDamage, T::AllTime, B::POISON, B::PLASMA, 0, 0, 0}},
        /* IronBrick */
        {{S::Shield, T::Duration, N, N, 5, 0, 10},
         {S::TimeLimit, T::Once, N, N, 0, 0, 600},
         {S::HalfDamage, T::AllTime, B::CANNON, B::BASIC, 0, 0, 0},
         {S::FreezesBallsInTarget, T::Duration, N, N, 5, 0, 8}},
        /* Cock */
        {{S::HalfDamage, T::AllTime, B::SCATTER, B::CANNON, 0, 0, 0},
         {S::DoubleDamage, T::AllTime, B::POISON, B::PLASMA, 0, 0, 0},
         {S::TimeLimit, T::Once, N, N, 0, 0, 300}},
        /* IceBrick */
        {{S::FreezesSniperBall, T::Duration, B::BASIC, N, 5, 5, 10},
         {S::FreezesBallsInTarget, T::Duration, N, N, 5, 0, 8},
         {S::HalfDamage, T::AllTime, B::POISON, B::PLASMA, 0, 0, 0}},
        /* Tauren */
        {{S::Shield, T::Duration, N, N, 5, 0, 15},
         {S::HalfDamage, T::AllTime, B::CANNON, B::BASIC, 0, 0, 0},
         {S::DoubleDamage, T::AllTime, B::POISON, B::PLASMA, 0, 0, 0}},
        /* MissVampire */
        {{S::RestoresHp, T::Once, N, N, 0, 5, 5},
         {S::HalfDamage, T::AllTime, B::POISON, B::PLASMA, 0, 0, 0},
         {S::FreezesSniperBall, T::Duration, B::SNIPER, N, 5, 5, 10}},
        /* Nurse */
        {{S::RestoresHp, T::Once, N, N, 0, 3, 5}, {S::HalfDamage, T::AllTime, B::POISON, B::PLASMA, 0, 0, 0}},
        /* Pirate */
        {{S::TimeLimit, T::Once, N, N, 0, 0, 480},
         {S::HalfDamage, T::AllTime, B::CANNON, B::BASIC, 0, 0, 0},
         {S::Shield, T::Duration, N, N, 3, 0, 15}},
        /* LBlock */
        {{S::TimeLimit, T::Once, N, N, 0, 0, 600},
         {S::HalfDamage, T::AllTime, B::CANNON, B::BASIC, 0, 0, 0},
         {S::Shield, T::Duration, N, N, 3, 0, 15},
         {S::FreezesBallsInTarget, T::Duration, N, N, 5, 0, 10}},
        /* MrVampire */
        {{S::RestoresHp, T::Once, N, N, 0, 3, 5},
         {S::Shield, T::Duration, N, N, 2, 0, 10},
         {S::HalfDamage, T::AllTime, B::CANNON, B::SCATTER, 0, 0, 0}},
        /* TBlock */
        {{S::RestoresHp, T::Once, N, N, 0, 1, 10},
         {S::TimeLimit, T::Once, N, N, 0, 0, 600},
         {S::HalfDamage, T::AllTime, B::POISON, B::SNIPER, 0, 0, 0},
         {S::Shield, T::Duration, N, N, 2, 0, 10}},
        /* Robot */ {{S::RestoresHp, T::Once, N, N, 0, 1, 6}, {S::Shield, T::Duration, N, N, 3, 0, 10}},
        /* Cowboy */
        {{S::FreezesBallsInTarget, T::Duration, N, N, 5, 0, 10},
         {S::HalfDamage, T::AllTime, B::BASIC, B::SNIPER, 0, 0, 0},
         {S::Shield, T::Duration, N, N, 2, 0, 10}},
        /* MasterMind */
        {{S::TimeLimit, T::Once, N, N, 360, 360, 360},
         {S::HalfDamage, T::AllTime, B::BASIC, B::SCATTER, 0, 0, 0},
         {S::FreezesBallsInTarget, T::Duration, N, N, 5, 0, 10},
         {S::FreezesSniperBall, T::Duration, B::SNIPER, N, 5, 5, 10}},
    };
    // The lookup below takes the level modulo 16, so a missing row would mean reading past the
    // end. ASSERT ends the test before that can happen.
    ASSERT_EQ(table.size(), 16u);
    // Two full turns of the cycle: levels 17 to 32 must repeat the abilities of 1 to 16 while
    // bossLevel counts on.
    for (int level = 1; level <= 32; ++level)
    {
        const BossBrickData boss = dm->GetBossBrickData(level);
        // Level 1 gives row 0, level 16 gives row 15, and level 17 is back at row 0, since (17 -
        // 1) % 16 = 0.
        const auto& expected = table[static_cast<std::size_t>((level - 1) % 16)];
        SCOPED_TRACE(testing::Message() << "level " << level << " " << ToString(boss.bossType));
        // Ties the numeric values of BossType to the row order, so reordering the enum fails here
        // even if all names stay.
        EXPECT_EQ(static_cast<int>(boss.bossType), (level - 1) % 16);
        EXPECT_EQ(boss.bossLevel, level);
        // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(boss.bossSkillList.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            const BossSkillData& s = boss.bossSkillList[i];
            const Ability& e = expected[i];
            EXPECT_EQ(s.bossSkillType, e.type) << i;
            EXPECT_EQ(s.bossSkillTimeType, e.time) << i;
            EXPECT_EQ(s.ballType1, e.b1) << i;
            EXPECT_EQ(s.ballType2, e.b2) << i;
            EXPECT_EQ(s.durationTime, e.duration) << i;
            EXPECT_EQ(s.skillValue, e.value) << i;
            EXPECT_EQ(s.cdTime, e.cd) << i;
        }
    }
}

TEST_F(BossCatalogue, HitPointsGrowByThePowerOfOnePointThreeInSinglePrecision)
{
    StartGame();
    const BossBrickData first = dm->GetBossBrickData(1);
    // This is 500000 times 1.3 held as a float (1.29999995...), not 650000. Computing the power in
    // double would change the value and fail here.
    EXPECT_DOUBLE_EQ(first.hp.ToDouble(), 649999.9761581421);
    // The text cuts off further digits: 649.99997K shows as 649.99K, where rounding would show
    // 650.00K.
    EXPECT_EQ(first.hp.ToString(), "649.99K");
    EXPECT_EQ(dm->GetBossBrickData(10).hp.ToString(), "6.89M");
    EXPECT_DOUBLE_EQ(dm->GetBossBrickData(10).hp.ToDouble(), 6892921.924591064);
    // Past level 338 the float power is infinite; the hit points keep growing instead of dropping to 0.
    const double at338 = dm->GetBossBrickData(338).hp.ToDouble();
    // 1.3 to the power 338 is about 3.26e38 and still fits a float, whose limit is about 3.40e38.
    // One more factor of 1.3 gives about 4.2e38 and does not.
    const BigNumber at339 = dm->GetBossBrickData(339).hp;
    const BigNumber at400 = dm->GetBossBrickData(400).hp;
    EXPECT_GT(at338, 1e43);
    // The step across the float limit must have the same ratio as any other, so a jump is caught
    // as well as a drop.
    EXPECT_NEAR(at339.ToDouble() / at338, 1.3, 1e-6);
    EXPECT_GT(at400, at339);
}

TEST_F(BossCatalogue, NamesDescriptionsAndTheFightPrice)
{
    StartGame();
    const BossBrickData first = dm->GetBossBrickData(1);
    EXPECT_EQ(first.name, "Block Hero");
    EXPECT_EQ(dm->GetBossBrickData(16).name, "Master Mind");
    EXPECT_EQ(dm->GetBossBrickData(17).bossType, BossType::BlockHero);
    // The names of both balls fill the single placeholder {0}, joined by a comma without a space.
    EXPECT_EQ(first.bossSkillList[0].bossSkillDesc, "Half damage from Basic,Plasma");
    EXPECT_EQ(first.bossSkillList[1].bossSkillDesc, "Double damage from Sniper,Poison");
    // The placeholders take the cooldown first and the duration second: cd 10 and duration 5 from
    // the table.
    EXPECT_EQ(first.bossSkillList[2].bossSkillDesc, "Every 10 s a target freezes for 5 s");
    EXPECT_EQ(first.bossSkillList[3].bossSkillDesc, "Every 5 s restores 2%");
    EXPECT_EQ(first.bossSkillList[4].bossSkillDesc, "Win within 360 s");
    const BossBrickData ice = dm->GetBossBrickData(6);
    // The ball named is the ability's first ball, here BASIC, whatever the type name
    // FreezesSniperBall suggests.
    EXPECT_EQ(ice.bossSkillList[0].bossSkillDesc, "Every 10 s freezes Basic for 5 s");
    const BossBrickData octopus = dm->GetBossBrickData(2);
    EXPECT_EQ(octopus.bossSkillList[2].bossSkillName, "Shield");
    EXPECT_EQ(octopus.bossSkillList[2].bossSkillDesc, "Every 10 s a shield for 3 s");
    EXPECT_EQ(octopus.bossSkillList[0].bossSkillName, ""); // no name text in the test language

    // Built directly, without a catalogue entry, to leave the first ball empty. None must be
    // skipped without leaving a stray comma before "Cannon".
    const BossSkillData single(BossSkillType::HalfDamage, BossSkillTimeType::AllTime, BallType::None, BallType::CANNON,
                               0, 0, 0);
    EXPECT_EQ(single.bossSkillDesc, "Half damage from Cannon");

    // The price is 1000 black bricks per boss level: level 1500 costs 1,500,000, shown as 1.5M.
    EXPECT_EQ(DataManager::FightBossUseBB(1).ToString(), "1K");
    EXPECT_EQ(DataManager::FightBossUseBB(3).ToString(), "3K");
    EXPECT_EQ(DataManager::FightBossUseBB(1500).ToString(), "1.5M");
}

TEST_F(BossCatalogue, TheIconComesFromTheScene)
{
    StartGame();
    EXPECT_EQ(dm->GetBossBrickData(3).icon, nullptr); // no scene art
    // Adds the GameManager only now, after the data layer has loaded. The lookups below succeed,
    // so the icon is resolved when the boss is asked for and not fixed during Init().
    GameManager& gm = SceneGameManager();
    // The icon is a pointer to a member of the GameManager, so it is valid only as long as that
    // object lives.
    EXPECT_EQ(dm->GetBossBrickData(3).icon, &gm.iconDinosaur);
    EXPECT_EQ(dm->GetBossBrickData(16).icon, &gm.iconMasterMind);
}
