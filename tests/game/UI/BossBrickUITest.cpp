// The boss fight overlay on the real scene: what it shows when a fight starts, the ability timers it runs (time
// limit, shield, hit-point restore, freezes), the switch-off buttons with their prices, the tooltip, and the exit
// button of the main panel.
#include "game/UI/BossBrickUI.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Misc/FreezesTarget.h"
#include "game/UI/BossDamageSkillItem.h"
#include "game/UI/BossSkillDisableItem.h"
#include "game/UI/BossSkillItem.h"
#include "game/UI/MainPanel.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/Util.h"

#include <cmath>
#include <string>
#include <vector>

using playfield_test::PlayfieldScene;

namespace
{

// Runs boss fights on a real playfield scene and checks what the overlay shows against the state
// of the game behind it. Most tests build a Fight, which saves a boss level and a purse into the
// scene and starts the boss; two that need other saved values build the scene themselves. A test
// then finds an ability's icon or switch-off by its type, moves time on with Run or taps through
// the UI, and reads the overlay, the gameplay manager and the saved counts back. Ability timers
// only move while the scene runs, so the run lengths are chosen to land just before or just after
// a cooldown ends.
BossBrickUI& Overlay(PlayfieldScene& s)
{
    return *s.gm().bossBrickUI;
}

bool Shown(engine::GameObject* o)
{
    // An object counts as shown only when its parents are active too. A null pointer counts as
    // hidden, so a check that something is not shown also passes when the object does not exist.
    return o != nullptr && o->activeInHierarchy();
}

std::string TextOf(engine::Text* t)
{
    // A missing label gives a marker instead of a crash, so the failed comparison itself says that
    // the label was not there.
    return t ? t->text() : std::string("<none>");
}

// A scene at that boss level with the gold and black bricks to pay any switch-off, the fight started.
struct Fight
{
    // The level and purse are saved values handed to the scene's constructor, so they are in place
    // before the boss is shown. Gold is an int, while black bricks are text that may carry a
    // suffix such as "100K".
    explicit Fight(int bossLevel, int gold = 100, const char* blackBricks = "100K")
        : s({{"bossLevel", bossLevel}, {"cuGoldCount", gold}}, {{"money2", blackBricks}})
    {
        s.gpm().ShowBossBrick(bossLevel);
    }
    BossSkillItem* Item(BossSkillType type)
    {
        // Hidden items are skipped and the data pointer is tested before it is read, so an entry
        // without an ability cannot match or crash. An ability whose timer was switched off is
        // still found here, because its icon stays shown under a mask.
        for (BossSkillItem* item : Overlay(s).skillItemList)
            if (Shown(item->gameObject()) && item->bossSkillData && item->bossSkillData->bossSkillType == type)
                return item;
        return nullptr;
    }
    BossSkillDisableItem* SwitchOff(BossSkillType type)
    {
        // A bought switch-off is hidden, so this lookup returns nullptr for it afterwards. Tests
        // that check an item after the purchase keep the pointer they got before the tap.
        for (BossSkillDisableItem* item : Overlay(s).disableItemList)
            if (Shown(item->gameObject()) && item->bst == type)
                return item;
        return nullptr;
    }
    PlayfieldScene s;
};

BaseBall* AddOne(PlayfieldScene& s, BallType bt)
{
    // The new ball is read back as the last entry of ballList, so nothing may add another ball
    // between these two lines.
    s.gpm().AddBall(&s.data(bt), true);
    return s.gpm().ballList.back();
}

} // namespace

TEST(BossBrickUI, OpensWithTheFightShowingTheBossItsAbilitiesAndTheSwitchOffs)
{
    Fight f(1);
    PlayfieldScene& s = f.s;
    BossBrickUI& ui = Overlay(s);
    EXPECT_TRUE(ui.IsShow());
    EXPECT_EQ(TextOf(ui.bossName), "Block Hero");
    EXPECT_EQ(TextOf(ui.hpText), "649.99K");
    EXPECT_FLOAT_EQ(ui.bar->fillAmount(), 1.f);
    EXPECT_TRUE(Shown(s.gm().mainPanel->exitBossBtn->gameObject()));
    EXPECT_FALSE(Shown(s.gm().mainPanel->levelText->gameObject()));
    // Timed abilities in list order; the damage kinds have their markers.
    std::vector<BossSkillType> timed;
    for (BossSkillItem* item : ui.skillItemList)
        if (Shown(item->gameObject()))
            timed.push_back(item->bossSkillData->bossSkillType);
    // The whole list is compared, so an extra ability, a missing one or a changed order fails. The
    // half and double damage kinds must not appear here, as they have items of their own.
    EXPECT_EQ(timed, (std::vector<BossSkillType>{BossSkillType::FreezesBallsInTarget, BossSkillType::RestoresHp,
                                                 BossSkillType::TimeLimit}));
    EXPECT_EQ(TextOf(ui.halfSkillItem->damageText), "1/2");
    EXPECT_EQ(TextOf(ui.doubleSkillItem->damageText), "x2");
    EXPECT_TRUE(Shown(ui.halfSkillItem->icon1->gameObject()));
    EXPECT_EQ(ui.halfSkillItem->icon2->sprite, s.gm().GetBallSprite(BallType::PLASMA));
    // The target of the freeze drifts from the first start cell.
    EXPECT_TRUE(Shown(s.gpm().freezesTarget->gameObject()));
    // Only the speed is checked, not the direction of the drift.
    EXPECT_NEAR(s.gpm().freezesTarget->rd2d->velocity().magnitude(), 5.f, 1e-3f);
    // The hit points follow the boss.
    s.gpm().bossBrick->RecivceDamage(325000, false, nullptr);
    EXPECT_EQ(TextOf(ui.hpText), "324.99K");
    // Taking 325,000 from about 649.99K leaves about 324.99K, a hair under half, which the
    // tolerance of 0.001 allows for.
    EXPECT_NEAR(ui.bar->fillAmount(), 0.5f, 1e-3f);
    // Taps on the boss go through the overlay to the brick.
    const BigNumber before = s.gpm().bossBrick->bossHp;
    s.Tap(*s.gpm().bossBrick);
    // One tap is worth exactly 1 hit point here. The value is taken again just before the tap, so
    // the damage dealt above does not matter.
    EXPECT_EQ(s.gpm().bossBrick->bossHp, before - BigNumber(1));
}

TEST(BossBrickUI, SwitchOffsCostGoldOrBlackBricksByAbilityAndBossLevel)
{
    struct Case
    {
        int bossLevel;
        BossSkillType type;
        const char* desc;
        const char* cost;
        // Zero means that the switch-off is paid in black bricks. The same field picks the
        // expected background colour of the price.
        int goldPaid;
        const char* blackBricksLeft; // of 100K
    };
    using T = BossSkillType;
    // Where an ability is listed at two boss levels, its price grows in step with the level: the
    // time limit costs 3 gold at level 1 and 3 x 4 = 12 at level 4, the frost trap 1K and 4K black
    // bricks. Paying 4K out of 100K leaves 96K.
    const Case cases[] = {
        {1, T::HalfDamage, "Break resistance", "1K BB", 0, "99K"},
        {1, T::FreezesBallsInTarget, "Remove frost trap", "1K BB", 0, "99K"},
        {1, T::RestoresHp, "Stop regeneration", "1 Gold", 1, "100K"},
        {1, T::TimeLimit, "Remove time limit", "3 Gold", 3, "100K"},
        {4, T::Shield, "Break shield", "8 Gold", 8, "100K"},
        {4, T::TimeLimit, "Remove time limit", "12 Gold", 12, "100K"},
        {4, T::FreezesBallsInTarget, "Remove frost trap", "4K BB", 0, "96K"},
        {2, T::FreezesSniperBall, "Stop freezing", "2K BB", 0, "98K"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bossLevel) + " " + c.desc);
        // A new scene for each case gives every purchase the full purse and leaves no other
        // ability switched off.
        Fight f(c.bossLevel);
        BossSkillDisableItem* item = f.SwitchOff(c.type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(TextOf(item->descText), c.desc);
        EXPECT_EQ(TextOf(item->costText), c.cost);
        EXPECT_EQ(item->costBg->color, c.goldPaid > 0 ? Overlay(f.s).goldColor : Overlay(f.s).bbColor);
        f.s.ui->ClickOn(item->btn->gameObject());
        EXPECT_EQ(f.s.dm().canUseGoldCount, 100 - c.goldPaid);
        EXPECT_EQ(f.s.dm().blackBricksCount.ToString(), c.blackBricksLeft);
        EXPECT_FALSE(Shown(item->gameObject())); // once per fight
        // And it works.
        switch (c.type)
        {
        // Half damage has no timer to stop. Its effect is a list of ball kinds that deal less to
        // the boss, so switching it off must empty that list.
        case T::HalfDamage:
            EXPECT_TRUE(f.s.gpm().bossHalfDamageBallList.empty());
            EXPECT_TRUE(Shown(Overlay(f.s).halfSkillItem->disableImage->gameObject()));
            break;
        case T::TimeLimit:
            EXPECT_FALSE(Shown(Overlay(f.s).timeLimitRoot));
            break;
        case T::FreezesBallsInTarget:
            EXPECT_FALSE(Shown(f.s.gpm().freezesTarget->gameObject()));
            break;
        default:
            break;
        }
        // Half damage is left out because it has no entry among the timed items, where the lookup
        // would return nullptr.
        if (c.type != T::HalfDamage)
        {
            BossSkillItem* timed = f.Item(c.type);
            ASSERT_NE(timed, nullptr);
            EXPECT_TRUE(Shown(timed->disableMask));
            const float cd = timed->curCdTime;
            f.s.Run(1.0);
            // Exact equality is meant: a timer that still ran for even one frame of this second
            // would have moved.
            EXPECT_EQ(timed->curCdTime, cd); // its timer stopped
        }
        EXPECT_TRUE(f.s.gpm().IsInBossFight()); // the fight goes on
    }
}

TEST(BossBrickUI, ASwitchOffWithoutTheGoldOrBlackBricksIsRefusedAndChangesNothing)
{
    struct Case
    {
        BossSkillType type;
        const char* tip;
    };
    for (const Case& c : {Case{BossSkillType::TimeLimit, "Not enough gold!"},
                          Case{BossSkillType::HalfDamage, "Not enough black bricks!"}})
    {
        SCOPED_TRACE(c.tip);
        // The purse is one short of each price at boss level 1: 2 gold against 3 for the time
        // limit, and 999 black bricks against 1K for half damage.
        Fight f(1, 2, "999");
        BossSkillDisableItem* item = f.SwitchOff(c.type);
        ASSERT_NE(item, nullptr);
        f.s.ui->ClickOn(item->btn->gameObject());
        EXPECT_EQ(f.s.dm().canUseGoldCount, 2);
        EXPECT_EQ(f.s.dm().blackBricksCount.ToString(), "999.00");
        EXPECT_TRUE(Shown(item->gameObject()));
        // Both effects are checked in both cases, so a refusal that wrongly switched off the other
        // ability would show as well.
        EXPECT_EQ(f.s.gpm().bossHalfDamageBallList.size(), 2u);
        EXPECT_TRUE(Shown(Overlay(f.s).timeLimitRoot));
        engine::GameObject* tips = f.s.world->FindAny("flyTextPanel");
        ASSERT_NE(tips, nullptr);
        engine::Text* tip = tips->GetComponentInChildren<engine::Text>(false);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->text(), c.tip);
    }
}

TEST(BossBrickUI, ATimeLimitShowsItsSecondsAtTheStartAndLosesTheFightWhenItRunsOut)
{
    struct Case
    {
        int bossLevel;
        int seconds;
    };
    for (const Case& c : {Case{1, 360}, Case{3, 300}, Case{4, 600}, Case{10, 480}})
    {
        SCOPED_TRACE(c.bossLevel);
        Fight f(c.bossLevel);
        int raised = 0;
        // Left empty until the signal comes, which keeps "never raised" apart from "raised as
        // lost".
        std::optional<bool> result;
        // The handler calls close at once, so the fight ends and the bricks return within the same
        // run. The checks on the field further down depend on that.
        engine::Connection link =
            GameSignals::Current()->bossResultDue.Connect([&](bool won, std::function<void()> close) {
                ++raised;
                result = won;
                close();
            });
        EXPECT_TRUE(Shown(Overlay(f.s).timeLimitRoot));
        EXPECT_EQ(TextOf(Overlay(f.s).timeLimitText), Util::GetStringByTime(c.seconds));
        BossSkillItem* limit = f.Item(BossSkillType::TimeLimit);
        ASSERT_NE(limit, nullptr);
        // Two seconds left: the countdown reads whole seconds rounded up, then the fight is lost.
        limit->curCdTime = 2.f;
        f.s.Run(1.2);
        EXPECT_EQ(TextOf(Overlay(f.s).timeLimitText), "00:01");
        EXPECT_TRUE(f.s.gpm().IsBossLevel());
        EXPECT_EQ(raised, 0);
        f.s.Run(1.2);
        EXPECT_FALSE(f.s.gpm().IsBossLevel());
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(result, false);
        // A lost fight leaves the boss level as it was, so the same boss can be tried again.
        EXPECT_EQ(f.s.dm().curBossLevel, c.bossLevel);
        EXPECT_FALSE(Overlay(f.s).IsShow());
        EXPECT_FALSE(Shown(f.s.gm().mainPanel->exitBossBtn->gameObject()));
        EXPECT_EQ(f.s.ShownBricks().size(), 100u);
    }
}

TEST(BossBrickUI, AWinRaisesTheBossLevelAndDuesAWonResult)
{
    Fight f(1);
    std::optional<bool> result;
    std::function<void()> close;
    // The close function is kept and not called here, which holds the game between the end of the
    // fight and the return of the bricks.
    engine::Connection link = GameSignals::Current()->bossResultDue.Connect([&](bool won, std::function<void()> fn) {
        result = won;
        close = std::move(fn);
    });
    Brick* boss = f.s.gpm().bossBrick;
    // Far more than the boss's 649.99K hit points, yet still within the range of a 32-bit int.
    boss->RecivceDamage(2000000000, false, nullptr);
    EXPECT_EQ(result, true);
    EXPECT_EQ(f.s.dm().curBossLevel, 2);
    EXPECT_FALSE(Overlay(f.s).IsShow());
    EXPECT_TRUE(f.s.ShownBricks().empty()); // until the result is closed
    // This must stop the test, because calling an empty std::function throws.
    ASSERT_TRUE(close);
    close();
    EXPECT_EQ(f.s.ShownBricks().size(), 100u);
    EXPECT_TRUE(Shown(f.s.gm().mainPanel->levelText->gameObject()));
}

TEST(BossBrickUI, AShieldUpWhenTheFightEndsIsLoweredForTheNextFight)
{
    enum class End
    {
        Win,
        TimeLimit,
        ExitButton
    };
    for (End end : {End::Win, End::TimeLimit, End::ExitButton})
    {
        SCOPED_TRACE(static_cast<int>(end));
        // Octopus: a shield for 3 s every 10 s.
        Fight f(2);
        // This lands 0.2 s after the 10 s cooldown, inside the 3 s for which the shield stays up.
        // The 2.8 s left read as "3", since the label rounds up.
        f.s.Run(10.2);
        ASSERT_TRUE(f.s.gpm().bossBrickInShield);
        EXPECT_TRUE(Shown(Overlay(f.s).shieldMark));
        // RecivceDamage gives back the damage dealt. Under the shield that is 0 of the 50, and the
        // last line of the loop uses the same call to show that the next boss can be hurt.
        EXPECT_EQ(f.s.gpm().bossBrick->RecivceDamage(50, false, nullptr), 0);
        EXPECT_EQ(TextOf(f.Item(BossSkillType::Shield)->durTime), "3");
        switch (end)
        {
        case End::Win: // as the boss brick reports it at 0 hit points
            f.s.gpm().HideBossBrick(true, false);
            break;
        case End::TimeLimit:
            f.s.gpm().HideBossBrick(false, false);
            break;
        case End::ExitButton:
            f.s.ui->ClickOn(f.s.gm().mainPanel->exitBossBtn->gameObject());
            break;
        }
        // A won or lost fight ends when its result pop-up is closed; the exit button shows none.
        engine::GameObject* ok = f.s.world->FindAny("BossResultPanel/okBtn");
        ASSERT_NE(ok, nullptr);
        // The panel exists in every case, so finding its button proves nothing by itself; whether
        // it is active tells if a result was shown.
        EXPECT_EQ(ok->activeInHierarchy(), end != End::ExitButton);
        if (ok->activeInHierarchy())
            f.s.ui->ClickOn(ok);
        EXPECT_FALSE(f.s.gpm().IsInBossFight());
        EXPECT_FALSE(f.s.gpm().bossBrickInShield);
        EXPECT_FALSE(Shown(Overlay(f.s).shieldMark));
        f.s.Run(5.0); // no stray timer raises it again
        EXPECT_FALSE(f.s.gpm().bossBrickInShield);
        // The level is read again instead of reusing 2, because a win can raise it.
        f.s.gpm().ShowBossBrick(f.s.dm().curBossLevel);
        EXPECT_FALSE(f.s.gpm().bossBrickInShield);
        EXPECT_GT(f.s.gpm().bossBrick->RecivceDamage(50, false, nullptr), 0);
    }
}

TEST(BossBrickUI, TheExitButtonPutsTheBricksBackWithTheHitPointsTheyHad)
{
    PlayfieldScene s({{"bossLevel", 1}, {"gameLevel", 51}});
    std::vector<Brick*> bricks = s.ShownBricks();
    bricks[3]->RecivceDamage(30, false, nullptr);
    bricks[4]->RecivceDamage(51, false, nullptr); // broken
    std::vector<int> before;
    // This walks bricksList and not only the shown bricks, so that an index means the same brick
    // before and after. A hidden brick is written as -1, which keeps its leftover hit points out
    // of the comparison.
    for (Brick* b : s.gpm().bricksList)
        before.push_back(b->isHide ? -1 : b->hp);
    s.gpm().ShowBossBrick(1);
    s.Run(3.0);
    s.ui->ClickOn(s.gm().mainPanel->exitBossBtn->gameObject());
    std::vector<int> after;
    for (Brick* b : s.gpm().bricksList)
        after.push_back(b->isHide ? -1 : b->hp);
    EXPECT_EQ(after, before);
    // One of the 100 bricks was broken before the fight and must stay broken after it.
    EXPECT_EQ(s.ShownBricks().size(), 99u);
    EXPECT_EQ(s.dm().curBossLevel, 1);
    EXPECT_FALSE(Overlay(s).IsShow());
    EXPECT_FALSE(Shown(s.gpm().freezesTarget->gameObject()));
    EXPECT_FALSE(Shown(s.gm().mainPanel->exitBossBtn->gameObject()));
    EXPECT_TRUE(Shown(s.gm().mainPanel->levelText->gameObject()));
}

TEST(BossBrickUI, RestoringHitPointsFiresEveryCooldownAndItsBarRunsDownEachTime)
{
    // Nurse (boss level 9): 3 % every 5 s.
    Fight f(9);
    Brick* boss = f.s.gpm().bossBrick;
    const BigNumber full = f.s.gpm().bossFightData->hp;
    BossSkillItem* restore = f.Item(BossSkillType::RestoresHp);
    ASSERT_NE(restore, nullptr);
    // At half its hit points the boss has room for both restores of 3 %, so the cap at full cannot
    // hide a missing one. Half of the total has to fit in an int here.
    boss->RecivceDamage(static_cast<int>(full.ToDouble() / 2.0), false, nullptr);
    const double half = boss->bossHp.ToDouble();
    std::vector<float> bar;
    // Four runs of 1.2 s make 4.8 s, just short of the 5 s cooldown. The 0.4 s afterwards bring
    // the time to 5.2 s and the first restore, and 5 s more bring the second.
    for (int i = 0; i < 4; ++i)
    {
        f.s.Run(1.2);
        bar.push_back(restore->bar->fillAmount());
    }
    EXPECT_GT(bar[0], bar[1]);
    EXPECT_GT(bar[1], bar[2]);
    EXPECT_GT(bar[2], bar[3]);
    EXPECT_NEAR(boss->bossHp.ToDouble(), half, 1.0); // not yet: 100 steps of 0.05 s
    f.s.Run(0.4);
    EXPECT_NEAR(boss->bossHp.ToDouble(), half + 0.03 * full.ToDouble(), full.ToDouble() * 1e-4);
    EXPECT_GT(restore->bar->fillAmount(), 0.8f); // a full cooldown again
    f.s.Run(5.0);
    EXPECT_NEAR(boss->bossHp.ToDouble(), half + 0.06 * full.ToDouble(), full.ToDouble() * 1e-4);
}

TEST(BossBrickUI, TheSniperFreezeHoldsItsKindForItsDurationEveryCooldown)
{
    // Octopus: the scatter balls freeze for 5 s every 10 s.
    Fight f(2);
    BaseBall* scatter = AddOne(f.s, BallType::SCATTER);
    BaseBall* basic = AddOne(f.s, BallType::BASIC);
    f.s.Run(10.2);
    EXPECT_EQ(scatter->rb->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(basic->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    // The time is now about 15.4 s, past the freeze that began at 10 s and lasted 5 s.
    f.s.Run(5.2);
    EXPECT_EQ(scatter->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    // Ended with the fight while frozen: released.
    f.s.Run(10.0);
    // The cooldown counts again from the end of a freeze, so the second one starts at about 25 s
    // and holds at 25.4 s. Without this check the release below could pass on a ball that was
    // never frozen.
    ASSERT_EQ(scatter->rb->bodyType(), engine::RigidbodyType2D::Static);
    f.s.gpm().HideBossBrick(false, true);
    EXPECT_EQ(scatter->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST(BossBrickUI, TheFreezeTargetStopsAndHoldsTheBallsNearItThenDriftsOn)
{
    // Block Hero: the target freezes for 5 s every 10 s.
    Fight f(1);
    FreezesTarget* t = f.s.gpm().freezesTarget;
    BaseBall* ball = AddOne(f.s, BallType::BASIC);
    // Stops 0.1 s before the freeze. The ball is then placed at rest beside the target, which
    // drifts only about 0.1 x 5 = 0.5 units before it fires, so the ball is still near it.
    f.s.Run(9.9);
    // Under the target when it fires.
    PlayfieldScene::Place(*ball, t->transform().position() + engine::Vector3{0.5f, 0.f, 0.f}, {0.f, 0.f});
    f.s.Run(0.4);
    EXPECT_EQ(t->rd2d->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(t->spriteR->color, engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(ball->rb->bodyType(), engine::RigidbodyType2D::Static);
    f.s.Run(5.0);
    EXPECT_EQ(ball->rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(t->rd2d->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(t->spriteR->color, engine::Color::white());
}

TEST(BossBrickUI, AHeldAbilityIconShowsItsNameAndDescriptionUntilReleased)
{
    Fight f(1);
    BossSkillItem* restore = f.Item(BossSkillType::RestoresHp);
    ASSERT_NE(restore, nullptr);
    f.s.Frame();
    f.s.ui->PointerDownOn(restore->gameObject());
    f.s.Frame();
    ASSERT_TRUE(Shown(Overlay(f.s).tipRoot));
    // The tooltip is the name in green rich text, a line break and the description. Both parts
    // come from the ability's own data.
    EXPECT_EQ(TextOf(Overlay(f.s).tipText), "<color=#6EF64C>" + restore->bossSkillData->bossSkillName + "</color>\n" +
                                                restore->bossSkillData->bossSkillDesc);
    // Guards the comparison above, which would also hold if the description were empty on both
    // sides.
    EXPECT_FALSE(restore->bossSkillData->bossSkillDesc.empty());
    f.s.ui->PointerUpOn(restore->gameObject());
    f.s.Frame();
    EXPECT_FALSE(Shown(Overlay(f.s).tipRoot));
}

TEST(BossBrickUI, ASniperDuringAFightBouncesOffAWallStraightAtTheBoss)
{
    PlayfieldScene s({{"bossLevel", 1}, {"gameLevel", 10}}); // a gold level: the boss still comes first
    s.gpm().ShowBossBrick(1);
    BaseBall* sniper = AddOne(s, BallType::SNIPER);
    const float speed = static_cast<float>(s.data(BallType::SNIPER).finalSpeed);
    // The ball starts straight down at its final speed, so its first upward velocity can only come
    // from a bounce.
    PlayfieldScene::Place(*sniper, s.gpm().cellPosList[3 * GamePlayManager::kRows + 1], {0.f, -speed});
    bool bounced = false;
    // Stops on the first frame with upward motion, before anything else can turn the ball, and
    // gives up after 120 frames.
    for (int i = 0; i < 120 && !bounced; ++i)
    {
        s.Frame();
        bounced = sniper->rb->velocity().y > 0.f;
    }
    ASSERT_TRUE(bounced);
    const engine::Vector2 v = sniper->rb->velocity().normalized();
    const engine::Vector2 toBoss = (s.gpm().bossBrickPos - sniper->transform().position()).xy().normalized();
    // The dot product of two unit vectors is 1 when they point the same way. A tolerance of 0.0001
    // allows an angle of about 0.8 degrees.
    EXPECT_NEAR(engine::Vector2::Dot(v, toBoss), 1.f, 1e-4f);
}

TEST(BossBrickUI, ALanguageChangeRenamesTheBossItsSwitchOffsAndTooltipsWithoutStoppingTheTimers)
{
    Fight f(1);
    f.s.Run(1.0);
    BossSkillItem* restore = f.Item(BossSkillType::RestoresHp);
    ASSERT_NE(restore, nullptr);
    const float cd = restore->curCdTime;
    Localization::Instance()->SetLanguage(SystemLanguage::Chinese);
    ZoEvent::EventManager::Instance()->PushEvent("language_change", nullptr, std::nullopt);
    // The texts are read with no frame in between, so the event must rewrite them before PushEvent
    // returns.
    EXPECT_EQ(TextOf(Overlay(f.s).bossName), "方块英雄");
    EXPECT_EQ(restore->bossSkillData->bossSkillName, "再生");
    EXPECT_EQ(TextOf(f.SwitchOff(BossSkillType::TimeLimit)->descText),
              Localization::Instance()->GetString("DisTimeLimit"));
    // Needed beside the check above, which would also pass if both sides were still in English.
    EXPECT_NE(TextOf(f.SwitchOff(BossSkillType::TimeLimit)->descText), "Remove time limit");
    // No time has passed since the value was taken, so the timer must be exactly the same;
    // restarting the ability would have reset it.
    EXPECT_EQ(restore->curCdTime, cd);
    f.s.Run(0.5);
    EXPECT_LT(restore->curCdTime, cd);
}
