/*
 * Fills the kit's pop-up frame with the offline earnings content and stores its texts and buttons
 * in the panel, with the captions left empty. The content is laid out from both ends: the time
 * line, the money bag and the breakdown hang from the top, while the two paying buttons stand on
 * the bottom. The finished pop-up is hidden, then given to the GameManager, if there is one, and
 * registered by name.
 */
#include "game/Scene/Screens/OfflineScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "game/UI/OfflinePanel.h"
#include "toolkit/Util/Singleton.h"

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace
{
constexpr char32_t kIconMoney = U'\U0001F4B0';
constexpr char32_t kIconVideo = U'\U0001F3AC'; // clapper board
constexpr Color kVideoButtonColor = Color::FromRGBA(214, 150, 24);

} // namespace

OfflinePanel* BuildOfflinePanel(engine::World& world, GameObject* canvasRoot)
{
    PopupDef def;
    def.size = {900.f, 1000.f};
    Popup popup = MakePopup(world, canvasRoot, "OfflinePanel", def);
    auto* panel = popup.object->AddComponent<OfflinePanel>();
    panel->rootRect = popup.rootRect;
    panel->showFromScale = 0.9f;
    panel->titleText = popup.titleText;
    // Closing without collecting would drop the earnings: the collect button is the way out.
    popup.btnClose->gameObject()->SetActive(false);

    GameObject* content = popup.content;
    const engine::Vector2 top{0.5f, 1.f};
    panel->timeText = MakeText(world, content, "timeText", ListRow(0, 0.f, 60.f, 0.f), "",
                               {36, kSoftText, TextAnchor::MiddleCenter, false, 22, false});
    // Glow and bag share a centre 170 below the top, and the glow is made first so that it lies
    // behind. The bag covers 95 to 245, clear of the time line, which ends at 60, and of the
    // breakdown, which starts at 270.
    Decor(world, content, "glow", At(top, {0.5f, 0.5f}, 0.f, -170.f, 260.f, 260.f), kGold.WithAlpha(0.25f),
          GameArt::UiGlow());
    Decor(world, content, "icon", At(top, {0.5f, 0.5f}, 0.f, -170.f, 150.f, 150.f), Color::white(),
          GameArt::Emoji(kIconMoney));
    panel->tipText = MakeText(world, content, "tipText", ListRow(0, 270.f, 230.f, 0.f, 10.f), "",
                              {38, Color::white(), TextAnchor::MiddleCenter, false, 22});

    const TextStyle adStyle{40, Color::white(), TextAnchor::MiddleCenter, true, 22};
    // Measured from the content's bottom, this button covers 150 to 300 and the collect button 16
    // to 126, which leaves 24 between them.
    panel->btnAd =
        MakeButton(world, content, "btnAd", Span(0.04f, 0.96f, 0.f, 0.f, 150.f, 150.f), kVideoButtonColor, "", adStyle);
    GameObject* ad = panel->btnAd->gameObject();
    Decor(world, ad, "icon", At({0.f, 0.5f}, {0.f, 0.5f}, 24.f, 0.f, 90.f, 90.f), Color::white(),
          GameArt::Emoji(kIconVideo));
    panel->adText = ButtonCaption(panel->btnAd, "adText");
    // Clear of the video icon, centred in what is left.
    engine::RectDef adLabel = Fill();
    // The size cuts 80 from each side and the position then moves the rest 60 to the right: 140
    // stay free at the left and 20 at the right. The icon ends at 24 + 90 = 114, so the text
    // starts 26 after it.
    adLabel.sizeDelta = {-160.f, -16.f};
    adLabel.anchoredPosition = {60.f, 0.f};
    panel->adText->gameObject()->GetComponent<engine::RectTransform>()->Set(adLabel);

    const TextStyle getStyle{44, Color::white(), TextAnchor::MiddleCenter, true, 24, false};
    panel->btnGet = MakeButton(world, content, "btnGet", Span(0.22f, 0.78f, 0.f, 0.f, 16.f, 110.f), GameArt::kBuyGreen,
                               "", getStyle);
    panel->getText = ButtonCaption(panel->btnGet, "getText");

    popup.rootRect->gameObject()->SetActive(false);
    if (GameManager* gm = Find<GameManager>())
        gm->offlinePanel = panel;
    UiKit::RegisterScreen("OfflinePanel", panel);
    return panel;
}
