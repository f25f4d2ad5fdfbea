#include "game/Scene/Screens/BossScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameEnums.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/BossPanel.h"
#include "game/UI/BossResultPanel.h"
#include "game/UI/SkillTree.h"
#include "game/UI/SkillTreeItem.h"
#include "toolkit/Util/Singleton.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

// Sections: palette and sizes · skill points and tree · selected node · boss gate · the panels.

namespace
{
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

// Node tiles: not owned, owned, selected (the selection outshines ownership).
constexpr Color kSkillNormal = Color::FromRGBA(62, 70, 116, 255);
constexpr Color kSkillGet = GameArt::kBuyGreen;
constexpr Color kSkillSelect = Color::FromRGBA(232, 128, 36, 255);
// The dark track under the price bar, the lines joining the nodes of a branch.
constexpr Color kInsetColor = Color::FromRGBA(12, 14, 30, 225);
constexpr Color kLinkColor = GameArt::kPanelEdge;

// The box: narrow enough for the narrowest canvas (a tall phone's is about 960 units wide), short enough for the
// lowest (a 4:3 screen's is about 1660 units tall). The content area is 900 x 1410.
constexpr Vector2 kBoxSize{940.f, 1580.f};

constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kTopLeft{0.f, 1.f};
constexpr Vector2 kTopRight{1.f, 1.f};

// The content area, from its top.
constexpr float kPointsHeight = 60.f;
constexpr float kTreeTop = kPointsHeight + 10.f;
constexpr float kTreeHeight = 560.f;
constexpr float kDetailTop = kTreeTop + kTreeHeight + 16.f;
constexpr float kDetailHeight = 260.f;
constexpr float kGateTop = kDetailTop + kDetailHeight + 16.f;
constexpr float kGateHeight = 1410.f - kGateTop;

// In a branch's column: the ball on top, then the four nodes.
constexpr float kBallSize = 72.f;
constexpr float kNodeTop = 112.f;
constexpr float kNodeWidth = 118.f;
constexpr float kNodeHeight = 86.f;
constexpr float kNodeStep = 110.f;

// The ball kind of each branch, in branch order.
constexpr BallType kBranchKinds[] = {BallType::BASIC,   BallType::PLASMA, BallType::SNIPER,
                                     BallType::SCATTER, BallType::CANNON, BallType::POISON};
constexpr int kNodesPerBranch = 4;

void BuildTree(engine::World& world, GameObject* content, BossPanel* panel)
{
    panel->skillPointText = MakeText(world, content, "skillPointText", ListRow(0, 0.f, kPointsHeight, 0.f), "",
                                     {44, kGold, TextAnchor::MiddleCenter, true, 26, false});
    GameObject* card = MakeImage(world, content, "treeCard", ListRow(0, kTreeTop, kTreeHeight, 0.f), kCardColor, true,
                                 GameArt::UiRounded())
                           ->gameObject();
    const float n = static_cast<float>(std::size(kBranchKinds));
    for (int t = 0; t < static_cast<int>(std::size(kBranchKinds)); ++t)
    {
        GameObject* column =
            MakeRect(world, card, fmt::format("treeList[{}]", t), Span(t / n, (t + 1) / n, 1.f, 1.f, 0.f, kTreeHeight));
        auto* tree = column->AddComponent<SkillTree>();
        tree->treeId = t + 1;
        Decor(world, column, "ball", At(kTop, kTop, 0.f, -18.f, kBallSize, kBallSize), Color::white(),
              GameArt::Ball(kBranchKinds[t]));
        // The line through the branch, behind its nodes: a node needs the one above it.
        const float linkTop = kNodeTop + kNodeHeight / 2.f;
        Decor(world, column, "link", At(kTop, kTop, 0.f, -linkTop, 8.f, (kNodesPerBranch - 1) * kNodeStep), kLinkColor,
              {});
        for (int i = 0; i < kNodesPerBranch; ++i)
        {
            GameObject* node = MakeRect(world, column, fmt::format("treeItemList[{}]", i),
                                        At(kTop, kTop, 0.f, -(kNodeTop + i * kNodeStep), kNodeWidth, kNodeHeight));
            auto* item = node->AddComponent<SkillTreeItem>();
            item->btn = MakeButton(world, node, "btn", Fill(), kSkillNormal, "",
                                   {36, Color::white(), TextAnchor::MiddleCenter, true, 22, false});
            item->bgImage = item->btn->gameObject()->GetComponent<engine::Image>();
            item->skillText = ButtonCaption(item->btn, "skillText");
            tree->treeItemList.push_back(item);
        }
        panel->treeList.push_back(tree);
    }
    panel->skillNormal = kSkillNormal;
    panel->skillGet = kSkillGet;
    panel->skillSelect = kSkillSelect;
}

// The selected node: what it does, what it costs, and the buy button (hidden once owned).
void BuildDetail(engine::World& world, GameObject* content, BossPanel* panel)
{
    GameObject* card = MakeImage(world, content, "detailCard", ListRow(0, kDetailTop, kDetailHeight, 0.f), kCardColor,
                                 true, GameArt::UiRounded())
                           ->gameObject();
    panel->skillDesc = MakeText(world, card, "skillDesc", At(kTop, kTop, 0.f, -18.f, 852.f, 118.f), "",
                                {34, Color::white(), TextAnchor::MiddleLeft, false, 22});
    panel->costText = MakeText(world, card, "costText", At({0.f, 0.f}, {0.f, 0.f}, 24.f, 22.f, 500.f, 100.f), "",
                               {34, kGold, TextAnchor::MiddleLeft, true, 22, false});
    panel->buyBtn = MakeButton(world, card, "buyBtn", At({1.f, 0.f}, {1.f, 0.f}, -24.f, 22.f, 300.f, 100.f),
                               GameArt::kBuyGreen, "", {44, Color::white(), TextAnchor::MiddleCenter, true, 24, false});
    panel->buyText = ButtonCaption(panel->buyBtn, "buyText");
}

// The boss gate: who waits at this boss level, what winning pays, the price on a bar that fills towards it,
// and the fight.
void BuildGate(engine::World& world, GameObject* content, BossPanel* panel)
{
    GameObject* card = MakeImage(world, content, "gateCard", ListRow(0, kGateTop, kGateHeight, 0.f), kCardColor, true,
                                 GameArt::UiRounded())
                           ->gameObject();
    constexpr float kPortrait = 220.f;
    GameObject* frame = Decor(world, card, "bossFrame", At(kTopLeft, kTopLeft, 24.f, -24.f, kPortrait, kPortrait),
                              kInsetColor, GameArt::UiRounded())
                            ->gameObject();
    panel->bossIcon = Decor(world, frame, "bossIcon", Fill(14.f), Color::white(), {});
    panel->bossIcon->preserveAspect = true;
    panel->bossLevelText =
        MakeText(world, card, "bossLevelText", At(kTopLeft, kTopLeft, 24.f, -(24.f + kPortrait + 8.f), kPortrait, 54.f),
                 "", {38, kGold, TextAnchor::MiddleCenter, true, 22, false});
    panel->bossNameText =
        MakeText(world, card, "bossNameText", At(kTopLeft, kTopLeft, 24.f, -(24.f + kPortrait + 62.f), kPortrait, 46.f),
                 "", {30, kSoftText, TextAnchor::MiddleCenter, false, 18, false});

    // The right column, beside the portrait.
    constexpr float kRightX = 24.f + kPortrait + 24.f;
    constexpr float kRightWidth = 900.f - kRightX - 24.f;
    panel->fightBossTipText =
        MakeText(world, card, "fightBossTipText", At(kTopRight, kTopRight, -24.f, -24.f, kRightWidth, 150.f), "",
                 {32, Color::white(), TextAnchor::MiddleLeft, false, 20});
    engine::Image* track =
        MakeImage(world, card, "costTrack", At(kTopRight, kTopRight, -24.f, -190.f, kRightWidth, 96.f), kInsetColor,
                  false, GameArt::UiRoundedSmall());
    // A plain bar: a filled image draws its sprite unsliced, which would stretch rounded corners.
    engine::Image* bar = MakeImage(world, track->gameObject(), "fightBossBar", Fill(6.f), GameArt::kBuyGrey, false);
    bar->type = engine::ImageType::Filled;
    bar->SetFillAmount(0.f);
    panel->fightBossBar = bar;
    Decor(world, track->gameObject(), "blackBrickIcon", At({0.f, 0.5f}, {0.f, 0.5f}, 16.f, 0.f, 60.f, 60.f),
          Color::white(), GameArt::Emoji(U'\U0001F9F1'));
    RectDef costLine = Fill();
    costLine.sizeDelta = {-2.f * 84.f, -12.f}; // clear of the brick at the left, centred on the track
    panel->fightCostText = MakeText(world, track->gameObject(), "fightCostText", costLine, "",
                                    {42, Color::white(), TextAnchor::MiddleCenter, true, 24, false});
    panel->fightBossBtn =
        MakeButton(world, card, "fightBossBtn", At(kTopRight, kTopRight, -24.f, -310.f, kRightWidth, 120.f),
                   kCloseButtonColor, "", {52, Color::white(), TextAnchor::MiddleCenter, true, 26, false});
    panel->fightBossText = ButtonCaption(panel->fightBossBtn, "fightBossText");
    // The swords at the left; the caption keeps clear of them on both sides, so it stays centred.
    RectDef caption = Fill();
    caption.sizeDelta = {-2.f * 110.f, -10.f};
    panel->fightBossText->gameObject()->GetComponent<engine::RectTransform>()->Set(caption);
    Decor(world, panel->fightBossBtn->gameObject(), "swords", At({0.f, 0.5f}, {0.f, 0.5f}, 24.f, 0.f, 72.f, 72.f),
          Color::white(), GameArt::Emoji(U'\u2694'));
}
} // namespace

BossPanel* BuildBossPanel(engine::World& world, GameObject* canvasRoot)
{
    PopupDef def;
    def.size = kBoxSize;
    Popup popup = MakePopup(world, canvasRoot, "BossPanel", def);
    auto* panel = AddPopupPanel<BossPanel>(popup);

    BuildTree(world, popup.content, panel);
    BuildDetail(world, popup.content, panel);
    BuildGate(world, popup.content, panel);
    popup.rootRect->gameObject()->SetActive(false);

    if (GameManager* gm = Find<GameManager>())
        gm->bossPanel = panel;
    UiKit::RegisterScreen("BossPanel", panel);
    return panel;
}

BossResultPanel* BuildBossResultPanel(engine::World& world, GameObject* canvasRoot)
{
    PopupDef def;
    def.size = {800.f, 640.f};
    Popup popup = MakePopup(world, canvasRoot, "BossResultPanel", def);
    auto* panel = popup.object->AddComponent<BossResultPanel>();
    panel->rootRect = popup.rootRect;
    panel->showFromScale = 0.9f;
    panel->titleText = popup.titleText;
    // OK is the only way out: it runs the fight's hide callback. The backdrop only dims (not wired).
    popup.btnClose->gameObject()->SetActive(false);

    GameObject* content = popup.content;
    panel->winIcon = Decor(world, content, "winIcon", At(kTop, kTop, 0.f, -10.f, 150.f, 150.f), Color::white(),
                           GameArt::Emoji(U'\U0001F3C6'));
    panel->loseIcon = Decor(world, content, "loseIcon", At(kTop, kTop, 0.f, -10.f, 150.f, 150.f), Color::white(),
                            GameArt::Emoji(U'\u231B'));
    panel->contentText = MakeText(world, content, "contentText", At(kTop, kTop, 0.f, -176.f, 720.f, 120.f), "",
                                  {44, Color::white(), TextAnchor::MiddleCenter, true, 26});
    panel->okBtn = MakeButton(world, content, "okBtn", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 10.f, 420.f, 110.f),
                              GameArt::kBuyGreen, "", {46, Color::white(), TextAnchor::MiddleCenter, true, 24, false});
    panel->okText = ButtonCaption(panel->okBtn, "okText");
    popup.rootRect->gameObject()->SetActive(false);

    if (GameManager* gm = Find<GameManager>())
        gm->bossRewardPanel = panel;
    UiKit::RegisterScreen("BossResultPanel", panel);
    return panel;
}

void BuildBossScreens(engine::World& world, GameObject* canvasRoot)
{
    BuildBossPanel(world, canvasRoot);
    BuildBossResultPanel(world, canvasRoot);
}
