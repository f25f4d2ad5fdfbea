/*
 * Times the same crowd of bouncing balls in two worlds, one built from the engine's components and
 * one directly in Box2D, and checks that both end in the same state. MakeLayout draws a plain
 * description of walls, bricks and balls, and EngineField and Box2DField each build it behind the
 * PhysicsBenchField interface. RunPhysicsBench then warms both up, times them in turn and compares
 * their checksums. The comparison holds only while both fields get the same layout, use the same
 * material, filter and step settings, and are stepped equally often.
 */
#include "bench/lib/PhysicsBench.h"

#include "bench/lib/BenchTiming.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <ostream>
#include <random>
#include <vector>

namespace
{

constexpr int kColumns = 15;
constexpr int kRows = 20;
constexpr float kFieldWidth = 9.f;
constexpr float kFieldHeight = 12.f;
constexpr float kCell = kFieldWidth / kColumns; // 0.6: 20 rows fill the 12 units
constexpr int kBricks = 100;
constexpr float kBrickSize = 0.56f;
constexpr float kBallRadius = 0.15f;
constexpr float kBallSpeed = 8.f;
constexpr float kWallThickness = 0.5f;
constexpr float kStep = 0.02f;
constexpr int kBallLayer = 8; // "Ball" in the engine's default layers

// Centre with full width and height; Box2D wants half sizes, so Box2DField halves them.
struct Box
{
    float x, y, w, h;
};

struct Ball
{
    float x, y, vx, vy;
};

struct Layout
{
    std::vector<Box> statics; // walls, then bricks
    std::vector<Ball> balls;
};

// The bricks are drawn before the balls, so for one seed they lie in the same cells whatever the
// ball count.
Layout MakeLayout(int balls, uint32_t seed)
{
    std::mt19937 rng(seed);
    Layout l;
    float hw = kFieldWidth * 0.5f, hh = kFieldHeight * 0.5f, t = kWallThickness;
    // The walls lie outside the field with their inner faces on its edge: the top one is centred
    // at y = 6.25 and 0.5 thick, so it starts at 6. The top and bottom walls reach one thickness
    // further on each side to close the corners.
    l.statics.push_back({0.f, hh + t * 0.5f, kFieldWidth + 2 * t, t});
    l.statics.push_back({0.f, -hh - t * 0.5f, kFieldWidth + 2 * t, t});
    l.statics.push_back({hw + t * 0.5f, 0.f, t, kFieldHeight});
    l.statics.push_back({-hw - t * 0.5f, 0.f, t, kFieldHeight});
    // After the shuffle the first kBricks entries hold bricks and the rest stay free, so no two
    // bricks share a cell and no ball starts in one.
    std::vector<int> cells(kColumns * kRows);
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), rng);
    // Cells are numbered row by row from the bottom left: cell 17 is column 2, row 1, so its
    // centre is (-3.0, -5.1).
    auto centre = [&](int cell, float& x, float& y) {
        x = -hw + (static_cast<float>(cell % kColumns) + 0.5f) * kCell;
        y = -hh + (static_cast<float>(cell / kColumns) + 0.5f) * kCell;
    };
    for (int i = 0; i < kBricks; ++i)
    {
        float x, y;
        centre(cells[static_cast<size_t>(i)], x, y);
        l.statics.push_back({x, y, kBrickSize, kBrickSize});
    }
    // Balls start in the free cells, several to a cell (they pass through each other).
    std::uniform_real_distribution<float> jitter(-0.1f, 0.1f), angle(0.f, 2.f * 3.14159265f);
    // 300 cells less 100 bricks leave 200, so ball 200 wraps round to the cell of ball 0.
    int freeCells = kColumns * kRows - kBricks;
    for (int i = 0; i < balls; ++i)
    {
        float x, y;
        centre(cells[static_cast<size_t>(kBricks + i % freeCells)], x, y);
        float a = angle(rng);
        // Jitter of up to 0.1 plus the radius of 0.15 stays within the half cell of 0.3, so no
        // ball starts overlapping a brick or wall.
        l.balls.push_back({x + jitter(rng), y + jitter(rng), kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)});
    }
    return l;
}

// Counts hits as the game's bricks and balls react to them: a callback on both sides of every contact.
class HitCounter : public engine::Component
{
public:
    TESSAR_CLONEABLE(HitCounter)
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++hits; }
    long hits = 0;
};

// Only the balls get a Rigidbody2D; walls and bricks are a collider alone. Objects are created in
// layout order, as in Box2DField, because the order of bodies can affect how contacts are solved.
class EngineField final : public PhysicsBenchField
{
public:
    explicit EngineField(const Layout& l)
    {
        using namespace engine;
        // Balls pass through each other, as the mask bits in Box2DField arrange. The call is
        // static, so the setting is not tied to this field's world.
        Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
        GameObject* brickRoot = m_world.CreateGameObject("brickRoot");
        GameObject* ballRoot = m_world.CreateGameObject("ballRoot");
        for (const Box& b : l.statics)
        {
            GameObject* o = m_world.CreateGameObject("brick", brickRoot);
            o->transform().SetPosition({b.x, b.y});
            o->AddComponent<BoxCollider2D>(Vector2{b.w, b.h});
            o->AddComponent<HitCounter>();
        }
        for (const Ball& b : l.balls)
        {
            GameObject* o = m_world.CreateGameObject("ball", ballRoot);
            o->layer = kBallLayer;
            o->transform().SetPosition({b.x, b.y});
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetBullet(true);
            rb->SetVelocity({b.vx, b.vy});
            o->AddComponent<CircleCollider2D>(kBallRadius);
            o->AddComponent<HitCounter>();
            m_balls.push_back(rb);
        }
    }

    void Step() override { m_physics.FixedStep(kStep); }

    // Sums both coordinates of every ball as a cheap fingerprint of the state. Different sums
    // prove that the simulations parted; equal sums only make it likely that they did not.
    double Checksum() const override
    {
        double sum = 0;
        for (const engine::Rigidbody2D* rb : m_balls)
            sum += rb->position().x + rb->position().y;
        return sum;
    }

private:
    // Must stay declared before m_physics, which is constructed from it and has to be destroyed
    // first.
    engine::World m_world;
    engine::Physics2D m_physics{m_world};
    std::vector<engine::Rigidbody2D*> m_balls;
};

class Box2DField final : public PhysicsBenchField
{
public:
    explicit Box2DField(const Layout& l) : m_world(b2Vec2(0.f, 0.f))
    {
        // A sleeping body costs almost nothing to step, so sleep is off to keep the load constant.
        m_world.SetAllowSleeping(false);
        for (const Box& b : l.statics)
        {
            b2BodyDef bd;
            bd.position.Set(b.x, b.y);
            b2Body* body = m_world.CreateBody(&bd);
            b2PolygonShape shape;
            shape.SetAsBox(b.w * 0.5f, b.h * 0.5f);
            b2FixtureDef fd = Material(&shape);
            body->CreateFixture(&fd);
        }
        for (const Ball& b : l.balls)
        {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(b.x, b.y);
            bd.linearVelocity.Set(b.vx, b.vy);
            bd.fixedRotation = true;
            bd.bullet = true;
            bd.allowSleep = false;
            b2Body* body = m_world.CreateBody(&bd);
            b2CircleShape shape;
            shape.m_radius = kBallRadius;
            b2FixtureDef fd = Material(&shape);
            // Layer 8 becomes category 0x0100 and mask 0xFEFF: balls skip each other but still
            // meet the statics, which keep Box2D's default category 0x0001.
            fd.filter.categoryBits = 1u << kBallLayer;
            fd.filter.maskBits = static_cast<uint16_t>(~(1u << kBallLayer));
            body->CreateFixture(&fd);
            m_balls.push_back(body);
        }
    }

    // The 8 velocity and 3 position iterations influence the result, so they have to match what
    // the engine uses or the checksums drift apart.
    void Step() override { m_world.Step(kStep, 8, 3); }

    double Checksum() const override
    {
        double sum = 0;
        for (const b2Body* b : m_balls)
            sum += b->GetPosition().x + b->GetPosition().y;
        return sum;
    }

private:
    // The definition only points at the shape. CreateFixture clones it, so the callers can pass a
    // local one.
    static b2FixtureDef Material(const b2Shape* shape)
    {
        b2FixtureDef fd;
        fd.shape = shape;
        // No friction and full restitution let a ball keep its speed at a bounce, and the zero
        // threshold makes slow impacts bounce too.
        fd.friction = 0.f;
        fd.restitution = 1.f;
        fd.restitutionThreshold = 0.f;
        fd.density = 1.f;
        return fd;
    }

    b2World m_world;
    std::vector<b2Body*> m_balls;
};

double MicrosecondsPerStep(PhysicsBenchField& f, int steps)
{
    return bench::MicrosecondsPerCall([&f] { f.Step(); }, steps);
}

using bench::Median;

} // namespace

std::unique_ptr<PhysicsBenchField> MakeEnginePhysicsField(int balls, uint32_t seed)
{
    return std::make_unique<EngineField>(MakeLayout(balls, seed));
}

std::unique_ptr<PhysicsBenchField> MakeBox2DPhysicsField(int balls, uint32_t seed)
{
    return std::make_unique<Box2DField>(MakeLayout(balls, seed));
}

void RunPhysicsBench(std::ostream& out, int steps)
{
    // An odd number, so the median is the middle run itself.
    constexpr int kRepeats = 9;
    // With zero steps both times would be 0 and the ratio 0 / 0.
    steps = std::max(steps, 1);
    for (int balls : {100, 500, 1000})
    {
        auto engineField = MakeEnginePhysicsField(balls);
        auto box2dField = MakeBox2DPhysicsField(balls);
        // Warm up caches and the allocators of both worlds.
        MicrosecondsPerStep(*engineField, 20);
        MicrosecondsPerStep(*box2dField, 20);
        std::vector<double> engineUs, box2dUs;
        // Whichever goes first, each field takes the same number of steps: 20 + 9 * steps by the
        // end, or 1820 for 200, so the checksums describe the same moment.
        for (int r = 0; r < kRepeats; ++r)
        {
            // Alternate which goes first, so a slow spell of the machine hits both alike.
            if (r % 2 == 0)
            {
                engineUs.push_back(MicrosecondsPerStep(*engineField, steps));
                box2dUs.push_back(MicrosecondsPerStep(*box2dField, steps));
            }
            else
            {
                box2dUs.push_back(MicrosecondsPerStep(*box2dField, steps));
                engineUs.push_back(MicrosecondsPerStep(*engineField, steps));
            }
        }
        double e = Median(engineUs), b = Median(box2dUs);
        out << fmt::format("balls={} engine_us={:.1f} box2d_us={:.1f} ratio={:.3f}", balls, e, b, e / b);
        // Both fields ran the same simulation: a mismatch means the engine changed the physics, not only its cost.
        if (std::fabs(engineField->Checksum() - box2dField->Checksum()) > 1e-3)
            out << fmt::format(" (simulations differ: {:.4f} vs {:.4f})", engineField->Checksum(),
                               box2dField->Checksum());
        out << '\n';
    }
}
