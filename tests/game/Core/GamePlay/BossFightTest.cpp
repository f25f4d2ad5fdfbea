// The boss fight on the real playfield: the start (bricks away, the boss with its hit points and damage lists),
// the three ends (win, time limit, exit button), what comes back afterwards, and the freeze target.
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FreezesTarget.h"
#include "game/UI/BossResultPanel.h"

#include <functional>
#include <optional>

using playfield_test::PlayfieldScene;

namespace
{

bool Shown(const Brick* b)
{
    return b->gameObject()->activeInHierarchy();
}

// Hit points of the pooled bricks laid out now, in pool order.
std::vector<int> LaidOutHp(PlayfieldScene& s)
{
    std::vector<int> hp;
    for (const auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        hp.push_back(brick->isHide ? 0 : brick->hp);
    return hp;
}

BaseBall* AddOne(PlayfieldScene& s, BallType bt)
{
    s.gpm().AddBall(&s.data(bt), true);
    return s.gpm().ballList.back();
}

// Holds what the result pop-up would be handed.
struct ResultListener
{
    ResultListener()
    {
        link = GameSignals::Current()->bossResultDue.Connect([this](bool result, std::function<void()> close) {
            ++raised;
            lastResult = result;
            closeFn = std::move(close);
        });
    }
    engine::Connection link;
    int raised = 0;
    std::optional<bool> lastResult;
    std::function<void()> closeFn;
};

void Win(PlayfieldScene& s)
{
    Brick* boss = s.gpm().bossBrick;
    while (!boss->isHide)
        boss->RecivceDamage(2000000000, false, nullptr);
}

} // namespace

TEST(BossFightStart, TheBricksGoAndTheBossOfTheBossLevelComesWithItsDamageLists)
{
    PlayfieldScene s({{"bossLevel", 1}});
    const std::vector<int> before = LaidOutHp(s);
    ASSERT_EQ(s.ShownBricks().size(), 100u);
    s.gpm().ShowBossBrick(1);

    EXPECT_TRUE(s.gpm().IsInBossFight());
    EXPECT_TRUE(s.gpm().IsBossLevel());
    EXPECT_TRUE(s.ShownBricks().empty());
    EXPECT_EQ(LaidOutHp(s), before); // put away, not broken
    Brick* boss = s.gpm().bossBrick;
    EXPECT_EQ(boss->brickType, BrickType::Boss);
    EXPECT_EQ(boss->bossHp.ToString(), "649.99K");
    ASSERT_TRUE(s.gpm().bossFightData.has_value());
    EXPECT_EQ(s.gpm().bossFightData->bossType, BossType::BlockHero);
    EXPECT_EQ(s.gpm().bossHalfDamageBallList, (std::vector<BallType>{BallType::BASIC, BallType::PLASMA}));
    EXPECT_EQ(s.gpm().bossDoubleDamageBallList, (std::vector<BallType>{BallType::SNIPER, BallType::POISON}));
    // The boss's picture is on the brick.
    ASSERT_NE(boss->portrait, nullptr);
    EXPECT_TRUE(boss->portrait->gameObject()->activeInHierarchy());
    EXPECT_EQ(boss->portrait->sprite, *s.gm().GetBossIcon(BossType::BlockHero));
}

TEST(BossFightStart, EachBossSetsTheDamageListsFromItsAbilitiesInOrder)
{
    struct Case
    {
        int bossLevel;
        std::vector<BallType> half;
        std::vector<BallType> twice;
    };
    using B = BallType;
    const Case cases[] = {
        {2, {B::CANNON, B::SNIPER}, {B::PLASMA, B::BASIC}},  // Octopus
        {4, {B::CANNON, B::BASIC}, {}},                      // IronBrick: no double damage
        {14, {}, {}},                                        // Robot: neither
        {16, {B::BASIC, B::SCATTER}, {}},                    // MasterMind
        {17, {B::BASIC, B::PLASMA}, {B::SNIPER, B::POISON}}, // BlockHero again
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bossLevel);
        PlayfieldScene s({{"bossLevel", c.bossLevel}});
        s.gpm().bossHalfDamageBallList = {B::CANNON, B::CANNON, B::CANNON}; // left from an earlier fight
        s.gpm().ShowBossBrick(c.bossLevel);
        EXPECT_EQ(s.gpm().bossHalfDamageBallList, c.half);
        EXPECT_EQ(s.gpm().bossDoubleDamageBallList, c.twice);
    }
}

TEST(BossFightEnd, WinTimeLimitAndExitEachEndTheFightAsTheyShould)
{
    enum class End
    {
        Win,
        TimeLimit,
        ExitButton
    };
    struct Case
    {
        End end;
        int bossLevelAfter;
        bool resultRaised; // the result pop-up is due
        bool result;
    };
    const Case cases[] = {
        {End::Win, 4, true, true},
        {End::TimeLimit, 3, true, false},
        {End::ExitButton, 3, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.end));
        PlayfieldScene s({{"bossLevel", 3}, {"gameLevel", 51}});
        ResultListener listener;
        // Some damage on the field first: it must come back as it was.
        s.ShownBricks()[0]->RecivceDamage(20, false, nullptr);
        s.ShownBricks()[1]->RecivceDamage(51, false, nullptr);
        const std::vector<int> before = LaidOutHp(s);
        s.gpm().ShowBossBrick(3);
        s.gpm().bossBrickInShield = true; // a shield up at the end
        switch (c.end)
        {
        case End::Win:
            s.gpm().bossBrickInShield = false;
            Win(s);
            break;
        case End::TimeLimit:
            s.gpm().HideBossBrick(false, false);
            break;
        case End::ExitButton:
            s.gpm().HideBossBrick(false, true);
            break;
        }
        EXPECT_EQ(s.dm().curBossLevel, c.bossLevelAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("bossLevel", 0), c.bossLevelAfter);
        EXPECT_FALSE(s.gpm().IsBossLevel());
        EXPECT_FALSE(s.gpm().bossBrickInShield);
        EXPECT_EQ(listener.raised, c.resultRaised ? 1 : 0);
        if (c.resultRaised)
        {
            EXPECT_EQ(listener.lastResult, c.result);
            // Until the pop-up closes the field shows no bricks, and no second fight starts.
            EXPECT_TRUE(s.ShownBricks().empty());
            EXPECT_TRUE(s.gpm().IsInBossFight());
            ASSERT_TRUE(listener.closeFn);
            listener.closeFn();
        }
        EXPECT_FALSE(s.gpm().IsInBossFight());
        EXPECT_EQ(LaidOutHp(s), before);
        EXPECT_EQ(s.ShownBricks().size(), 99u);
        // A late second close changes nothing.
        if (listener.closeFn)
        {
            s.gpm().ShowBossBrick(c.bossLevelAfter);
            listener.closeFn();
            EXPECT_TRUE(s.gpm().IsBossLevel());
            EXPECT_TRUE(s.ShownBricks().empty());
        }
    }
}

TEST(BossFightEnd, WithNobodyToShowTheResultTheFieldComesBackAtOnce)
{
    PlayfieldScene s({{"bossLevel", 1}});
    // The scene's result pop-up is the listener; without it nobody is.
    s.world->Destroy(s.gm().bossRewardPanel->gameObject());
    s.Frame();
    s.gm().bossRewardPanel = nullptr;
    ASSERT_TRUE(GameSignals::Current()->bossResultDue.Empty());
    s.gpm().ShowBossBrick(1);
    Win(s);
    EXPECT_EQ(s.dm().curBossLevel, 2);
    EXPECT_FALSE(s.gpm().IsInBossFight());
    EXPECT_EQ(s.ShownBricks().size(), 100u);
}

TEST(BossFightFaults, ASecondFightIsRefusedWhileOneRuns)
{
    PlayfieldScene s({{"bossLevel", 1}});
    s.gpm().ShowBossBrick(1);
    Brick* boss = s.gpm().bossBrick;
    boss->RecivceDamage(1000, false, nullptr);
    const BigNumber hp = boss->bossHp;
    s.gpm().ShowBossBrick(1); // would restore the boss's hit points
    EXPECT_EQ(boss->bossHp, hp);
    EXPECT_TRUE(s.gpm().IsInBossFight());
}

TEST(BossFightFaults, OnAGoldLevelTheGoldBrickIsPutAwayForTheFightAndComesBackAsItWas)
{
    PlayfieldScene s({{"gameLevel", 10}, {"bossLevel", 1}});
    Brick* gold = s.gpm().goldBrick;
    ASSERT_TRUE(s.gpm().IsGoldLevel());
    gold->RecivceDamage(5, false, nullptr);
    const int hp = gold->hp;
    s.gpm().ShowBossBrick(1);
    EXPECT_FALSE(Shown(gold));
    EXPECT_FALSE(s.gpm().IsGoldLevel());
    // Every aim and area hit asks for the nearest brick: during the fight that is the boss, never the gold.
    EXPECT_EQ(s.gpm().GetNearestBrick(gold->transform().position()), s.gpm().bossBrick);
    s.gpm().HideBossBrick(false, true);
    EXPECT_TRUE(Shown(gold));
    EXPECT_TRUE(s.gpm().IsGoldLevel());
    EXPECT_EQ(gold->hp, hp);
    EXPECT_EQ(s.dm().curLevel, 10);

    // Not on a normal level: the gold brick stays away.
    PlayfieldScene n({{"gameLevel", 11}, {"bossLevel", 1}});
    n.gpm().ShowBossBrick(1);
    n.gpm().HideBossBrick(false, true);
    EXPECT_FALSE(Shown(n.gpm().goldBrick));
}

TEST(FreezesTarget, FreezesTheBallsWithinItsRadiusAndReleasesOnlyThose)
{
    PlayfieldScene s({{"bossLevel", 1}});
    FreezesTarget* t = s.gpm().freezesTarget;
    ASSERT_NE(t, nullptr);
    t->gameObject()->SetActive(true);
    t->transform().SetPosition({0.f, 0.f, 0.f});
    BaseBall* inside = AddOne(s, BallType::BASIC);
    BaseBall* outside = AddOne(s, BallType::BASIC);
    PlayfieldScene::Place(*inside, {0.f, 1.19f, 0.f}, {1.f, 0.f});
    PlayfieldScene::Place(*outside, {0.f, -1.2f, 0.f}, {1.f, 0.f});
    t->FreezesBallInTarget();
    EXPECT_EQ(t->spriteR->color, engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(t->rd2d->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(inside->rb->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(outside->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    t->UnFreezesBall();
    EXPECT_EQ(t->spriteR->color, engine::Color::white());
    EXPECT_EQ(inside->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(t->rd2d->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(t->rd2d->velocity().magnitude(), t->speed, 1e-3f);
}

TEST(BossFightFaults, AFreezeTargetReleaseNeverThawsABallTheSniperFreezeHolds)
{
    PlayfieldScene s({{"bossLevel", 1}});
    FreezesTarget* t = s.gpm().freezesTarget;
    t->gameObject()->SetActive(true);
    t->transform().SetPosition({0.f, 0.f, 0.f});
    BaseBall* sniper = AddOne(s, BallType::SNIPER);
    PlayfieldScene::Place(*sniper, {0.5f, 0.f, 0.f}, {1.f, 0.f});
    t->FreezesBallInTarget();
    t->UnFreezesBall();
    EXPECT_TRUE(t->freezesBallList.empty());
    // Later the sniper freeze holds it, while the target freezes elsewhere and lets go.
    s.gpm().FreezesBall(BallType::SNIPER, true);
    t->transform().SetPosition({5.f, 5.f, 0.f});
    t->FreezesBallInTarget();
    t->UnFreezesBall();
    EXPECT_EQ(sniper->rb->bodyType(), engine::RigidbodyType2D::Static);
}

TEST(BossFightFaults, AGoldLevelLaidOutDuringAFightWaitsForItsEnd)
{
    // A claim at level 100 lays out gold level 10 while the boss is on the field.
    PlayfieldScene s({{"gameLevel", 100}, {"bossLevel", 1}});
    s.gpm().ShowBossBrick(1);
    s.dm().PrestigeClaim();
    s.gpm().OnPrestigeClaim();
    s.Run(0.2);
    ASSERT_EQ(s.dm().curLevel, 10);
    EXPECT_FALSE(Shown(s.gpm().goldBrick));
    EXPECT_EQ(s.gpm().GetNearestBrick(s.gpm().goldBrickPos), s.gpm().bossBrick);
    s.gpm().HideBossBrick(false, true);
    EXPECT_TRUE(Shown(s.gpm().goldBrick));
    EXPECT_EQ(s.gpm().goldBrick->hp, Brick::HpFor(BrickType::Gold, 10));
}
