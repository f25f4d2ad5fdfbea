// The line that tells the player their progress is not being saved: shown over every screen while commits fail,
// with the reason, and gone once saving works again.
#include "game/Scene/SaveStatusLine.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/CachedPrefsStore.h"
#include "engine/ui/Text.h"
#include "game/Scene/GameSession.h"

#include <gtest/gtest.h>

namespace
{

// A store whose commits fail while `failing` is set, saying why as SqlitePrefsStore does on a full disk.
class FullDiskStore : public engine::CachedPrefsStore
{
public:
    bool failing = true;
    const std::string& SaveProblem() const override { return m_problem; }

protected:
    bool WriteChanges(const ChangeSet&) override
    {
        m_problem = failing ? "the disk is full (database or disk is full)" : "";
        return !failing;
    }

private:
    std::string m_problem;
};

TEST(SaveStatusLine, ShowsWhileSavingFailsAndGoesWhenItWorksAgain)
{
    auto owned = std::make_unique<FullDiskStore>();
    FullDiskStore* store = owned.get();
    store->failing = false;
    game::SessionDef def;
    def.store = std::move(owned);
    def.language = "English";
    game::GameSession session(std::move(def));
    session.Start();
    engine::World& world = session.world();
    engine::GameObject* canvas = world.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    SaveStatusLine* line = SaveStatusLine::Attach(world, canvas);
    ASSERT_NE(line, nullptr);
    world.Advance(1.0, 60.f);
    EXPECT_FALSE(line->band->activeInHierarchy());

    store->failing = true;
    store->SetInt("gameLevel", 17); // what the game writes as it plays
    world.Advance(0.5, 60.f);
    ASSERT_TRUE(line->band->activeInHierarchy());
    EXPECT_EQ(line->text->text(), "Progress is not being saved: the disk is full (database or disk is full)");
    EXPECT_EQ(world.Find("Canvas/SaveStatusLine/band/text"), line->text->gameObject());

    store->failing = false;
    world.Advance(0.5, 60.f);
    EXPECT_FALSE(store->Dirty());
    EXPECT_FALSE(line->band->activeInHierarchy());
}

} // namespace
