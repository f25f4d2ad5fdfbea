// The skills and boss panel and the boss fight's result pop-up in the real game scene: opened from the main
// panel's skills button, the tree's nodes and the selection, buying a node (prerequisite, points), the boss gate's
// price and bar, starting a fight, and what the result pop-up pays. Buttons are tapped through the UI system as a
// finger would.
#include "game/UI/BossPanel.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/SkillData.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/UI/BossResultPanel.h"
#include "game/UI/SkillTree.h"
#include "game/UI/SkillTreeItem.h"
#include "support/FloatingTexts.h"

#include "engine/physics/Collision2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using playfield_test::PlayfieldScene;
using SavedInts = std::vector<std::pair<std::string, int>>;
using SavedStrings = std::vector<std::pair<std::string, std::string>>;

// Sounds recorded, each over within a frame, so that no run of taps finds every channel busy.
struct ShortRecordedSounds
{
    // Plays through the skill tree, the boss gate and the result of a fight on a real scene, with
    // taps as input and with texts, colours, sounds, tips and saved values as evidence. A test
    // gives BossScene its saved values, calls Open, which taps the skills button and clears what
    // the opening left behind, and then taps nodes or buttons by their path. The sound recorder is
    // a base class, so it is built before the scene and removed after it. A fight started at the
    // gate hides the bricks, and they come back only when the result pop-up is closed with OK.
    ShortRecordedSounds() { audio.backend.clipLength = 0.01f; }
    ScopedRecordingAudio audio;
};

// The game scene on a normal level past 100 (the skills button shows), with its sounds recorded.
struct BossScene : ShortRecordedSounds
{
    explicit BossScene(SavedInts ints = {}, SavedStrings strings = {}) : s(WithLevel(std::move(ints)), strings) {}

    static SavedInts WithLevel(SavedInts ints)
    {
        // Every scene gets this level, because the skills button is the way into the panel. It
        // goes in at the front, so the values of the test follow it.
        ints.insert(ints.begin(), {"gameLevel", 121});
        return ints;
    }
    BossPanel& panel() const { return *s.gm().bossPanel; }
    engine::GameObject* Object(const std::string& path) const
    {
        engine::GameObject* o = s.world->FindAny(path);
        // A wrong path fails the test here and names itself, but the null pointer is still
        // returned, so callers have to handle it.
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // A tap on the button at path, then a frame; false (and nothing tapped) when it is not on screen.
    bool Tap(const std::string& path)
    {
        engine::GameObject* o = Object(path);
        // A button that is off screen gives false, so the tests wrap Tap in ASSERT_TRUE; carrying
        // on would only report later checks that make no sense.
        if (!o || !o->activeInHierarchy())
            return false;
        s.ui->ClickOn(o);
        s.Frame();
        return true;
    }
    static std::string Node(int tree, int id)
    {
        // Trees and ids count from 1 and the lists from 0, so Node(4, 3) becomes
        // treeList[3]/treeItemList[2]/btn.
        return fmt::format("BossPanel/treeList[{}]/treeItemList[{}]/btn", tree - 1, id - 1);
    }
    // Opens the panel from the main panel; the sounds and tips of the opening are forgotten.
    void Open()
    {
        // A failed ASSERT leaves only this function, not the test that called it, and it needs a
        // function returning void.
        ASSERT_TRUE(Tap("MainPanel/skillsBtn"));
        ASSERT_TRUE(panel().IsShow());
        Forget();
    }
    void Forget()
    {
        audio.backend.started.clear();
        // The tips are switched off, not destroyed, so the panel keeps its objects for later
        // messages.
        for (engine::GameObject* c : s.gm().flyTextPanel->parentTsf->children())
            c->SetActive(false);
    }
    std::string TextAt(const std::string& path) const
    {
        engine::GameObject* o = Object(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // The marker carries the path, so a failed comparison names the label that was not found.
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool Shown(const std::string& path) const
    {
        engine::GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> Sounds() const { return audio.backend.StartedClips(); }
    std::vector<std::string> FloatingTexts() const { return FloatingTextsOf(*s.gm().flyTextPanel); }
    engine::Color NodeColor(int tree, int id) const
    {
        return panel().treeList[tree - 1]->treeItemList[id - 1]->bgImage->color;
    }
    static std::string Loc(const std::string& key) { return Localization::Instance()->GetString(key); }

    PlayfieldScene s;
};

TEST(BossPanelTree, OpeningLabelsEveryNodeAndSelectsTheFirstSkill)
{
    // In the saved key the id comes before the tree: isGetSkill13 is node 1 of tree 3.
    BossScene b({{"skillPointCount", 7}, {"isGetSkill13", 1}});
    b.Open();
    EXPECT_EQ(b.TextAt("BossPanel/titleText"), "SKILLS & BOSS");
    EXPECT_EQ(b.TextAt("BossPanel/skillPointText"), "Skill points: 7");
    EXPECT_EQ(b.TextAt("BossPanel/buyText"), "LEARN");
    EXPECT_EQ(b.TextAt("BossPanel/fightBossText"), "FIGHT");
    EXPECT_EQ(b.TextAt("BossPanel/fightBossTipText"), BossScene::Loc("FIGHTBossTip"));
    // The first skill of the catalogue is selected: its description and price.
    const auto& skills = b.s.dm().skillDataList;
    // The pointers are compared, so the panel must hold the catalogue's own entry and not a copy
    // of it.
    EXPECT_EQ(b.panel().curSelectData, skills.front().get());
    EXPECT_EQ(b.TextAt("BossPanel/skillDesc"), BossScene::Loc("skill1-1"));
    EXPECT_EQ(b.TextAt("BossPanel/costText"), "Cost: 1 skill points");
    ASSERT_EQ(b.panel().treeList.size(), 6u);
    // Goes through the catalogue and looks up the node by tree and id, so a skill bound to the
    // wrong node fails under its own description key.
    for (const auto& sd : skills)
    {
        SCOPED_TRACE(sd->descKey);
        const SkillTreeItem* item = b.panel().treeList[sd->treeId - 1]->treeItemList[sd->id - 1];
        EXPECT_EQ(item->skillData, sd.get());
        EXPECT_EQ(b.TextAt(BossScene::Node(sd->treeId, sd->id) + "/skillText"),
                  std::to_string(sd->treeId) + "-" + std::to_string(sd->id));
        // Selected, owned (node 1 of branch 3 from the saved key), or neither.
        const engine::Color want = sd->uniqueId == 0                ? b.panel().skillSelect
                                   : sd->treeId == 3 && sd->id == 1 ? b.panel().skillGet
                                                                    : b.panel().skillNormal;
        // Selection comes before ownership in the expected colour, just as the panel keeps the
        // selection colour on a node that was bought.
        EXPECT_EQ(b.NodeColor(sd->treeId, sd->id), want);
    }
}

TEST(BossPanelTree, ASelectionMovesTheHighlightAndIsKeptOverAReopening)
{
    BossScene b({{"skillPointCount", 3}});
    b.Open();
    ASSERT_TRUE(b.Tap(BossScene::Node(4, 3)));
    // The whole list is compared, so a second sound from the same tap would fail too.
    EXPECT_EQ(b.Sounds(), std::vector<std::string>{"Sound/Click"});
    EXPECT_EQ(b.NodeColor(4, 3), b.panel().skillSelect);
    // The first skill was selected by the opening; it is not owned, so it must fall back to the
    // normal colour.
    EXPECT_EQ(b.NodeColor(1, 1), b.panel().skillNormal);
    EXPECT_EQ(b.TextAt("BossPanel/skillDesc"), BossScene::Loc("skill4-3"));
    EXPECT_EQ(b.TextAt("BossPanel/costText"), "Cost: 4 skill points");
    ASSERT_TRUE(b.Tap("BossPanel/btnClose"));
    EXPECT_FALSE(b.panel().IsShow());
    b.Open();
    // The selection belongs to the panel and outlives closing it. Opening must not jump back to
    // the first skill as it does the first time.
    EXPECT_EQ(b.panel().curSelectData, b.s.dm().GetSkillData(4, 3));
    EXPECT_EQ(b.NodeColor(4, 3), b.panel().skillSelect);
}

TEST(BossPanelTree, BuyingNeedsThePredecessorAndThePoints)
{
    struct Case
    {
        const char* name;
        int points;
        // The digits decide which branch a case is about: isGetSkill12 is node 1 of tree 2, so it
        // does not open node 2 of tree 3, while isGetSkill13 does.
        std::vector<const char*> owned; // saved keys "isGetSkill{id}{tree}"
        int tree, id;
        const char* tip; // nullptr: bought
    };
    // Together the rows put each condition on its edge. Node 2 of tree 3 costs 2 points: with its
    // predecessor owned, 1 point is refused and 2 are enough, while 10 points do not help without
    // the predecessor. The first node of a branch has no predecessor, so only the points can
    // refuse it.
    const Case cases[] = {
        {"first node of a branch, exactly its price", 1, {}, 3, 1, nullptr},
        {"first node of a branch without points: points, not the predecessor", 0, {}, 5, 1, "skillTip2"},
        {"later node without its predecessor", 10, {}, 3, 2, "skillTip1"},
        {"later node whose predecessor is in another branch", 10, {"isGetSkill12"}, 3, 2, "skillTip1"},
        {"predecessor owned, one point short", 1, {"isGetSkill13"}, 3, 2, "skillTip2"},
        {"predecessor owned, exactly the price", 2, {"isGetSkill13"}, 3, 2, nullptr},
        {"last node after the third", 9, {"isGetSkill16", "isGetSkill26", "isGetSkill36"}, 6, 4, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SavedInts saved{{"skillPointCount", c.points}};
        for (const char* key : c.owned)
            saved.emplace_back(key, 1);
        BossScene b(saved);
        b.Open();
        ASSERT_TRUE(b.Tap(BossScene::Node(c.tree, c.id)));
        // Selecting the node has already played a click. It is cleared here so that the sounds
        // checked below come from the buy button alone.
        b.Forget();
        ASSERT_TRUE(b.Tap("BossPanel/buyBtn"));
        b.s.Run(0.1); // the tip pump
        const SkillData* sd = b.s.dm().GetSkillData(c.tree, c.id);
        const int cost = sd->cost;
        const std::string key = fmt::format("isGetSkill{}{}", c.id, c.tree);
        if (c.tip == nullptr)
        {
            EXPECT_TRUE(sd->isGet);
            // The default of -1 tells a key that was never written from one saved as 0. A refused
            // purchase must leave no key at all.
            EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 1);
            // The points come off the count in memory, and the label must show the same number
            // without the panel being opened again.
            EXPECT_EQ(b.s.dm().skillPointsCount, c.points - cost);
            EXPECT_EQ(b.TextAt("BossPanel/skillPointText"), fmt::format("Skill points: {}", c.points - cost));
            EXPECT_EQ(b.Sounds(), std::vector<std::string>{"Sound/Click"});
            EXPECT_TRUE(b.FloatingTexts().empty());
            // Owned and still selected: the buy button goes, the node keeps the selection colour.
            EXPECT_FALSE(b.Shown("BossPanel/buyBtn"));
            EXPECT_EQ(b.NodeColor(c.tree, c.id), b.panel().skillSelect);
        }
        else
        {
            EXPECT_FALSE(sd->isGet);
            EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), -1);
            EXPECT_EQ(b.s.dm().skillPointsCount, c.points);
            EXPECT_EQ(b.Sounds(), std::vector<std::string>{"Sound/Error1"});
            EXPECT_EQ(b.FloatingTexts(), std::vector<std::string>{BossScene::Loc(c.tip)});
            // After a refusal the button stays, so the player can try again once the condition is
            // met.
            EXPECT_TRUE(b.Shown("BossPanel/buyBtn"));
        }
    }
}

TEST(BossPanelTree, AnOwnedSkillHidesTheBuyButtonAndTheNextNodeShowsIt)
{
    BossScene b({{"skillPointCount", 1}, {"isGetSkill12", 1}});
    b.Open();
    const GameManager& gm = b.s.gm();
    // The colour is read from the button's image on every call, since it changes with each
    // selection.
    auto buyColor = [&] { return b.panel().buyBtn->gameObject()->GetComponent<engine::Image>()->color; };
    // The first node of the catalogue (not owned, 1 point): shown and affordable.
    EXPECT_TRUE(b.Shown("BossPanel/buyBtn"));
    EXPECT_EQ(buyColor(), gm.btnGreenEnable);
    ASSERT_TRUE(b.Tap(BossScene::Node(2, 1)));
    // An owned skill cannot be bought twice, so its button is hidden, not just greyed out.
    EXPECT_FALSE(b.Shown("BossPanel/buyBtn"));
    EXPECT_EQ(b.NodeColor(2, 1), b.panel().skillSelect);
    ASSERT_TRUE(b.Tap(BossScene::Node(2, 2)));
    EXPECT_TRUE(b.Shown("BossPanel/buyBtn"));
    EXPECT_EQ(buyColor(), gm.btnGreenDisable); // 2 points, 1 held
    // Once selected elsewhere, the owned node shows as owned.
    EXPECT_EQ(b.NodeColor(2, 1), b.panel().skillGet);
}

TEST(BossPanelTree, TheBasicPowerNodeDoublesTheBasicBallsOnTheFieldAtOnce)
{
    // Nodes 1 to 3 of the first tree are owned, so node 4 is open to buy. A saved basic ball puts
    // one on the field from the start, which lets the test check a ball that was there before the
    // purchase.
    BossScene b({{"skillPointCount", 8},
                 {"isGetSkill11", 1},
                 {"isGetSkill21", 1},
                 {"isGetSkill31", 1},
                 {"ballCount1", 1},
                 {"powerLevel1", 4}});
    const int before = b.s.data(BallType::BASIC).finalPower;
    // With a power of 0 the doubling below would hold without proving anything.
    ASSERT_GT(before, 0);
    b.Open();
    ASSERT_TRUE(b.Tap(BossScene::Node(1, 4)));
    ASSERT_TRUE(b.Tap("BossPanel/buyBtn"));
    ASSERT_TRUE(b.s.dm().basicBallPowerx2);
    EXPECT_EQ(b.s.data(BallType::BASIC).finalPower, 2 * before);
    // A basic ball on the field now deals the doubled power to the brick it touches.
    ASSERT_EQ(b.s.gpm().ballList.size(), 1u);
    BaseBall& ball = *b.s.gpm().ballList.front();
    Brick* brick = nullptr;
    // Takes the first shown brick of the normal type, so that no other kind of brick affects the
    // damage.
    for (Brick* br : b.s.ShownBricks())
        if (br->brickType == BrickType::Normal && !brick)
            brick = br;
    ASSERT_NE(brick, nullptr);
    // The hit should take 2 x before out of 100 x before. The brick survives with 98 x before, and
    // its hit points can still be compared.
    brick->hp = 100 * before; // far from breaking
    const auto hp = brick->hp;
    engine::Collision2D contact;
    contact.gameObject = ball.gameObject();
    // The contact is made by hand and handed to the brick directly, so the result does not depend
    // on where the ball flies.
    brick->OnCollisionEnter2D(contact);
    EXPECT_EQ(brick->hp, hp - 2 * before);
}

TEST(BossPanelGate, TheGateNamesTheBossOfTheBossLevelAndItsPrice)
{
    // The price is 1K black bricks times the boss level and keeps rising, while the bosses start
    // again: level 16 is the last of the round and level 17 brings the boss of level 1 back at
    // 17K.
    const struct
    {
        int bossLevel;
        const char* line;
        BossType boss;
    } cases[] = {{1, "BB:1K", BossType::BlockHero},
                 {2, "BB:2K", BossType::Octopus},
                 {16, "BB:16K", BossType::MasterMind},
                 {17, "BB:17K", BossType::BlockHero}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bossLevel);
        BossScene b({{"bossLevel", c.bossLevel}});
        b.Open();
        EXPECT_EQ(b.TextAt("BossPanel/fightCostText"), c.line);
        EXPECT_EQ(b.TextAt("BossPanel/bossLevelText"), fmt::format("Level:{}", c.bossLevel));
        // The name is looked up under the boss type's own text followed by "_bn".
        EXPECT_EQ(b.TextAt("BossPanel/bossNameText"), BossScene::Loc(std::string(ToString(c.boss)) + "_bn"));
        EXPECT_EQ(b.panel().bossIcon->sprite, *b.s.gm().GetBossIcon(c.boss));
    }
    BossScene b({{"bossLevel", 3}});
    b.Open();
    // Here the expected text comes from BigNumber itself, so the gate has to write its price in
    // the same form as other amounts.
    EXPECT_EQ(b.TextAt("BossPanel/fightCostText"), "BB:" + BigNumber(3000).ToString());
}

TEST(BossPanelTree, AnOpenPanelRewritesItsTextsInANewLanguage)
{
    BossScene b({{"skillPointCount", 4}});
    b.Open();
    ASSERT_TRUE(b.Tap(BossScene::Node(2, 2)));
    Localization::Instance()->SetLanguage(SystemLanguage::Chinese);
    ZoEvent::EventManager::Instance()->PushEvent(UConst::Event_LanguageChanage, nullptr, std::nullopt);
    b.s.Frame();
    EXPECT_EQ(b.TextAt("BossPanel/titleText"), BossScene::Loc("title_boss"));
    // The count has to be put into the new language's sentence again; swapping the fixed labels
    // alone would not be enough.
    EXPECT_EQ(b.TextAt("BossPanel/skillPointText"), Localization::Instance()->GetFormatString("skillPoint", 4));
    EXPECT_EQ(b.TextAt("BossPanel/skillDesc"), BossScene::Loc("skill2-2"));
    EXPECT_EQ(b.TextAt("BossPanel/fightBossText"), BossScene::Loc("fightBossBrick"));
    // A fixed text is checked as well, because the comparisons above would also pass if both sides
    // still gave the old language.
    EXPECT_EQ(b.TextAt("BossPanel/titleText"), "技能与首领");
    // The selection stays.
    EXPECT_EQ(b.panel().curSelectData, b.s.dm().GetSkillData(2, 2));
}

TEST(BossPanelGate, TheBarFillsTowardsThePriceAndIsFullAndEnabledFromIt)
{
    const struct
    {
        const char* blackBricks;
        int bossLevel;
        // The fill is the amount held divided by the price and stops at 1: 2.99K of 3K gives about
        // 0.997, and 1.5M against 2K is still 1. The enabled colour comes only with the full
        // price, so 999 of 1K stays disabled.
        float fill;
        bool enabled;
    } cases[] = {
        {"0", 1, 0.f, false}, {"250", 1, 0.25f, false},         {"999", 1, 0.999f, false}, {"1K", 1, 1.f, true},
        {"3K", 3, 1.f, true}, {"2.99K", 3, 2.99f / 3.f, false}, {"1.5M", 2, 1.f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.blackBricks << " at boss level " << c.bossLevel);
        BossScene b({{"bossLevel", c.bossLevel}}, {{"money2", c.blackBricks}});
        b.Open();
        const engine::Image* bar = b.panel().fightBossBar;
        EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-5f);
        EXPECT_EQ(bar->color, c.enabled ? b.s.gm().btnGreenEnable : b.s.gm().btnGreenDisable);
    }
}

TEST(BossPanelGate, WhileOpenTheBarFollowsTheBlackBricks)
{
    // No boss level is saved, so the price is the 1K of level 1. The two single bricks added later
    // take the count from 998 to 999, still too few, and then exactly to the price.
    BossScene b({}, {{"money2", "998"}});
    b.Open();
    EXPECT_NEAR(b.panel().fightBossBar->fillAmount(), 0.998f, 1e-5f);
    b.s.dm().AddBlackBrick(1);
    // There is no frame between the change and this check, so the bar has to follow the count
    // within the call.
    EXPECT_NEAR(b.panel().fightBossBar->fillAmount(), 0.999f, 1e-5f);
    EXPECT_EQ(b.panel().fightBossBar->color, b.s.gm().btnGreenDisable);
    b.s.dm().AddBlackBrick(1);
    EXPECT_FLOAT_EQ(b.panel().fightBossBar->fillAmount(), 1.f);
    EXPECT_EQ(b.panel().fightBossBar->color, b.s.gm().btnGreenEnable);
}

TEST(BossPanelGate, WithoutTheBlackBricksTheFightIsRefusedAndNothingIsCharged)
{
    // Just under the 2K that boss level 2 costs.
    BossScene b({{"bossLevel", 2}}, {{"money2", "1.99K"}});
    b.Open();
    ASSERT_TRUE(b.Tap("BossPanel/fightBossBtn"));
    b.s.Run(0.1);
    EXPECT_EQ(b.s.dm().blackBricksCount.ToString(), "1.99K");
    EXPECT_EQ(b.Sounds(), std::vector<std::string>{"Sound/Error1"});
    EXPECT_EQ(b.FloatingTexts(), std::vector<std::string>{BossScene::Loc("noBBTip")});
    EXPECT_TRUE(b.panel().IsShow());
    // A refusal must come before the interstitial is asked for, or the player would sit through
    // one and get no fight.
    EXPECT_FALSE(Find<SimulatedAdService>()->IsShowing());
}

TEST(BossPanelGate, ExactlyThePriceStartsTheFightClosesThePanelAndPlaysAnInterstitialThatPaysNothing)
{
    BossScene b({{"bossLevel", 3}, {"skillPointCount", 2}}, {{"money2", "3K"}});
    b.Open();
    // Taken before the fight so that the end of each interstitial can be compared with it.
    const std::string money = b.s.money();
    ASSERT_TRUE(b.Tap("BossPanel/fightBossBtn"));
    EXPECT_EQ(b.s.dm().blackBricksCount.ToString(), "0.00");
    // The saved value is checked next to the one in memory: a charge that was not saved would give
    // the bricks back after a restart.
    EXPECT_EQ(engine::PlayerPrefs::GetString("money2", ""), "0.00");
    EXPECT_EQ(b.Sounds(), std::vector<std::string>{"Sound/Click"});
    EXPECT_FALSE(b.panel().IsShow());
    // The boss of the boss level has come, the bricks have gone.
    EXPECT_TRUE(b.s.gpm().IsInBossFight());
    EXPECT_TRUE(b.s.gpm().IsBossLevel());
    ASSERT_TRUE(b.s.gpm().bossFightData.has_value());
    // The fight must use the level shown at the gate, which is 3, as only a win raises it.
    EXPECT_EQ(b.s.gpm().bossFightData->bossLevel, 3);
    EXPECT_TRUE(b.s.ShownBricks().empty());
    // The interstitial plays over the fight; closed, or played to its end, it grants nothing.
    for (bool finish : {false, true})
    {
        SCOPED_TRACE(finish ? "played to its end" : "closed");
        SimulatedAdService* ads = Find<SimulatedAdService>();
        ASSERT_TRUE(ads->IsShowing());
        EXPECT_FALSE(ads->ShowingRewarded());
        EXPECT_EQ(ads->ShowingSceneKey(), SDKManagerV2::kSceneDefault);
        ASSERT_TRUE(finish ? ads->FinishNow() : ads->CloseNow());
        b.s.Frame();
        EXPECT_FALSE(ads->IsShowing());
        EXPECT_EQ(b.s.dm().skillPointsCount, 2);
        EXPECT_EQ(b.s.money(), money);
        EXPECT_EQ(b.s.dm().blackBricksCount.ToString(), "0.00");
        EXPECT_TRUE(b.s.gpm().IsInBossFight());
        SDKManagerV2::Instance()->LoadInterAd(SDKManagerV2::kSceneDefault); // the same interstitial again
    }
}

TEST(BossPanelGate, WhileAFightRunsOrItsResultIsOpenTheFightIsRefusedAndNothingIsCharged)
{
    BossScene b({}, {{"money2", "10K"}});
    b.Open();
    ASSERT_TRUE(b.Tap("BossPanel/fightBossBtn"));
    ASSERT_TRUE(b.s.gpm().IsInBossFight());
    Find<SimulatedAdService>()->CloseNow();
    // One price of 1K has been paid from 10K. The 9K left would cover another fight, so a refusal
    // below cannot be due to a lack of black bricks.
    const std::string left = b.s.dm().blackBricksCount.ToString();
    EXPECT_EQ(left, "9K");
    for (const char* phase : {"fighting", "result open"})
    {
        SCOPED_TRACE(phase);
        if (std::string(phase) == "result open")
        {
            // The second pass ends the fight as lost and leaves the result open. The gameplay
            // manager still counts this as being in a fight, so the gate must stay shut.
            b.s.gpm().HideBossBrick(false, false);
            ASSERT_TRUE(b.s.gm().bossRewardPanel->IsShow());
        }
        b.panel().Show();
        // Opening the panel may leave sounds behind, and only the refusal's error sound may be in
        // the list below.
        b.Forget();
        // The result pop-up covers the panel: a script's press still reaches the button.
        ASSERT_TRUE(b.panel().fightBossBtn->Press());
        b.s.Frame();
        EXPECT_EQ(b.s.dm().blackBricksCount.ToString(), left);
        EXPECT_EQ(b.Sounds(), std::vector<std::string>{"Sound/Error1"});
        EXPECT_TRUE(b.panel().IsShow());
        // Closed again so that the next phase opens the panel afresh.
        b.panel().Hide();
    }
}

TEST(BossFightResult, TheEndOfAFightOpensTheResultAndItsOkHandsTheFieldBack)
{
    const struct
    {
        const char* name;
        bool won;
        const char* title;
        const char* content;
        int points;
        int bossLevel;
    } cases[] = {
        {"won", true, "YOU WIN!", "1 skill points", 1, 2},
        {"lost", false, "YOU LOSE!", "YOU DON'T BEAT THE BOSS IN TIME!", 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Exactly the price of boss level 1, so a single fight can be paid for.
        BossScene b({}, {{"money2", "1K"}});
        b.Open();
        ASSERT_TRUE(b.Tap("BossPanel/fightBossBtn"));
        Find<SimulatedAdService>()->CloseNow();
        b.s.Frame();
        if (c.won)
        {
            Brick* boss = b.s.gpm().bossBrick;
            // Repeats until the brick hides, so the test does not rely on one hit being enough.
            // Each hit is close to the largest value an int can hold.
            while (!boss->isHide)
                boss->RecivceDamage(2000000000, false, nullptr);
        }
        else
            b.s.gpm().HideBossBrick(false, false); // the time limit
        b.s.Frame();
        BossResultPanel& result = *b.s.gm().bossRewardPanel;
        ASSERT_TRUE(result.IsShow());
        EXPECT_EQ(b.TextAt("BossResultPanel/titleText"), c.title);
        EXPECT_EQ(b.TextAt("BossResultPanel/contentText"), c.content);
        // The skill point is already paid while the pop-up is open. The same count is checked
        // again after OK, which must not pay a second time.
        EXPECT_EQ(b.s.dm().skillPointsCount, c.points);
        EXPECT_EQ(b.s.dm().curBossLevel, c.bossLevel);
        // The field waits for the result to be seen.
        EXPECT_TRUE(b.s.ShownBricks().empty());
        EXPECT_TRUE(b.s.gpm().IsInBossFight());
        ASSERT_TRUE(b.Tap("BossResultPanel/okBtn"));
        EXPECT_FALSE(result.IsShow());
        EXPECT_FALSE(b.s.gpm().IsInBossFight());
        EXPECT_FALSE(b.s.ShownBricks().empty());
        EXPECT_EQ(b.s.dm().skillPointsCount, c.points);
        // The next opening of the boss panel names the new boss level and points.
        b.Open();
        // Opened afresh after the fight, so the panel must read the level and points again and not
        // show what it held before: level 2 and 1 point after a win, level 1 and none after a
        // loss.
        EXPECT_EQ(b.TextAt("BossPanel/bossLevelText"), fmt::format("Level:{}", c.bossLevel));
        EXPECT_EQ(b.TextAt("BossPanel/skillPointText"), fmt::format("Skill points: {}", c.points));
    }
}

TEST(BossResultPanelContent, AWinPaysOneSkillPointAndALossNothing)
{
    const struct
    {
        bool result;
        const char* title;
        const char* content;
        int points;
    } cases[] = {
        {true, "YOU WIN!", "1 skill points", 4},
        {false, "YOU LOSE!", "YOU DON'T BEAT THE BOSS IN TIME!", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Starts with 3 points, so a win that adds to the count gives 4, while one that overwrote
        // it would give 1.
        BossScene b({{"skillPointCount", 3}}, {{"money2", "5K"}});
        BossResultPanel& result = *b.s.gm().bossRewardPanel;
        int hidden = 0;
        result.Show(BossRewardType::SkillPoint, 1, c.result);
        // One overload takes the reward and the outcome, and this one takes the function to run
        // when the pop-up closes. The counter shows how often that function runs.
        result.Show([&hidden] { ++hidden; });
        b.s.Frame();
        EXPECT_TRUE(result.IsShow());
        EXPECT_EQ(b.TextAt("BossResultPanel/titleText"), c.title);
        EXPECT_EQ(b.TextAt("BossResultPanel/contentText"), c.content);
        EXPECT_EQ(b.TextAt("BossResultPanel/okText"), "OK");
        EXPECT_EQ(b.Shown("BossResultPanel/winIcon"), c.result);
        EXPECT_EQ(b.Shown("BossResultPanel/loseIcon"), !c.result);
        EXPECT_EQ(b.s.dm().skillPointsCount, c.points);
        // The new count must be saved while the pop-up is open, so that quitting before OK does
        // not lose the point.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("skillPointCount", 0), c.points);
        // The reward is a skill point, so the black bricks must stay untouched.
        EXPECT_EQ(b.s.dm().blackBricksCount.ToString(), "5K");
        // OK is the only way out, and it hands the field back once.
        EXPECT_FALSE(b.Shown("BossResultPanel/btnClose"));
        // The background can be tapped, but it must not close the pop-up or run the callback,
        // because that would end the fight before the result was confirmed.
        ASSERT_TRUE(b.Tap("BossResultPanel/bgClose"));
        EXPECT_TRUE(result.IsShow());
        EXPECT_EQ(hidden, 0);
        ASSERT_TRUE(b.Tap("BossResultPanel/okBtn"));
        EXPECT_FALSE(result.IsShow());
        // Exactly one call: a second would hand the field back twice.
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(b.s.dm().skillPointsCount, c.points);
    }
}

} // namespace
