// The laser emitters in the real scene: unlocking, the sweep along the edge, the firing rhythm with its beam and
// sound, and the key L.
#include "game/Misc/Laser.h"
#include "engine/core/Input.h"
#include "game/Core/GamePlay/PlayfieldScene.h"
#include "game/Core/LaserManager.h"
#include "game/Core/PrestigeData.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using playfield_test::PlayfieldScene;

namespace
{

constexpr double kFrame = 1.0 / 60.0;

// Sounds recorded, each over within a frame (the back end goes in before the scene is built).
struct ShortSounds
{
    ShortSounds() { sound.backend.clipLength = 0.01f; }
    ScopedRecordingAudio sound;
};

struct LaserField : ShortSounds
{
    explicit LaserField(std::vector<std::pair<std::string, int>> saved) : s(std::move(saved)) {}

    LaserManager& lm() const { return *LaserManager::Instance(); }
    Laser& laser(size_t i) const { return *lm().laserList.at(i); }
    bool BeamShown(size_t i) const { return laser(i).laserObj->activeInHierarchy(); }
    int LaserSounds() const
    {
        int n = 0;
        for (const auto& started : sound.backend.started)
            n += started.clip == "Sound/Laser";
        return n;
    }

    PlayfieldScene s;
};

std::map<int, int> HpByCell(const PlayfieldScene& s)
{
    std::map<int, int> out;
    for (const auto& [cell, brick] : s.gpm().cellIndexBrickDic)
        out[cell] = brick->hp;
    return out;
}

} // namespace

TEST(LaserEmitter, WithOneUnlockedTheFirstEmitterRunsItsEdgeAndFiresEverySixteenTenthsOfASecond)
{
    LaserField t({{"prestigeLevel3", 1}}); // UnlockVausLaser at level 1
    ASSERT_EQ(t.s.dm().laserCount, 1);
    Laser& top = t.laser(0);
    ASSERT_EQ(top.pos, LaserPos::Top);
    ASSERT_TRUE(top.isShow);
    ASSERT_TRUE(top.gameObject()->activeInHierarchy());
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(t.laser(i).gameObject()->activeInHierarchy()) << i;

    // The top edge of the field, less half an emitter at each end, at 2 units a second.
    const LaserManager& lm = t.lm();
    EXPECT_NEAR(top.pos1.x, lm.topLeft.x + lm.laserWidth / 2.f, 1e-4);
    EXPECT_NEAR(top.pos2.x, lm.topRight.x - lm.laserWidth / 2.f, 1e-4);
    EXPECT_NEAR(top.pos1.y, lm.topLeft.y - lm.laserHeight / 2.f, 1e-4);
    EXPECT_NEAR(top.durTime, (top.pos2.x - top.pos1.x) / 2.f, 1e-4);

    // When it was shown, from how far it has come.
    const double shownAt = t.s.world->time() - (top.transform().position().x - top.pos1.x) / 2.0;
    std::vector<double> shots;
    std::vector<int> beamFrames;
    float minX = top.pos1.x, maxX = top.pos1.x;
    bool turned = false;
    float lastX = top.transform().position().x;
    bool beamWas = false;
    const double end = shownAt + top.durTime + 1.0;
    while (t.s.world->time() < end)
    {
        t.s.Frame();
        const engine::Vector3 p = top.transform().position();
        EXPECT_NEAR(p.y, top.pos1.y, 1e-4);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        turned = turned || p.x < lastX;
        lastX = p.x;
        const bool beam = t.BeamShown(0);
        if (beam && !beamWas)
        {
            shots.push_back(t.s.world->time());
            beamFrames.push_back(0);
        }
        if (beam)
            ++beamFrames.back();
        beamWas = beam;
    }
    EXPECT_GE(minX, top.pos1.x - 1e-4);
    EXPECT_LE(maxX, top.pos2.x + 1e-4);
    EXPECT_NEAR(maxX, top.pos2.x, 0.05);
    EXPECT_TRUE(turned);

    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[0] - shownAt, 1.5, 2 * kFrame);
    for (size_t i = 1; i < shots.size(); ++i)
    {
        // Each delay waits for the first frame at or after its time: up to a frame late, twice per shot.
        EXPECT_GE(shots[i] - shots[i - 1], 1.6 - 1e-6) << i;
        EXPECT_LE(shots[i] - shots[i - 1], 1.6 + 2 * kFrame + 1e-6) << i;
    }
    for (int frames : beamFrames)
    {
        EXPECT_GE(frames, 6);
        EXPECT_LE(frames, 7);
    }
    EXPECT_EQ(t.LaserSounds(), static_cast<int>(shots.size()));
    for (const auto& started : t.sound.backend.started)
    {
        if (started.clip == "Sound/Laser")
        {
            EXPECT_FLOAT_EQ(started.volume, 0.3f);
        }
    }
    // The locked emitters never fired.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(t.laser(i).isShow) << i;
}

TEST(LaserEmitter, UnlockingTheNextLaserStartsThatEmitterAndLeavesTheRunningOneOnItsWay)
{
    LaserField t({{"prestigeLevel3", 1}});
    t.s.Run(1.0);
    Laser& top = t.laser(0);
    Laser& down = t.laser(1);
    ASSERT_EQ(down.pos, LaserPos::Down);
    ASSERT_FALSE(down.isShow);
    const engine::Vector3 topAt = top.transform().position();

    PrestigeData* row = nullptr;
    for (auto& p : t.s.dm().prestigeDataList)
        if (p->pType == PrestigeType::UnlockVausLaser)
            row = p.get();
    ASSERT_NE(row, nullptr);
    row->LevelUp();
    EXPECT_EQ(t.s.dm().laserCount, 2);
    EXPECT_TRUE(down.isShow);
    EXPECT_TRUE(down.gameObject()->activeInHierarchy());
    EXPECT_EQ(down.transform().position(), down.pos1);
    EXPECT_EQ(top.transform().position(), topAt);
    EXPECT_FALSE(t.laser(2).gameObject()->activeInHierarchy());
    EXPECT_FALSE(t.laser(3).gameObject()->activeInHierarchy());

    // Its first shot 1.5 s after the unlock.
    const double unlockedAt = t.s.world->time();
    while (!t.BeamShown(1) && t.s.world->time() < unlockedAt + 3.0)
        t.s.Frame();
    EXPECT_NEAR(t.s.world->time() - unlockedAt, 1.5, 2 * kFrame);
    EXPECT_LT(down.transform().position().x, down.pos1.x); // on its way towards pos2, the left end
}

TEST(LaserEmitter, KeyLShootsTheTopColumnAndTheLeftRowAtOnceWithoutBeamOrSound)
{
    LaserField t({{"prestigeLevel3", 4}, {"gameLevel", 57}});
    PlayfieldScene& s = t.s;
    // Template 2: columns 2 to 11, rows 5 to 14; 57 hit points each, 50 per hit.
    s.gpm().posTemplateIndex = 2;
    s.gpm().UpdateLevelBricks();
    const LaserManager& lm = t.lm();
    auto columnX = [&](int c) { return lm.bottomLeft.x + lm.cellWidth * (static_cast<float>(c) + 0.5f); };
    auto rowY = [&](int r) { return lm.bottomLeft.y + lm.cellHeight * (static_cast<float>(r) + 0.5f); };
    std::map<LaserPos, Laser*> byPos;
    for (Laser* l : lm.laserList)
        byPos[l->pos] = l;
    ASSERT_EQ(byPos.size(), 4u);
    const auto before = HpByCell(s);
    const int soundsBefore = t.LaserSounds();

    // The emitters are moved where the frame's Update will see them.
    byPos[LaserPos::Top]->transform().SetPosition({columnX(7), byPos[LaserPos::Top]->pos1.y, 0.f});
    byPos[LaserPos::Down]->transform().SetPosition({columnX(4), byPos[LaserPos::Down]->pos1.y, 0.f});
    byPos[LaserPos::Left]->transform().SetPosition({byPos[LaserPos::Left]->pos1.x, rowY(9), 0.f});
    byPos[LaserPos::Right]->transform().SetPosition({byPos[LaserPos::Right]->pos1.x, rowY(12), 0.f});
    s.world->input().QueueKey(engine::KeyCode::L, true);
    s.Frame();
    for (Laser* l : lm.laserList)
        EXPECT_FALSE(l->laserObj->activeInHierarchy()) << ToString(l->pos);
    s.world->input().QueueKey(engine::KeyCode::L, false);
    s.Frame();

    std::set<int> expected;
    for (int row = 5; row <= 14; ++row)
        expected.insert(7 * 20 + row);
    for (int column = 2; column <= 11; ++column)
        expected.insert(column * 20 + 9);
    const auto after = HpByCell(s);
    std::set<int> damaged;
    for (const auto& [cell, hp] : before)
        if (after.at(cell) < hp)
            damaged.insert(cell);
    EXPECT_EQ(damaged, expected);
    EXPECT_EQ(t.LaserSounds(), soundsBefore);
}
