#include "bench/lib/FrameBench.h"

#include "bench/lib/BenchTiming.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/UConstGame.h"
#include "game/Scene/GameSession.h"
#include "toolkit/Util/UConstEnums.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <ostream>
#include <vector>

namespace
{
constexpr int kBalls = 160;
constexpr int kLevel = 5001; // normal level, hit points in the tens of thousands: nothing breaks while timed
constexpr float kStep = 0.02f;

// A bare b2World with a copy of every body and fixture of the game's physics, in the same state. The engine
// keeps a fixture's layer number in its categoryBits and filters pairs through its layer matrix; here the
// same matrix becomes Box2D's own category and mask bits (the game uses fewer than 16 layers).
class MirrorWorld
{
public:
    explicit MirrorWorld(const b2World& source) : m_world(b2Vec2(0.f, 0.f))
    {
        m_world.SetAllowSleeping(false);
        for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext())
        {
            if (!b->IsEnabled())
                continue;
            b2BodyDef bd;
            bd.type = b->GetType();
            bd.position = b->GetPosition();
            bd.angle = b->GetAngle();
            bd.linearVelocity = b->GetLinearVelocity();
            bd.fixedRotation = b->IsFixedRotation();
            bd.bullet = b->IsBullet();
            bd.allowSleep = false;
            b2Body* copy = m_world.CreateBody(&bd);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.isSensor = f->IsSensor();
                int layer = f->GetFilterData().categoryBits;
                fd.filter.categoryBits = static_cast<uint16_t>(1u << (layer & 15));
                uint16_t mask = 0;
                for (int other = 0; other < 16; ++other)
                    if (!engine::Physics2D::GetIgnoreLayerCollision(layer, other))
                        mask = static_cast<uint16_t>(mask | (1u << other));
                fd.filter.maskBits = mask;
                copy->CreateFixture(&fd);
            }
        }
        m_world.SetContactListener(&m_listener);
    }
    void Step() { m_world.Step(kStep, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations); }
    int bodyCount() const { return m_world.GetBodyCount(); }

private:
    // The engine records every new contact; so does the bare world, to compare like with like.
    struct Listener : b2ContactListener
    {
        std::vector<b2Contact*> begun;
        void BeginContact(b2Contact* c) override { begun.push_back(c); }
    };
    Listener m_listener;
    b2World m_world;

public:
    void ClearContacts() { m_listener.begun.clear(); }
};
} // namespace

void RunFrameBench(std::ostream& out, int steps)
{
    constexpr int kRepeats = 9;
    steps = std::max(steps, 1);
    game::SessionDef def; // memory store: the benchmark leaves no save behind
    game::GameSession session(std::move(def));
    engine::PlayerPrefs::SetInt(UConst::Key_GameLevel, kLevel);
    session.Start();
    engine::World& w = session.world();
    w.Advance(0.5, 50.f); // the field is built 0.1 s after start

    DataManager* dm = DataManager::Instance();
    GamePlayManager* gpm = GamePlayManager::Instance();
    const BallType kinds[] = {BallType::BASIC,   BallType::PLASMA, BallType::SNIPER,
                              BallType::SCATTER, BallType::CANNON, BallType::POISON};
    if (TempBallData* scatter = dm->GetTempBallData(BallType::SCATTER))
        scatter->extraBall = 9;
    for (int i = 0; i < kBalls; ++i)
        if (TempBallData* tbd = dm->GetTempBallData(kinds[i % 6]))
            gpm->AddBall(tbd, false);
    // Let the scatter balls reach walls and fill their quotas of extra balls, the splashes start, and so on.
    w.Advance(4.0, 50.f);

    MirrorWorld mirror(session.physics().nativeWorld());
    auto gameStep = [&w] { w.Frame(kStep); };
    auto bareStep = [&mirror] {
        mirror.Step();
        mirror.ClearContacts();
    };
    bench::MicrosecondsPerCall(gameStep, 20);
    bench::MicrosecondsPerCall(bareStep, 20);
    std::vector<double> gameUs, bareUs;
    for (int r = 0; r < kRepeats; ++r)
    {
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
    double g = bench::Median(gameUs), b = bench::Median(bareUs);
    out << fmt::format("balls={} game_us={:.1f} box2d_us={:.1f} ratio={:.3f}\n", kBalls, g, b, b > 0 ? g / b : 0.0);
    out << fmt::format("(moving bodies {}, bodies in the bare world {}, balls in play {})\n",
                       session.physics().movingBodyCount(), mirror.bodyCount(), gpm->ballList.size());
}
