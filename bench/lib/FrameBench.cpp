#include "bench/lib/FrameBench.h"

#include "bench/lib/BenchTiming.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/PrestigeData.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/TessarPool.h"
#include "game/Misc/UConstGame.h"
#include "game/Scene/GameSession.h"
#include "toolkit/Util/UConstEnums.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace
{
constexpr int kWorstBalls = 160;      // 30 + 5 x 26 at the last MaxNumberOfBalls level
constexpr int kClickFrenzyBalls = 40; // a fast tapper's click-frenzy balls alive at once, topped up like the extras
constexpr int kLevel = 5001;          // normal level, hit points in the tens of thousands: nothing breaks while timed
constexpr float kStep = 0.02f;
constexpr int kWorstRepeats = 9;
constexpr int kSeriesRepeats = 3;
constexpr int kSplitWorlds = 16;

const BallType kKinds[] = {BallType::BASIC,   BallType::PLASMA, BallType::SNIPER,
                           BallType::SCATTER, BallType::CANNON, BallType::POISON};

// A bare b2World with a copy of the enabled bodies and fixtures of the game's physics, in the same state. The
// engine keeps a fixture's layer number in its categoryBits and filters pairs through its layer matrix; here the
// same matrix becomes Box2D's own category and mask bits (the game uses fewer than 16 layers). With `parts` > 1
// only every parts-th moving body (from `part`) is copied, the static ones always: one of several worlds that
// share the load.
class MirrorWorld
{
public:
    MirrorWorld(const engine::Physics2D& source, int parts = 1, int part = 0) : m_world(b2Vec2(0.f, 0.f))
    {
        m_world.SetAllowSleeping(false);
        int moving = 0;
        source.ForEachBodyAsBox2D([&](const b2BodyDef& bd, const std::vector<b2FixtureDef>& fixtures) {
            if (bd.type != b2_staticBody && moving++ % parts != part)
                return;
            b2BodyDef def = bd;
            def.allowSleep = false;
            b2Body* copy = m_world.CreateBody(&def);
            if (def.type != b2_staticBody)
                ++m_moving;
            for (b2FixtureDef fd : fixtures)
            {
                int layer = fd.filter.categoryBits;
                fd.filter.categoryBits = static_cast<uint16_t>(1u << (layer & 15));
                uint16_t mask = 0;
                for (int other = 0; other < 16; ++other)
                    if (!engine::Physics2D::GetIgnoreLayerCollision(layer, other))
                        mask = static_cast<uint16_t>(mask | (1u << other));
                fd.filter.maskBits = mask;
                fd.filter.groupIndex = 0;
                copy->CreateFixture(&fd);
            }
        });
        m_world.SetContactListener(&m_listener);
    }
    void Step()
    {
        m_world.Step(kStep, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations);
        m_listener.begun.clear();
    }
    int movingBodies() const { return m_moving; }

private:
    // The engine records every new contact; so does the bare world, to compare like with like.
    struct Listener : b2ContactListener
    {
        std::vector<b2Contact*> begun;
        void BeginContact(b2Contact* c) override { begun.push_back(c); }
    };
    Listener m_listener;
    b2World m_world;
    int m_moving = 0;
};

struct Timed
{
    double gameUs = 0.0;
    double bareUs = 0.0;
    int bodies = 0;
};

// Runs `repeats` pairs of timed runs; before each, `prepare` sets the field up and a fresh mirror is taken.
template <typename Prepare>
Timed TimePaired(engine::World& w, engine::Physics2D& physics, int steps, int repeats, Prepare&& prepare)
{
    std::vector<double> gameUs, bareUs;
    std::vector<int> bodies;
    for (int r = 0; r < repeats; ++r)
    {
        prepare();
        MirrorWorld mirror(physics);
        bodies.push_back(mirror.movingBodies());
        auto gameStep = [&w] { w.Frame(kStep); };
        auto bareStep = [&mirror] { mirror.Step(); };
        if (r % 2 == 0)
        {
            gameUs.push_back(bench::MicrosecondsPerCall(gameStep, steps));
            bareUs.push_back(bench::MicrosecondsPerCall(bareStep, steps));
        }
        else
        {
            bareUs.push_back(bench::MicrosecondsPerCall(bareStep, steps));
            gameUs.push_back(bench::MicrosecondsPerCall(gameStep, steps));
        }
    }
    std::sort(bodies.begin(), bodies.end());
    return {bench::Median(gameUs), bench::Median(bareUs), bodies[bodies.size() / 2]};
}

std::string Line(const char* load, const Timed& t, int speed)
{
    return fmt::format("load={} bodies={} speed={} game_us={:.1f} box2d_us={:.1f} ratio={:.3f}\n", load, t.bodies,
                       speed, t.gameUs, t.bareUs, t.bareUs > 0 ? t.gameUs / t.bareUs : 0.0);
}

// A session on a late level with the field built; the benchmark leaves no save behind (memory store).
std::unique_ptr<game::GameSession> LateSession()
{
    auto session = std::make_unique<game::GameSession>(game::SessionDef{});
    engine::PlayerPrefs::SetInt(UConst::Key_GameLevel, kLevel);
    session->Start();
    session->world().Advance(0.5, 50.f); // the field is built 0.1 s after start
    return session;
}

// Every kind at its last speed and power levels, with the speed-limit skill and the top prestige bonuses.
int ApplyLateUpgrades(DataManager& dm)
{
    dm.speedLimit = true;
    dm.prestigeBallSpeedIncrease =
        PrestigeData::LevelValue(PrestigeType::BallSpeed, PrestigeData::MaxLevel(PrestigeType::BallSpeed));
    dm.prestigeBallPowerMultiplier =
        PrestigeData::LevelValue(PrestigeType::BallPower, PrestigeData::MaxLevel(PrestigeType::BallPower));
    int fastest = 0;
    for (BallType kind : kKinds)
        if (TempBallData* tbd = dm.GetTempBallData(kind); tbd && tbd->baseBallData)
        {
            tbd->speedLevel = dm.BallMaxSpeedLevel(kind);
            tbd->speed = DataManager::BallSpeed(kind, tbd->speedLevel, tbd->baseBallData->baseSpeed);
            tbd->UpdateFinialSpeed();
            tbd->powerLevel = DataManager::BallMaxPowerLevel(kind);
            tbd->power = DataManager::BallPower(kind, tbd->powerLevel, tbd->baseBallData->basePower);
            tbd->UpdateFinialPower();
            fastest = std::max(fastest, tbd->finalSpeed);
        }
    if (TempBallData* scatter = dm.GetTempBallData(BallType::SCATTER))
        scatter->extraBall = 9;
    return fastest;
}

// Keeps the quotas full: every scatter ball's extra balls (the game's own split, as at a wall bounce) and the
// click-frenzy balls, made the way the scatter split makes its extras.
class ExtraBallKeeper
{
public:
    void TopUp(GamePlayManager& gpm, DataManager& dm)
    {
        for (BaseBall* ball : gpm.ballList)
            if (ball->tempBallData && ball->tempBallData->ballType == BallType::SCATTER)
                if (const BallKindDef* kind = BallCatalogue::Find(BallType::SCATTER); kind && kind->onWallHit)
                    while (static_cast<int>(ball->extraBallList.size()) < ball->tempBallData->extraBall)
                    {
                        size_t before = ball->extraBallList.size();
                        kind->onWallHit(*kind, *ball);
                        if (ball->extraBallList.size() == before)
                            break;
                    }
        // A click-frenzy ball is used up (recycled: flag cleared, inactive) at its first brick.
        std::erase_if(m_frenzy, [](BaseBall* b) { return !b->isClickFrenzyBall || !b->gameObject()->activeSelf(); });
        TessarPool* pool = TessarPool::Instance();
        TempBallData* scatter = dm.GetTempBallData(BallType::SCATTER);
        const BallKindDef* kind = BallCatalogue::Find(BallType::SCATTER);
        for (size_t i = m_frenzy.size(); pool && scatter && kind && i < kClickFrenzyBalls; ++i)
        {
            BaseBall* b = pool->GetBaseBall(gpm.ballRoot);
            if (b == nullptr)
                break;
            engine::GameObject* go = b->gameObject();
            b->isClickFrenzyBall = true;
            go->tag = kind->extraBallTag;
            go->layer = gpm.ballLayer;
            go->transform().SetPosition(gpm.cellPosList[(i * 37) % gpm.cellPosList.size()]);
            b->Init(scatter);
            m_frenzy.push_back(b);
        }
    }

private:
    std::vector<BaseBall*> m_frenzy;
};

void RunWorstCase(std::ostream& out, int steps)
{
    auto session = LateSession();
    engine::World& w = session->world();
    DataManager* dm = DataManager::Instance();
    GamePlayManager* gpm = GamePlayManager::Instance();
    const int fastest = ApplyLateUpgrades(*dm);
    for (int i = 0; i < kWorstBalls; ++i)
        if (TempBallData* tbd = dm->GetTempBallData(kKinds[i % 6]))
            gpm->AddBall(tbd, false);
    ExtraBallKeeper keeper;
    // Let the splashes and sniper retargets start; then every timed run starts with full quotas.
    w.Advance(2.0, 50.f);
    for (int i = 0; i < 20; ++i)
        w.Frame(kStep);
    Timed t = TimePaired(w, session->physics(), steps, kWorstRepeats, [&] { keeper.TopUp(*gpm, *dm); });
    out << Line("worst", t, fastest);
    out << fmt::format("(balls in play {}, moving bodies at the end {}; lasers and power-up effects are not in "
                       "this build)\n",
                       gpm->ballList.size(), session->physics().movingBodyCount());
}

struct SeriesPoint
{
    int bodies;
    double gameUs, bareUs;
};

double GrowthExponent(const std::vector<SeriesPoint>& points, bool game)
{
    // Least-squares slope of log(cost) over log(bodies).
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const SeriesPoint& p : points)
    {
        double us = game ? p.gameUs : p.bareUs;
        if (p.bodies <= 0 || us <= 0)
            continue;
        double x = std::log(static_cast<double>(p.bodies)), y = std::log(us);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    double d = n * sxx - sx * sx;
    return n >= 2 && d != 0 ? (n * sxy - sx * sy) / d : 0.0;
}

void RunSeries(std::ostream& out, const FrameBenchOptions& o)
{
    const int steps = std::max(10, o.steps / 4);
    for (int speed : o.speeds)
    {
        std::vector<SeriesPoint> points;
        for (int balls : o.balls)
        {
            auto session = LateSession();
            engine::World& w = session->world();
            DataManager* dm = DataManager::Instance();
            GamePlayManager* gpm = GamePlayManager::Instance();
            // Bought balls only (no extra balls, no plasma splashes: one moving body per ball), every kind at the
            // asked speed; the speed check keeps it.
            for (BallType kind : kKinds)
                if (TempBallData* tbd = dm->GetTempBallData(kind))
                {
                    tbd->finalSpeed = speed;
                    tbd->finalSpeedSqr = speed * speed;
                    tbd->extraBall = 0;
                }
            const BallType kinds[] = {BallType::BASIC, BallType::SNIPER, BallType::SCATTER, BallType::CANNON,
                                      BallType::POISON};
            for (int i = 0; i < balls; ++i)
                if (TempBallData* tbd = dm->GetTempBallData(kinds[i % 5]))
                    gpm->AddBall(tbd, false);
            w.Advance(1.0, 50.f);
            Timed t = TimePaired(w, session->physics(), steps, kSeriesRepeats, [] {});
            out << Line("series", t, speed);
            points.push_back({t.bodies, t.gameUs, t.bareUs});
            // The other way to share the load: the moving bodies split over several bare worlds, each with every
            // static body (one step of all of them).
            std::vector<std::unique_ptr<MirrorWorld>> parts;
            for (int k = 0; k < kSplitWorlds; ++k)
                parts.push_back(std::make_unique<MirrorWorld>(session->physics(), kSplitWorlds, k));
            auto splitStep = [&parts] {
                for (auto& m : parts)
                    m->Step();
            };
            std::vector<double> splitUs;
            for (int r = 0; r < kSeriesRepeats; ++r)
                splitUs.push_back(bench::MicrosecondsPerCall(splitStep, steps));
            double split = bench::Median(splitUs);
            out << fmt::format("(bare Box2D split over {} worlds: {:.1f} us, {:.3f} of one world)\n", kSplitWorlds,
                               split, t.bareUs > 0 ? split / t.bareUs : 0.0);
        }
        out << fmt::format("(growth at speed {}: game ~ N^{:.2f}, bare Box2D ~ N^{:.2f})\n", speed,
                           GrowthExponent(points, true), GrowthExponent(points, false));
    }
}
} // namespace

void RunFrameBench(std::ostream& out, const FrameBenchOptions& options)
{
    RunWorstCase(out, std::max(options.steps, 1));
    if (!options.balls.empty() && !options.speeds.empty())
        RunSeries(out, options);
}
