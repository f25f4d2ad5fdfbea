#pragma once
// The real game scene, headless: a World with its physics and UI systems, an in-memory save and a settable clock,
// built by BuildGameScene as the game builds it. Helpers drive it the way a player or the engine would.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UISystem.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "game/Scene/GameScene.h"
#include "support/ScopedGameGlobals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace playfield_test
{

class PlayfieldScene
{
public:
    // Saved values to start from (key, value as the store keeps it), then the scene is built with the game's
    // random generator seeded and run until the field is laid out (the main panel reports the corners 0.1 s after
    // its start).
    explicit PlayfieldScene(std::vector<std::pair<std::string, int>> savedInts = {},
                            std::vector<std::pair<std::string, std::string>> savedStrings = {}, uint64_t seed = 7)
    {
        for (auto& [k, v] : savedInts)
            engine::PlayerPrefs::SetInt(k, v);
        for (auto& [k, v] : savedStrings)
            engine::PlayerPrefs::SetString(k, v);
        world = std::make_unique<engine::World>();
        world->random().Seed(seed);
        physics = std::make_unique<engine::Physics2D>(*world);
        ui = std::make_unique<engine::UISystem>(*world);
        world->AddSystem(ui.get());
        BuildGameScene(*world, ui.get());
        Run(0.25);
    }
    ~PlayfieldScene()
    {
        world->RemoveSystem(ui.get());
        ui.reset();
        physics.reset();
        world.reset();
    }
    PlayfieldScene(const PlayfieldScene&) = delete;
    PlayfieldScene& operator=(const PlayfieldScene&) = delete;

    void Run(double seconds) { world->Advance(seconds, 60.f); }
    void Frame() { world->Frame(1.0 / 60.0); }

    GamePlayManager& gpm() const { return *GamePlayManager::Instance(); }
    DataManager& dm() const { return *DataManager::Instance(); }
    GameManager& gm() const { return *GameManager::Instance(); }
    TempBallData& data(BallType bt) const { return *dm().GetTempBallData(bt); }
    std::string money() const { return dm().moneyCount.ToString(); }

    std::vector<Brick*> ShownBricks() const
    {
        std::vector<Brick*> out;
        for (Brick* b : gpm().bricksList)
            if (!b->isHide && b->gameObject()->activeInHierarchy())
                out.push_back(b);
        return out;
    }
    // Cells of the bricks laid out now, in pool order.
    std::vector<int> LaidOutCells() const
    {
        std::vector<int> cells;
        for (const auto& [cell, brick] : gpm().cellIndexBrickDic)
            cells.push_back(cell);
        return cells;
    }

    // A finger on the screen point over a world point, for one frame.
    void PointerAt(engine::PointerPhase phase, engine::Vector3 worldPoint)
    {
        engine::Vector3 s = world->mainCamera->WorldToScreenPoint(worldPoint);
        world->input().QueuePointer({phase, {s.x, s.y}, 0});
        Frame();
    }
    void Tap(const Brick& b)
    {
        PointerAt(engine::PointerPhase::Down, b.transform().position());
        PointerAt(engine::PointerPhase::Up, b.transform().position());
    }

    // Moves a ball and sets its velocity, as the physics would have left it.
    static void Place(BaseBall& ball, engine::Vector3 pos, engine::Vector2 v)
    {
        ball.transform().SetPosition(pos);
        ball.rb->SetVelocity(v);
    }

    engine::MemoryPrefsStore store;
    engine::TestPlatform platform;
    ScopedGameGlobals globals{&store, &platform};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::UISystem> ui;
};

} // namespace playfield_test
