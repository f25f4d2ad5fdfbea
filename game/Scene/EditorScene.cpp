/*
 * Builds the level editor's objects in one pass: camera, corner markers, an inactive brick
 * template, the grid and a help line. The small helpers return pointers into objects the world has
 * made, and BuildEditorScene stores these in the editor before it calls BuildGrid. After the
 * build, control comes back through the UI's worldPointerHandler, which turns a press into the
 * editor's OnTap.
 */
#include "game/Scene/EditorScene.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UISystem.h"
#include "game/Misc/BBTest.h"
#include "game/Misc/LevelEditor/LevelEditor.h"
#include "game/Misc/LevelEditor/LevelEditorBrick.h"
#include "game/Scene/GameArt.h"

#include <algorithm>

namespace game
{
namespace
{
// The grid spans the playfield's 15 x 20 units, centred on the origin.
constexpr float kHalfWidth = 7.5f;
constexpr float kHalfHeight = 10.f;

engine::Transform* Marker(engine::World& world, const char* name, engine::GameObject* parent, float x, float y)
{
    engine::GameObject* go = world.CreateGameObject(name, parent);
    go->transform().SetPosition({x, y, 0.f});
    return &go->transform();
}

engine::GameObject* MakeEditorBrickTemplate(engine::World& world, engine::GameObject* parent)
{
    engine::GameObject* go = world.CreateGameObject("brickTemplate", parent);
    // Switched off before it gets components, and nothing here switches it on again: this brick is
    // a pattern, not a cell of the grid.
    go->SetActive(false);
    auto* brick = go->AddComponent<LevelEditorBrick>();
    brick->boxCollider = go->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.f, 1.f});
    brick->spriteRenderer = go->AddComponent<engine::SpriteRenderer>();
    brick->spriteRenderer->sprite = GameArt::BrickNormal();
    auto* label = world.CreateGameObject("textMesh", go)->AddComponent<engine::WorldText>();
    label->fontSize = 0.36f;
    label->color = engine::Color(0.08f, 0.09f, 0.16f);
    label->bold = true;
    label->maxWidthPerSize = 2.2f;
    label->sortingOrder = 1;
    brick->textMesh = label;
    return go;
}
} // namespace

LevelEditor* BuildEditorScene(engine::World& world, engine::UISystem* ui, std::ostream* out, bool developerTools)
{
    // BeginLoad and EndLoad bracket the whole build; there is no early return between them, and a
    // new one would have to call EndLoad first.
    world.BeginLoad();
    engine::GameObject* camObject = world.CreateGameObject("Main Camera");
    camObject->transform().SetPosition({0.f, 0.f, -10.f});
    auto* cam = camObject->AddComponent<engine::Camera>();
    const float aspect = world.screenHeight > 0
                             ? static_cast<float>(world.screenWidth) / static_cast<float>(world.screenHeight)
                             : 9.f / 16.f;
    // The whole grid with a margin, whatever the window's shape.
    cam->orthographicSize = std::max(kHalfHeight + 1.2f, (kHalfWidth + 0.6f) / std::max(aspect, 0.1f));
    cam->backgroundColor = GameArt::kNight;
    world.mainCamera = cam;

    engine::GameObject* root = world.CreateGameObject("LevelEditor");
    auto* editor = root->AddComponent<LevelEditor>();
    editor->out = out;
    editor->topLeftTsf = Marker(world, "topLeftTsf", root, -kHalfWidth, kHalfHeight);
    editor->topRightTsf = Marker(world, "topRightTsf", root, kHalfWidth, kHalfHeight);
    editor->bottomLeftTsf = Marker(world, "bottomLeftTsf", root, -kHalfWidth, -kHalfHeight);
    editor->bottomRightTsf = Marker(world, "bottomRightTsf", root, kHalfWidth, -kHalfHeight);
    editor->brickRoot = &world.CreateGameObject("brickRoot", root)->transform();
    editor->brickTemplate = MakeEditorBrickTemplate(world, root);
    // Stays below the assignments above, so that the markers, brickRoot and brickTemplate are set
    // when the grid is built.
    editor->BuildGrid();

    engine::GameObject* help = world.CreateGameObject("helpText", root);
    help->transform().SetPosition({0.f, kHalfHeight + 0.6f, 0.f});
    auto* helpText = help->AddComponent<engine::WorldText>();
    helpText->SetText("tap: select   A: print cells   L: layout T4");
    helpText->fontSize = 0.5f;
    helpText->color = GameArt::kSoftText;
    helpText->maxWidthPerSize = 28.f;

    if (developerTools)
        world.CreateGameObject("BBTest")->AddComponent<BBTest>()->out = out;

    // Replaces any handler set before. The lambda can outlive the editor, so it looks the root's
    // id up before it uses the pointer; the world itself is held by reference and must outlive the
    // handler.
    if (ui != nullptr)
        ui->worldPointerHandler = [editor, &world, id = root->id()](const engine::PointerEvent& e,
                                                                    engine::Vector2 worldPoint) {
            if (e.phase == engine::PointerPhase::Down && world.FindById(id) != nullptr)
                editor->OnTap(worldPoint);
        };
    world.EndLoad();
    return editor;
}

void AttachDeveloperTools(engine::World& world, std::ostream* out)
{
    // Makes the same object as the developerTools flag does, so using both on one world gives two
    // of them.
    world.CreateGameObject("BBTest")->AddComponent<BBTest>()->out = out;
}

} // namespace game
