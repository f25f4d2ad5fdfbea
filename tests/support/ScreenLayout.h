#pragma once
// Layout checks of a screen as the game scene builds it, on screens of several shapes: a fixture that builds the
// scene at the case's size over a save of the test's choosing, and the measures the checks share (rectangles on
// screen, overlap, containment, the object path a failure names).
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Scene/GameScene.h"
#include "support/ScopedGameGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace screen_layout
{

struct ScreenCase
{
    const char* name;
    int width, height; // pixels
};

inline void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height;
}

// The object's path below the canvas, as scripts name it.
inline std::string PathOf(const engine::GameObject* o)
{
    std::string path = o->name;
    for (const engine::GameObject* p = o->parent(); p != nullptr && p->name != "Canvas"; p = p->parent())
        path = p->name + "/" + path;
    return path;
}

inline bool IsBelow(const engine::GameObject* o, const engine::GameObject* ancestor)
{
    for (const engine::GameObject* p = o->parent(); p != nullptr; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase>
{
protected:
    // Saves the values, then builds the game scene at the case's size and lets it start.
    void BuildScene(const std::vector<std::pair<std::string, int>>& savedInts,
                    const std::vector<std::pair<std::string, std::string>>& savedStrings = {})
    {
        for (const auto& [key, value] : savedInts)
            engine::PlayerPrefs::SetInt(key, value);
        for (const auto& [key, value] : savedStrings)
            engine::PlayerPrefs::SetString(key, value);
        world = std::make_unique<engine::World>();
        world->screenWidth = GetParam().width;
        world->screenHeight = GetParam().height;
        physics = std::make_unique<engine::Physics2D>(*world);
        ui = std::make_unique<engine::UISystem>(*world);
        world->AddSystem(ui.get());
        BuildGameScene(*world, ui.get());
        world->Advance(0.25, 60.f);
    }
    // Past a pop-up's scale-in, laid out.
    void Settle()
    {
        world->Advance(0.2, 60.f);
        engine::Canvas::ForceUpdateCanvases(*world);
    }
    void TearDown() override
    {
        if (world)
            world->RemoveSystem(ui.get());
        ui.reset();
        physics.reset();
        world.reset();
    }

    static engine::Rect RectOf(const engine::GameObject* o)
    {
        return o->GetComponent<engine::RectTransform>()->GetWorldRect();
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b)
    {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
        return w > 0.5f && h > 0.5f;
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer)
    {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    }
    engine::Rect Screen() const
    {
        return {0.f, 0.f, static_cast<float>(world->screenWidth), static_cast<float>(world->screenHeight)};
    }
    // No two pieces overlap, unless one lies inside the other (a button's caption, a price on its bar).
    static void ExpectApart(const std::vector<engine::GameObject*>& pieces)
    {
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j)
            {
                if (IsBelow(pieces[i], pieces[j]) || IsBelow(pieces[j], pieces[i]))
                    continue;
                EXPECT_FALSE(Overlap(RectOf(pieces[i]), RectOf(pieces[j])))
                    << PathOf(pieces[i]) << " overlaps " << PathOf(pieces[j]);
            }
    }

    engine::MemoryPrefsStore store;
    ScopedGameGlobals globals{&store};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::UISystem> ui;
};

} // namespace screen_layout
