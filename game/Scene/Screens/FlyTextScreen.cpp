#include "game/Scene/Screens/FlyTextScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Core/GameManager.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/UiKit.h"
#include "toolkit/Util/Singleton.h"

using namespace UiKit;
using engine::GameObject;
using engine::RectDef;
using engine::TextAnchor;

FlyTextPanel* BuildFlyTextPanel(engine::World& world, GameObject* canvasRoot)
{
    GameObject* layer = MakeRect(world, canvasRoot, "flyTextPanel", Fill());
    auto* panel = layer->AddComponent<FlyTextPanel>();
    // Texts start a little above the field's centre and rise from there.
    RectDef def = At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 120.f, 960.f, 130.f);
    engine::Text* t = MakeText(world, layer, "flyText", def, "", {46, kGold, TextAnchor::MiddleCenter, true, 30});
    // A dark outline: the tip reads over bright bricks as well as over the dark floor.
    t->outlineWidth = 4.f;
    t->outlineColor = GameArt::kNight.WithAlpha(0.92f);
    t->gameObject()->SetActive(false);
    panel->flyText = t;
    panel->parentTsf = layer;
    if (GameManager* gm = Find<GameManager>())
        gm->flyTextPanel = panel;
    return panel;
}