// The field's effects on the real scene: hit flashes, bursts of broken bricks, their fixed pools, the reduced
// setting, and play that goes exactly as without them.
#include "game/Misc/FieldEffects.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/GamePlay/PlayfieldScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using playfield_test::PlayfieldScene;

namespace
{

// The instance is looked up at each call, so a test that builds a second scene holds no reference
// from the first. The result is dereferenced unchecked: a scene must have been built before.
FieldEffects& Fx()
{
    return *FieldEffects::Instance();
}

// Alpha is left out on purpose, since flashes, pieces and trails change it while their colour
// stays. The tolerance absorbs float rounding.
bool SameRgb(engine::Color a, engine::Color b)
{
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f;
}

// Every piece showing now.
std::vector<const engine::SpriteRenderer*> ShowingPieces()
{
    std::vector<const engine::SpriteRenderer*> out;
    // Renderers() lists the flash tiles first and the pieces after them, so the scan starts at
    // FlashPoolSize(). Changing that order would make this helper count flashes as pieces.
    const auto all = Fx().Renderers();
    for (size_t i = Fx().FlashPoolSize(); i < all.size(); ++i)
        if (all[i]->enabled())
            out.push_back(all[i]);
    return out;
}

} // namespace

TEST(FieldEffects, AHitFlashesItsBrickAtItsSizeAndTheFlashFadesWithinItsTime)
{
    // At this level a brick outlasts both hits, 3 and then 1. That matters because a brick that
    // breaks gives up its flash.
    PlayfieldScene s({{"gameLevel", 57}});
    Brick* b = s.ShownBricks()[10];
    ASSERT_EQ(Fx().FlashOf(*b), nullptr);
    // The return value is the damage really dealt, which is why the protected black brick further
    // down answers 0.
    EXPECT_EQ(b->RecivceDamage(3, false, nullptr), 3);
    const engine::SpriteRenderer* flash = Fx().FlashOf(*b);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->enabled());
    EXPECT_FLOAT_EQ(flash->color.a, Fx().flashAlpha);
    const engine::Rect brick = b->spriteRenderer->WorldBounds();
    const engine::Rect tile = flash->WorldBounds();
    EXPECT_NEAR(tile.x, brick.x, 1e-4f);
    EXPECT_NEAR(tile.y, brick.y, 1e-4f);
    EXPECT_NEAR(tile.width, brick.width, 1e-4f);
    EXPECT_NEAR(tile.height, brick.height, 1e-4f);
    // Above the labels, never kept in a cached picture of the still field.
    EXPECT_GT(flash->sortingOrder, b->textMesh->sortingOrder);
    EXPECT_TRUE(flash->changesEveryFrame);

    // A single frame has to leave the alpha strictly between 0 and flashAlpha, so a flash that
    // jumps straight to its end fails here.
    s.Frame();
    const float faded = flash->color.a;
    EXPECT_GT(faded, 0.f);
    EXPECT_LT(faded, Fx().flashAlpha);
    // Hit again, the same tile starts again: one flash a brick.
    b->RecivceDamage(1, false, nullptr);
    EXPECT_EQ(Fx().FlashOf(*b), flash);
    EXPECT_EQ(Fx().ShowingFlashes(), 1);
    EXPECT_FLOAT_EQ(flash->color.a, Fx().flashAlpha);
    // The extra 0.05 s lets the last frame step pass the end of the flash, which the repeated hit
    // has just restarted.
    s.Run(Fx().flashTime + 0.05);
    EXPECT_EQ(Fx().FlashOf(*b), nullptr);
    EXPECT_FALSE(flash->enabled());

    // A hit that deals nothing (a protected black brick, a brick at 0) does not flash.
    PlayfieldScene late({{"gameLevel", 101}, {"ballCount1", 1}});
    Brick* black = nullptr;
    // The loop keeps the last black brick it meets; the assertion after it stops the test if the
    // level has none.
    for (Brick* brick : late.ShownBricks())
        if (brick->brickType == BrickType::Black)
            black = brick;
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->RecivceDamage(5, false, &late.data(BallType::BASIC)), 0);
    EXPECT_EQ(Fx().FlashOf(*black), nullptr);
}

TEST(FieldEffects, ABrokenBrickBurstsIntoPiecesOfItsColourThatFlyFallAndFade)
{
    // Each level is picked because it supplies the wanted brick type, and the type is asserted
    // again before the brick is broken.
    const struct
    {
        int level;
        BrickType type;
    } cases[] = {{1, BrickType::Normal}, {991, BrickType::Black}, {10, BrickType::Gold}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToString(c.type));
        PlayfieldScene s({{"gameLevel", c.level}});
        // The gold brick is taken from the manager's own pointer; the other types come from the
        // first shown brick.
        Brick* b = c.type == BrickType::Gold ? s.gpm().goldBrick : s.ShownBricks()[0];
        ASSERT_EQ(b->brickType, c.type);
        // Colour and centre are read before the breaking hit, so the later comparisons do not
        // depend on what hiding the brick does to it.
        const engine::Color face = b->spriteRenderer->color;
        const engine::Vector3 centre = b->transform().position();
        // Damage equal to the remaining hit points is the least that breaks the brick.
        b->RecivceDamage(b->hp, false, nullptr);
        ASSERT_TRUE(b->isHide);
        EXPECT_EQ(Fx().FlashOf(*b), nullptr); // the flash goes with the brick
        // The pointers are kept, so the same renderers are followed through the flight instead of
        // being searched for again. No frame has run since the hit, so the pieces still have full
        // alpha.
        const auto pieces = ShowingPieces();
        // One brick broke, so exactly one burst may show. The counter is then compared with the
        // renderers that are really enabled.
        ASSERT_EQ(static_cast<int>(pieces.size()), Fx().piecesPerBurst);
        EXPECT_EQ(Fx().ShowingPieces(), Fx().piecesPerBurst);
        // A normal brick passes on its own face colour, while black and gold bricks use fixed
        // piece colours from the effects.
        const engine::Color expected = c.type == BrickType::Normal  ? face
                                       : c.type == BrickType::Black ? Fx().blackPieceColor
                                                                    : Fx().goldPieceColor;
        std::vector<engine::Vector3> start;
        for (const engine::SpriteRenderer* p : pieces)
        {
            EXPECT_TRUE(SameRgb(p->color, expected));
            EXPECT_FLOAT_EQ(p->color.a, 1.f);
            start.push_back(p->transform().position());
        }
        s.Frame();
        s.Frame();
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            // Away from the brick's centre, smaller and fainter.
            const engine::Vector3 now = pieces[i]->transform().position();
            // Each piece is compared with its own start. Squared distances give the same order
            // without a root, and the 1e-6 slack tolerates rounding.
            EXPECT_GT((now - centre).sqrMagnitude(), (start[i] - centre).sqrMagnitude() - 1e-6f);
            EXPECT_LT(pieces[i]->color.a, 1.f);
        }
        s.Run(Fx().pieceTime + 0.05);
        EXPECT_EQ(Fx().ShowingPieces(), 0);
        EXPECT_TRUE(ShowingPieces().empty());
    }
}

TEST(FieldEffects, ALevelBrokenAtOnceReusesTheFixedPools)
{
    PlayfieldScene s({{"gameLevel", 1}});
    // The list of pointers is stored, not just its size, so replacing a renderer by a new one
    // would be noticed too.
    const auto before = Fx().Renderers();
    const size_t flashes = Fx().FlashPoolSize(), pieces = Fx().PiecePoolSize();
    ASSERT_GT(pieces, 0u);
    for (Brick* b : s.ShownBricks())
        b->RecivceDamage(b->hp, false, nullptr);
    // A hundred bursts at once: the pool is full of the newest ones and nothing was made.
    EXPECT_EQ(Fx().ShowingPieces(), static_cast<int>(pieces));
    EXPECT_EQ(Fx().FlashPoolSize(), flashes);
    EXPECT_EQ(Fx().PiecePoolSize(), pieces);
    EXPECT_EQ(Fx().Renderers(), before);
    // More hits than tiles: the oldest flash gives way.
    for (Brick* b : s.ShownBricks())
        b->RecivceDamage(1, false, nullptr);
    // Only an upper limit is checked, because a brick broken by its one-point hit keeps no flash.
    EXPECT_LE(Fx().ShowingFlashes(), static_cast<int>(flashes));
    EXPECT_EQ(Fx().Renderers(), before);
    // One second has to outlast both flashTime and pieceTime; a longer setting for either would
    // need a longer run here.
    s.Run(1.0);
    EXPECT_EQ(Fx().ShowingPieces(), 0);
    EXPECT_EQ(Fx().ShowingFlashes(), 0);
}

TEST(FieldEffects, ReducedEffectsShowNeitherFlashNorBurstAndAreReadFromTheSave)
{
    PlayfieldScene s({{"gameLevel", 5}});
    EXPECT_FALSE(Fx().reduceEffects);
    // The one-point hit leaves this brick standing with its flash, while the five-point hit breaks
    // the next brick into pieces. Hence one flash and some pieces.
    Brick* hit = s.ShownBricks()[0];
    hit->RecivceDamage(1, false, nullptr);
    s.ShownBricks()[1]->RecivceDamage(5, false, nullptr);
    ASSERT_EQ(Fx().ShowingFlashes(), 1);
    ASSERT_GT(Fx().ShowingPieces(), 0);
    // Turned down, what shows goes at once and nothing new comes.
    Fx().SetReduceEffects(true);
    // The setting is stored as 1 for on and -1 for off, so the default 0 can still mean that
    // nothing was saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("reduceEffects", 0), 1);
    EXPECT_EQ(Fx().ShowingFlashes(), 0);
    EXPECT_EQ(Fx().ShowingPieces(), 0);
    hit->RecivceDamage(1, false, nullptr);
    // A brick not touched so far is used, because the one at index 1 is already broken.
    s.ShownBricks()[2]->RecivceDamage(5, false, nullptr);
    EXPECT_EQ(Fx().ShowingFlashes(), 0);
    EXPECT_EQ(Fx().ShowingPieces(), 0);
    // The renderers are checked as well as the counters, since a counter could read 0 while a tile
    // stayed enabled.
    for (const engine::SpriteRenderer* r : Fx().Renderers())
        EXPECT_FALSE(r->enabled());
    Fx().SetReduceEffects(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("reduceEffects", 0), -1);

    // A new scene with the value already in its save shows that the setting is read at start,
    // without a call to SetReduceEffects.
    PlayfieldScene saved({{"reduceEffects", 1}});
    EXPECT_TRUE(Fx().reduceEffects);
}

TEST(FieldEffects, PlayGoesExactlyAsWithoutThem)
{
    // The same seeded game with the effects and without: every brick, the money and every ball end the same.
    auto play = [](bool reduced) {
        // The saves differ in reduceEffects alone. If the effects drew from the game's random
        // numbers or pushed a ball, the two runs would drift apart.
        PlayfieldScene s({{"gameLevel", 3},
                          {"ballCount1", 6},
                          {"ballCount2", 3},
                          {"ballCount4", 2},
                          {"reduceEffects", reduced ? 1 : -1}});
        s.Run(4.0);
        // The state is a flat list of strings: money, level, one entry per brick and one per ball.
        // A brick with 3 hit points gives "3", a hidden one at 0 gives "0h".
        std::vector<std::string> state{s.money(), std::to_string(s.dm().curLevel)};
        for (const Brick* b : s.gpm().bricksList)
            state.push_back(std::to_string(b->hp) + (b->isHide ? "h" : ""));
        for (const BaseBall* ball : s.gpm().ballList)
        {
            const engine::Vector3 p = ball->transform().position();
            state.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
        }
        return state;
    };
    const auto withEffects = play(false);
    EXPECT_EQ(withEffects, play(true));
    // Bricks did break on the way (bursts were shown).
    EXPECT_NE(
        std::find_if(withEffects.begin(), withEffects.end(), [](const std::string& e) { return e.back() == 'h'; }),
        withEffects.end());
}

TEST(FieldEffects, BallTrailsTakeTheirKindsColour)
{
    PlayfieldScene s({{"ballCount1", 1}, {"ballCount2", 1}, {"ballCount3", 1}, {"ballCount6", 1}, {"showTrail", 1}});
    // One ball of each of four kinds is saved, so the loop below compares four different catalogue
    // entries.
    ASSERT_EQ(s.gpm().ballList.size(), 4u);
    for (const BaseBall* ball : s.gpm().ballList)
    {
        const BallKindDef* kind = BallCatalogue::Find(ball->tempBallData->ballType);
        ASSERT_NE(kind, nullptr);
        SCOPED_TRACE(kind->tag);
        EXPECT_TRUE(SameRgb(ball->trail->startColor, kind->look.face));
        EXPECT_TRUE(SameRgb(ball->trail->endColor, kind->look.face));
        // Both ends share the face colour, so the trail thins out through its alpha alone.
        EXPECT_GT(ball->trail->startColor.a, ball->trail->endColor.a);
    }
}
