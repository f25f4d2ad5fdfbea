#include "game/Scene/Screens/PrestigeScreen.h"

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
#include "game/UI/PrestigePanel.h"
#include "game/UI/PrestigePanelItem.h"
#include "toolkit/Util/Singleton.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

// Sections: palette and sizes · claim card · upgrade rows · claim dialog · the panel.

namespace
{
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;
using engine::Vector2;

// The prestige colour of the main panel's button, for what starts a claim.
constexpr Color kPrestigeColor = Color::FromRGBA(112, 70, 200, 255);
// The dark track under a price bar and the pill under the spendable gold.
constexpr Color kInsetColor = Color::FromRGBA(12, 14, 30, 225);

// The box: narrow enough for the narrowest canvas (a tall phone's is about 960 units wide), short enough for the
// lowest (a 4:3 screen's is about 1660 units tall).
constexpr Vector2 kBoxSize{940.f, 1580.f};

constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kCentre{0.5f, 0.5f};

// The content area, from its top: the claim card, the spendable gold, the upgrade rows.
constexpr float kCardHeight = 490.f;
constexpr float kWalletTop = kCardHeight + 16.f;
constexpr float kWalletHeight = 70.f;
constexpr float kRowsTop = kWalletTop + kWalletHeight + 20.f;
constexpr float kRowHeight = 150.f;
constexpr float kRowGap = 14.f;

// The claim dialog's box: the question, the plain claim, the bonus and its video button, cancel; without gold
// the question and cancel alone.
constexpr float kDialogHeight = 900.f;
constexpr float kDialogNoGoldHeight = 460.f;

void BuildClaimCard(engine::World& world, GameObject* content, PrestigePanel* panel)
{
    GameObject* card = MakeImage(world, content, "claimCard", ListRow(0, 0.f, kCardHeight, 0.f), kCardColor, true,
                                 GameArt::UiRounded())
                           ->gameObject();
    panel->claimGetGoldText = MakeText(world, card, "claimGetGoldText", At(kTop, kTop, 0.f, -22.f, 820.f, 76.f), "",
                                       {54, kGold, TextAnchor::MiddleCenter, true, 30, false});
    panel->nextGoldLevelText = MakeText(world, card, "nextGoldLevelText", At(kTop, kTop, 0.f, -100.f, 820.f, 46.f), "",
                                        {34, kSoftText, TextAnchor::MiddleCenter, false, 22, false});
    panel->tipText = MakeText(world, card, "tipText", At(kTop, kTop, 0.f, -160.f, 840.f, 170.f), "",
                              {30, Color::white(), TextAnchor::MiddleCenter, false, 20});

    panel->claimBtn = MakeButton(world, card, "claimBtn", At({0.f, 0.f}, {0.f, 0.f}, 24.f, 24.f, 420.f, 110.f),
                                 kPrestigeColor, "", {44, Color::white(), TextAnchor::MiddleCenter, true, 24, false});
    panel->claimBtnText = ButtonCaption(panel->claimBtn, "claimBtnText");
    panel->claimIntroBtn =
        MakeButton(world, card, "claimIntroBtn", At({1.f, 0.f}, {1.f, 0.f}, -24.f, 24.f, 400.f, 110.f),
                   kNeutralButtonColor, "", {32, Color::white(), TextAnchor::MiddleCenter, true, 18, false});
    panel->claimIntroText = ButtonCaption(panel->claimIntroBtn, "claimIntroText");

    GameObject* wallet = Decor(world, content, "walletPill", At(kTop, kTop, 0.f, -kWalletTop, 560.f, kWalletHeight),
                               kInsetColor, GameArt::UiPill())
                             ->gameObject();
    Decor(world, wallet, "coin", At({0.f, 0.5f}, {0.f, 0.5f}, 16.f, 0.f, 52.f, 52.f), Color::white(),
          GameArt::Emoji(U'\U0001FA99'));
    RectDef walletText = Fill();
    walletText.sizeDelta = {-2.f * 76.f, 0.f}; // clear of the coin at the left, centred on the pill
    panel->canUseGoldText = MakeText(world, wallet, "canUseGoldText", walletText, "",
                                     {44, kGold, TextAnchor::MiddleCenter, true, 24, false});
}

// One row per prestige upgrade, in catalogue order: an icon for what it raises, the description, and the price
// on a bar that fills as the spendable gold approaches it.
void BuildItems(engine::World& world, GameObject* content, PrestigePanel* panel)
{
    struct Row
    {
        PrestigeType type;
        char32_t icon;
    };
    const Row rows[] = {
        {PrestigeType::LevelCompleteReward, U'\U0001F3C1'}, // chequered flag
        {PrestigeType::BallSpeed, U'\U0001F4A8'},           // dash
        {PrestigeType::BallPower, U'\U0001F4A5'},           // collision
        {PrestigeType::UnlockVausLaser, U'\U0001F3AF'},     // target
        {PrestigeType::MaxNumberOfBalls, U'\U0001F3B1'},    // pool ball
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    {
        GameObject* row =
            MakeRect(world, content, fmt::format("itemList[{}]", i), ListRow(i, kRowsTop, kRowHeight, kRowGap));
        auto* item = row->AddComponent<PrestigePanelItem>();
        Decor(world, row, "bg", Fill(), kCardColor, GameArt::UiRounded());
        Decor(world, row, "icon", At({0.f, 0.5f}, {0.f, 0.5f}, 22.f, 0.f, 92.f, 92.f), Color::white(),
              GameArt::Emoji(rows[i].icon));
        item->descText = MakeText(world, row, "descText", At({0.f, 0.5f}, {0.f, 0.5f}, 134.f, 0.f, 430.f, 130.f), "",
                                  {32, Color::white(), TextAnchor::MiddleLeft, false, 20});

        engine::Image* track = MakeImage(world, row, "buyBtn", At({1.f, 0.5f}, {1.f, 0.5f}, -20.f, 0.f, 300.f, 104.f),
                                         kInsetColor, true, GameArt::UiRoundedSmall());
        item->buyBtn = track->gameObject()->AddComponent<engine::Button>();
        // A plain bar: a filled image draws its sprite unsliced, which would stretch rounded corners. Inset by
        // half the track's corner radius, its corners stay inside the track's rounding.
        engine::Image* bar = MakeImage(world, track->gameObject(), "priceBar", Fill(6.f), GameArt::kBuyGrey, false);
        bar->type = engine::ImageType::Filled;
        bar->SetFillAmount(0.f);
        item->priceBar = bar;
        item->priceText = MakeText(world, track->gameObject(), "priceText", Fill(10.f), "",
                                   {34, Color::white(), TextAnchor::MiddleCenter, true, 20, false});
        panel->itemList.push_back(item);
    }
}

// The dialog covers the whole screen (its dim takes every tap that misses its box) and sits over the panel.
void BuildDialog(engine::World& world, GameObject* root, PrestigePanel* panel)
{
    GameObject* dialog = MakeImage(world, root, "dialogRoot", Fill(), kDim)->gameObject();
    panel->dialogRoot = dialog;
    GameObject* box = MakeImage(world, dialog, "dialogBox", At(kCentre, kCentre, 0.f, 0.f, 860.f, kDialogHeight),
                                kPopupColor, true, GameArt::UiRounded())
                          ->gameObject();
    // Without gold to claim only the explanation (at the top) and cancel (at the bottom) show: the box closes up.
    panel->dialogBox = box->GetComponent<engine::RectTransform>();
    panel->dialogHeight = kDialogHeight;
    panel->dialogNoGoldHeight = kDialogNoGoldHeight;
    Decor(world, box, "frame", Fill(), kGold.WithAlpha(0.85f), GameArt::UiFrame());

    panel->dialogText = MakeText(world, box, "dialogText", At(kTop, kTop, 0.f, -40.f, 780.f, 250.f), "",
                                 {38, Color::white(), TextAnchor::MiddleCenter, false, 24});
    const TextStyle big{44, Color::white(), TextAnchor::MiddleCenter, true, 24, false};
    panel->okBtn =
        MakeButton(world, box, "okBtn", At(kTop, kTop, 0.f, -310.f, 620.f, 110.f), GameArt::kBuyGreen, "", big);
    panel->okText = ButtonCaption(panel->okBtn, "okText");

    panel->dialogAdTip = MakeText(world, box, "dialogAdTip", At(kTop, kTop, 0.f, -450.f, 780.f, 130.f), "",
                                  {32, kGold, TextAnchor::MiddleCenter, false, 20});
    panel->dialogAdBtn =
        MakeButton(world, box, "dialogAdBtn", At(kTop, kTop, 0.f, -590.f, 620.f, 110.f), kPrestigeColor, "", big);
    panel->dialogAdText = ButtonCaption(panel->dialogAdBtn, "dialogAdText");
    // The video mark at the left; the caption keeps clear of it.
    RectDef caption = Fill();
    caption.sizeDelta = {-2.f * 96.f, -10.f};
    panel->dialogAdText->gameObject()->GetComponent<engine::RectTransform>()->Set(caption);
    Decor(world, panel->dialogAdBtn->gameObject(), "videoIcon", At({0.f, 0.5f}, {0.f, 0.5f}, 22.f, 0.f, 64.f, 64.f),
          Color::white(), GameArt::Emoji(U'\U0001F3AC'));

    panel->cancelBtn =
        MakeButton(world, box, "cancelBtn", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 40.f, 420.f, 100.f), kNeutralButtonColor,
                   "", {40, Color::white(), TextAnchor::MiddleCenter, true, 24, false});
    panel->cancelText = ButtonCaption(panel->cancelBtn, "cancelText");
    dialog->SetActive(false);
}
} // namespace

PrestigePanel* BuildPrestigePanel(engine::World& world, GameObject* canvasRoot)
{
    PopupDef def;
    def.size = kBoxSize;
    Popup popup = MakePopup(world, canvasRoot, "PrestigePanel", def);
    auto* panel = AddPopupPanel<PrestigePanel>(popup);

    BuildClaimCard(world, popup.content, panel);
    BuildItems(world, popup.content, panel);
    BuildDialog(world, popup.rootRect->gameObject(), panel);
    popup.rootRect->gameObject()->SetActive(false);

    if (GameManager* gm = Find<GameManager>())
        gm->prestigePanel = panel;
    UiKit::RegisterScreen("PrestigePanel", panel);
    return panel;
}
