#include "game/Scene/GameScene.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlay/PlasmaBall.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/GameSignals.h"
#include "game/Misc/FieldEffects.h"
#include "game/Misc/FreezesTarget.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/LaserScene.h"
#include "game/Scene/PlayfieldDecor.h"
#include "game/Scene/PowerUpField.h"
#include "game/Scene/SceneServices.h"
#include "game/Scene/Screens/AchievementScreen.h"
#include "game/Scene/Screens/AdRewardScreen.h"
#include "game/Scene/Screens/BossBrickScreen.h"
#include "game/Scene/Screens/BossScreen.h"
#include "game/Scene/Screens/DialogScreen.h"
#include "game/Scene/Screens/FlyTextScreen.h"
#include "game/Scene/Screens/GuideScreen.h"
#include "game/Scene/Screens/MainPanelScreen.h"
#include "game/Scene/Screens/OfflineScreen.h"
#include "game/Scene/Screens/PowerUpScreen.h"
#include "game/Scene/Screens/PrestigeScreen.h"
#include "game/Scene/Screens/SettingScreen.h"
#include "game/Scene/Screens/UpgradesScreen.h"
#include "game/Scene/Screens/VideoAdScreen.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/GameCamera.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UICanvasScaler.h"

#include <string>

namespace
{

// Ball and splash sizes, world units (the field is about 10 units wide).
constexpr float kBallRadius = 0.15f;
constexpr float kCannonAreaRadius = 0.2f;
constexpr float kFreezesTargetBodyRadius = 0.6f;

// Draw order of the playfield, back to front.
constexpr int kOrderFloor = -1;
constexpr int kOrderWall = 0;
constexpr int kOrderBrick = 1;
constexpr int kOrderBrickLabel = 2;
constexpr int kOrderTrail = 3;
constexpr int kOrderBall = 4;
constexpr int kOrderSplash = 5;

constexpr engine::Color kWallColor = engine::Color::FromRGBA(30, 35, 62);

engine::GameObject* Child(engine::World& world, const char* name, engine::GameObject* parent)
{
    return world.CreateGameObject(name, parent);
}

Brick* MakeBrickTemplate(engine::World& world, engine::GameObject* parent, int brickLayer)
{
    engine::GameObject* go = Child(world, "brickTemplate", parent);
    go->SetActive(false);
    go->layer = brickLayer;
    auto* box = go->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.f, 1.f});
    auto* face = go->AddComponent<engine::SpriteRenderer>();
    face->sortingOrder = kOrderBrick;
    auto* brick = go->AddComponent<Brick>();
    brick->boxCollider = box;
    brick->spriteRenderer = face;
    auto* label = Child(world, "textMesh", go)->AddComponent<engine::WorldText>();
    label->sortingOrder = kOrderBrickLabel;
    label->bold = true;
    // Long numbers (late levels, the gold brick) shrink to stay inside their brick.
    label->maxWidthPerSize = 2.1f;
    // A ten-digit number is drawn in two lines of five where that is larger, the two within the brick's height.
    label->maxLines = 2;
    label->maxHeightPerSize = 2.f;
    brick->textMesh = label;
    engine::GameObject* goldLine = Child(world, "textGold", go);
    auto* gold = goldLine->AddComponent<engine::WorldText>();
    gold->sortingOrder = kOrderBrickLabel;
    gold->color = engine::Color(0.35f, 0.22f, 0.f);
    gold->bold = true;
    gold->maxWidthPerSize = 4.6f;
    goldLine->SetActive(false); // only the gold brick shows it
    brick->textGold = gold;
    return brick;
}

Brick* MakeSingleBrick(engine::World& world, engine::GameObject* templateObject, engine::GameObject* parent,
                       const char* name, BrickType type)
{
    engine::GameObject* go = world.Instantiate(templateObject, parent);
    go->name = name;
    go->SetActive(false);
    auto* brick = go->GetComponent<Brick>();
    if (brick == nullptr)
        return nullptr; // the template is made just above with a Brick: never taken
    brick->brickType = type;
    brick->isHide = true;
    if (type == BrickType::Gold)
    {
        brick->spriteRenderer->sprite = GameArt::BrickGold();
        brick->textGold->gameObject()->SetActive(true);
    }
    else
    {
        brick->spriteRenderer->sprite = GameArt::BrickBoss();
        // The boss's picture in the middle of the brick (sized with it); the fight sets the picture.
        engine::GameObject* face = Child(world, "portrait", go);
        brick->portrait = face->AddComponent<engine::SpriteRenderer>();
        brick->portrait->sortingOrder = kOrderBrickLabel;
        face->SetActive(false);
    }
    return brick;
}

// The frost trap of bosses that freeze balls in a target: it drifts, bouncing off the walls only.
FreezesTarget* MakeFreezesTarget(engine::World& world, engine::GameObject* parent)
{
    engine::GameObject* go = Child(world, "freezesTarget", parent);
    go->layer = engine::Physics2D::NameToLayer(GamePlayManager::kFreezesTargetLayerName);
    auto* target = go->AddComponent<FreezesTarget>();
    target->rd2d = go->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    go->AddComponent<engine::CircleCollider2D>(kFreezesTargetBodyRadius);
    target->spriteR = go->AddComponent<engine::SpriteRenderer>();
    target->spriteR->sprite = GameArt::Emoji(U'\u2744'); // a snowflake: white, red while it freezes
    target->spriteR->size = {2.f * target->radius, 2.f * target->radius};
    target->spriteR->sortingOrder = kOrderSplash;
    go->SetActive(false);
    return target;
}

void MakeBallTemplate(engine::World& world, engine::GameObject* parent, TessarPool* pool, int ballLayer,
                      int cannonAreaLayer)
{
    engine::GameObject* go = Child(world, "baseBallTemplate", parent);
    go->SetActive(false);
    go->layer = ballLayer;
    auto* rb = go->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    go->AddComponent<engine::CircleCollider2D>(kBallRadius);
    auto* ball = go->AddComponent<BaseBall>();
    ball->rb = rb;
    engine::GameObject* area = Child(world, "cannonTrigger", go);
    area->tag = UConst::BALLTAG_CANNON;
    area->layer = cannonAreaLayer;
    area->AddComponent<engine::CircleCollider2D>(kCannonAreaRadius)->SetIsTrigger(true);
    area->SetActive(false);
    ball->cannonTrigger = area;
    auto* face = go->AddComponent<engine::SpriteRenderer>();
    face->size = {2.f * kBallRadius, 2.f * kBallRadius};
    face->sortingOrder = kOrderBall;
    ball->spriteRender = face;
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->startWidth = 1.5f * kBallRadius;
    trail->startColor = engine::Color(0.80f, 0.86f, 1.f, 0.42f);
    trail->endColor = engine::Color(0.55f, 0.62f, 1.f, 0.f);
    trail->sortingOrder = kOrderTrail;
    ball->trail = trail;
    pool->baseBallTemplate = go;
}

void MakeSplashTemplate(engine::World& world, engine::GameObject* parent, TessarPool* pool, int splashLayer)
{
    engine::GameObject* go = Child(world, "plasmaBallTemplate", parent);
    go->SetActive(false);
    go->tag = UConst::TAG_FLASMASPLASH;
    go->layer = splashLayer;
    // A growing trigger needs a dynamic body to report contacts with the bricks' static ones.
    go->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    auto* circle = go->AddComponent<engine::CircleCollider2D>(0.5f);
    circle->SetIsTrigger(true);
    auto* face = go->AddComponent<engine::SpriteRenderer>();
    face->sprite = GameArt::PlasmaSplash();
    face->sortingOrder = kOrderSplash;
    auto* splash = go->AddComponent<PlasmaBall>();
    splash->circle = circle;
    splash->sr = face;
    pool->plasmaBallTemplate = go;
}

engine::GameObject* MakeWall(engine::World& world, const char* name, engine::GameObject* parent)
{
    engine::GameObject* go = Child(world, name, parent);
    go->tag = UConst::Wall_TAG;
    go->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.f, 1.f});
    auto* face = go->AddComponent<engine::SpriteRenderer>();
    face->color = kWallColor;
    face->sortingOrder = kOrderWall;
    return go;
}

} // namespace

void ConnectFieldInput(engine::UISystem& ui)
{
    ui.worldPointerHandler = [](const engine::PointerEvent& e, engine::Vector2 worldPoint) {
        if (GamePlayManager::HasInstance())
            GamePlayManager::Instance()->OnFieldPointer(e.phase, worldPoint);
    };
}

engine::GameObject* BuildGameScene(engine::World& world, engine::UISystem* ui)
{
    world.BeginLoad();
    GamePlayManager::ApplyLayerMatrix();
    const int ballLayer = engine::Physics2D::NameToLayer(UConst::BALL_TAG);
    const int brickLayer = engine::Physics2D::NameToLayer(GamePlayManager::kBrickLayerName);
    const int splashLayer = engine::Physics2D::NameToLayer(GamePlayManager::kSplashLayerName);
    const int cannonAreaLayer = engine::Physics2D::NameToLayer(GamePlayManager::kCannonAreaLayerName);

    // Services that may survive from an earlier scene are reused.
    FindOrCreate<ZoEvent::EventManager>(world, "EventManager");
    auto* localization = FindOrCreate<Localization>(world, "Localization");
    if (!localization->deviceLanguage)
        localization->deviceLanguage = DeviceLanguage;
    FindOrCreate<SoundManager>(world, "SoundManager");
    // Screens register with the UIManager as their builders make them.
    FindOrCreate<UIManager>(world, "UIManager");
    // Rewarded videos go through the bridge to the simulated video service (this build has no ad platform).
    auto* sdk = FindOrCreate<SDKManagerV2>(world, "SDKManagerV2");
    auto* ads = FindOrCreate<SimulatedAdService>(world, "SimulatedAdService");
    if (sdk->platform == nullptr)
        sdk->platform = ads;
    // Before everything that raises or hears the game's signals.
    world.CreateGameObject("GameSignals")->AddComponent<GameSignals>();

    // The data layer before the game manager, whose start initialises it.
    world.CreateGameObject("DataManager")->AddComponent<DataManager>();
    world.CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();
    auto* gm = world.CreateGameObject("GameManager")->AddComponent<GameManager>();

    engine::GameObject* camObject = world.CreateGameObject("Main Camera");
    camObject->transform().SetPosition({0.f, 0.f, -10.f});
    auto* cam = camObject->AddComponent<engine::Camera>();
    // The field and the panels are laid out for a portrait screen; a landscape one counts as a squat portrait
    // (the smallest size), and the field, placed from the screen's bands, stays wholly in view on any shape.
    auto* fit = camObject->AddComponent<GameCamera>();
    fit->gameOrientation = GameOrientation::Portrait;
    fit->curCamera = cam;
    fit->Fit();
    cam->backgroundColor = GameArt::kNight;
    world.mainCamera = cam;

    engine::GameObject* poolObject = world.CreateGameObject("TessarPool");
    auto* pool = poolObject->AddComponent<TessarPool>();
    pool->baseBallRoot = &Child(world, "baseBallRoot", poolObject)->transform();
    pool->plasmaBallRoot = &Child(world, "plasmaBallRoot", poolObject)->transform();
    MakeBallTemplate(world, poolObject, pool, ballLayer, cannonAreaLayer);
    MakeSplashTemplate(world, poolObject, pool, splashLayer);

    engine::GameObject* field = world.CreateGameObject("GamePlayManager");
    auto* gpm = field->AddComponent<GamePlayManager>();
    gpm->topLeft = &Child(world, "topLeft", field)->transform();
    gpm->topRight = &Child(world, "topRight", field)->transform();
    gpm->bottomLeft = &Child(world, "bottomLeft", field)->transform();
    gpm->bottomRight = &Child(world, "bottomRight", field)->transform();
    gpm->brickRoot = &Child(world, "brickRoot", field)->transform();
    gpm->ballRoot = &Child(world, "ballRoot", field)->transform();
    gpm->plasmaDamageRoot = &Child(world, "plasmaDamageRoot", field)->transform();
    gpm->wallTop = MakeWall(world, "wallTop", field);
    gpm->wallBottom = MakeWall(world, "wallBottom", field);
    gpm->wallLeft = MakeWall(world, "wallLeft", field);
    gpm->wallRight = MakeWall(world, "wallRight", field);
    Brick* brickTemplate = MakeBrickTemplate(world, field, brickLayer);
    gpm->brickTemplate = brickTemplate->gameObject();
    gpm->goldBrick = MakeSingleBrick(world, gpm->brickTemplate, field, "goldBrick", BrickType::Gold);
    gpm->bossBrick = MakeSingleBrick(world, gpm->brickTemplate, field, "bossBrick", BrickType::Boss);
    gpm->freezesTarget = MakeFreezesTarget(world, field);
    engine::GameObject* bumper = Child(world, "bumperTemplate", field);
    bumper->SetActive(false);
    bumper->tag = UConst::Wall_TAG;
    bumper->AddComponent<engine::CircleCollider2D>(0.1f);
    auto* bumperFace = bumper->AddComponent<engine::SpriteRenderer>();
    bumperFace->sprite = GameArt::Bumper();
    bumperFace->sortingOrder = kOrderWall;
    gpm->bumperTemplate = bumper;
    GameArt::Apply(gpm, gm);
    BuildPowerUpField(world, field, gpm, pool);

    // Hit flashes and the bursts of broken bricks, over the labels and under the trails.
    auto* effects = world.CreateGameObject("fieldEffects")->AddComponent<FieldEffects>();
    effects->flashSprite = GameArt::BrickFlash();
    effects->pieceSprite = GameArt::BrickPiece();
    effects->sortingOrder = kOrderTrail;
    effects->Build();

    // The floor under the field; it follows the field once the field is built.
    engine::GameObject* floorObject = world.CreateGameObject("playfieldDecor");
    auto* floor = floorObject->AddComponent<engine::SpriteRenderer>();
    floor->sprite = GameArt::FieldBackdrop();
    floor->sortingOrder = kOrderFloor;
    floor->color.a = 0.f; // shown once the field is built
    floorObject->AddComponent<PlayfieldDecor>()->floor = floor;
    BuildLasers(world);

    engine::GameObject* canvasRoot = world.CreateGameObject("Canvas");
    canvasRoot->AddComponent<engine::RectTransform>();
    auto* scaler = canvasRoot->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {GameSceneLayout::kReferenceWidth, GameSceneLayout::kReferenceHeight};
    scaler->matchWidthOrHeight = GameSceneLayout::kMatchWidthOrHeight;
    // Sets the weight at start, the one the field's corners are computed with (CanvasMatch).
    auto* canvasFit = canvasRoot->AddComponent<UICanvasScaler>();
    canvasFit->ScreenMiddleRate = GameSceneLayout::kScreenMiddleRate;
    canvasFit->fixedMatch = GameSceneLayout::kCanvasFixedMatch;
    canvasRoot->AddComponent<engine::Canvas>();

    // The main panel hands the playfield its corner points 0.1 s after it starts.
    MainPanel* mainPanel = BuildMainPanel(world, canvasRoot);
    BuildBossBrickUI(world, canvasRoot);
    BuildGuideManager(world, canvasRoot, mainPanel);
    BuildUpgradesPanel(world, canvasRoot);
    BuildPrestigePanel(world, canvasRoot);
    BuildPowerUpPanel(world, canvasRoot);
    BuildAchievementPanel(world, canvasRoot);
    BuildOfflinePanel(world, canvasRoot);
    BuildSettingScreen(world, canvasRoot);
    BuildBossScreens(world, canvasRoot);
    // After the settings: their support button opens this dialog over them.
    BuildAdRewardScreen(world, canvasRoot);
    // Over the pop-ups: their tips show on top.
    BuildFlyTextPanel(world, canvasRoot);
    BuildUIManager(world, canvasRoot);
    // Last: a video plays over every screen.
    ads->SetVideoUI(BuildVideoAdScreen(world, canvasRoot));

    world.EndLoad();
    if (ui != nullptr)
        ConnectFieldInput(*ui);
    return canvasRoot;
}
