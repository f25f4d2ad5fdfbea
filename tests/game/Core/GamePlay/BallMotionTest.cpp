// The engine's swept ball motion against Box2D's own step on the same seeded late game: the game must not tell
// them apart by what it earns or by which bricks its balls hit.
#include "game/Core/GamePlay/PlayfieldScene.h"

#include "game/Misc/BallMotionCheck.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using playfield_test::PlayfieldScene;

namespace
{

struct Outcome
{
    BrickHits bricks;
    double money = 0.0;
};

// The late save played for `seconds`.
Outcome PlayLateGame(engine::BallMotion motion, double seconds)
{
    engine::Physics2D::SetBallMotion(motion);
    Outcome out;
    {
        PlayfieldScene s(LateMotionSave());
        BrickHitTally::AttachToBricks(s.gpm(), &out.bricks);
        const double start = s.dm().moneyCount.ToDouble();
        s.Run(seconds);
        out.money = s.dm().moneyCount.ToDouble() - start;
    }
    engine::Physics2D::SetBallMotion(engine::BallMotion::Swept);
    return out;
}

void ExpectNear(double box2d, double swept, double share, const std::string& what)
{
    EXPECT_GT(box2d, 0.0) << what;
    EXPECT_LE(std::fabs(swept - box2d), share * box2d) << what << ": Box2D " << box2d << ", swept " << swept;
}

} // namespace

// The two runs part ways after the first bounces and the game is chaotic: a ball that meets a seam between two
// bricks at the wrong moment is straightened and rattles in a one-cell corridor for seconds, so a few balls make
// a large share of the hits and one seeded minute differs from the next by 2 % in money and 6 % in normal-brick
// hits. The means over many seeds are what agree (`tessar bench motion --seeds 168`: money 1.002 of Box2D's with a
// standard error of 0.003, normal-brick hits 1.007 (0.007), areas 1.004 (0.004), black-brick hits 1.11 (0.03)).
// One seed can only be held to a few of those spreads: money within 8 %, ball hits on normal bricks within 15 %,
// splashes and cannon areas within 15 %, black bricks (six, the left block's first column) within 50 %. A rule that
// changed, a contact lost or doubled, moves them far more (a lost pair of touching contacts cost two thirds).
TEST(BallMotion, SweptBallsEarnAndHitLikeBox2DOverAMinuteOfALateGame)
{
    const Outcome box2d = PlayLateGame(engine::BallMotion::Box2D, 60.0);
    const Outcome swept = PlayLateGame(engine::BallMotion::Swept, 60.0);
    // The six black bricks face the corridor along the left wall and its bumpers: the loosest count.
    for (auto [kind, share] : {std::pair{BrickType::Normal, 0.15}, std::pair{BrickType::Black, 0.5}})
        ExpectNear(static_cast<double>(box2d.bricks.Hits(kind)), static_cast<double>(swept.bricks.Hits(kind)), share,
                   fmt::format("ball hits on {} bricks", static_cast<int>(kind)));
    // Splashes and cannon areas: black bricks see too few of them to compare alone.
    const auto areas = [](const Outcome& o) {
        return static_cast<double>(o.bricks.Areas(BrickType::Normal) + o.bricks.Areas(BrickType::Black));
    };
    ExpectNear(areas(box2d), areas(swept), 0.15, "area hits");
    ExpectNear(box2d.money, swept.money, 0.08, "money");
}

TEST(BallMotion, ASeededGameRepeatsExactly)
{
    const Outcome first = PlayLateGame(engine::BallMotion::Swept, 10.0);
    const Outcome second = PlayLateGame(engine::BallMotion::Swept, 10.0);
    EXPECT_EQ(first.bricks.hits, second.bricks.hits);
    EXPECT_EQ(first.bricks.areas, second.bricks.areas);
    EXPECT_EQ(first.money, second.money);
}
